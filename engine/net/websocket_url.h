#pragma once
#include <string>
#include <string_view>

namespace engine {

struct WebSocketUrl {
    bool secure = true;
    std::string host;    // without brackets for IPv6
    std::string port;
    std::string target;  // path and query, at least "/"
};

// True for "localhost" and the loopback addresses (127.0.0.0/8, ::1).
bool IsLoopbackHost(std::string_view host);

// Accepts "wss://host[:port][/path][?query]", and "ws://" only to a loopback host; no user
// part. On refusal `error` says why.
bool ParseWebSocketUrl(std::string_view url, WebSocketUrl& out, std::string& error);

}  // namespace engine
