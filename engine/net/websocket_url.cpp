/*
 * Breaks a WebSocket address into security, host, port and target, and refuses what does not fit.
 * ParseWebSocketUrl cuts off the scheme, then the authority up to the first '/', '?' or '#', and
 * hands that to SplitAuthority. The loopback check has to follow, because it needs the bare host.
 * Each refusal sets `error` and may leave `out` half filled, so read `out` only after true.
 */
#include "engine/net/websocket_url.h"

#include <algorithm>

#include <boost/asio/ip/address.hpp>

namespace engine {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool ValidPort(std::string_view port) {
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // The length and digit checks above keep std::stoi from throwing: five digits reach at most
    // 99999. "0" and "65536" get this far and fail the range.
    int value = std::stoi(std::string(port));
    return value > 0 && value < 65536;
}

bool SplitAuthority(std::string_view authority, WebSocketUrl& out) {
    std::string_view port;
    if (StartsWith(authority, "[")) {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            port = rest.substr(1);
        }
    } else {
        size_t colon = authority.find(':');
        out.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (out.host.empty()) return false;
    // "host:" leaves port empty but still ends in ':', so ValidPort sees it and refuses. back()
    // needs a non-empty authority, which the host check above ensures.
    if (!port.empty() || authority.back() == ':') {
        if (!ValidPort(port)) return false;
        out.port = std::string(port);
    }
    return true;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost") return true;
    boost::system::error_code ec;
    // No name is resolved here: text that is not an IP address sets ec and counts as not loopback.
    auto address = boost::asio::ip::make_address(std::string(host), ec);
    return !ec && address.is_loopback();
}

bool ParseWebSocketUrl(std::string_view url, WebSocketUrl& out, std::string& error) {
    out = WebSocketUrl{};
    std::string_view rest;
    if (StartsWith(url, "wss://")) {
        rest = url.substr(6);
    } else if (StartsWith(url, "ws://")) {
        out.secure = false;
        rest = url.substr(5);
    } else {
        error = "not a wss address";
        return false;
    }
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view target = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (authority.find('@') != std::string_view::npos || !SplitAuthority(authority, out)) {
        error = "bad host in address";
        return false;
    }
    if (target.find('#') != std::string_view::npos || target.find_first_of(" \r\n\t") != std::string_view::npos) {
        error = "bad path in address";
        return false;
    }
    if (!out.secure && !IsLoopbackHost(out.host)) {
        error = "unencrypted address outside this machine";
        return false;
    }
    if (out.port.empty()) out.port = out.secure ? "443" : "80";
    // The target must start with '/', so "?a=1" becomes "/?a=1".
    out.target = target.empty() ? "/" : (target[0] == '?' ? "/" + std::string(target) : std::string(target));
    return true;
}

}  // namespace engine
