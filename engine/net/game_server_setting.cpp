/*
 * Reads server addresses from environment variables and passes on only those that the address rule
 * allows. A refused value is reported on stderr and then treated like an unset one, so callers
 * need to test only for an empty string. Base addresses also get a closing slash, ready for a path
 * to be appended.
 */
#include "engine/net/game_server_setting.h"

#include <cstdio>
#include <cstdlib>

#include "engine/net/websocket_url.h"

namespace engine {
namespace {

std::string AsBase(std::string address) {
    // An empty address stays empty; adding a slash would make an unset variable look set.
    if (!address.empty() && address.back() != '/') address += '/';
    return address;
}

}  // namespace

bool IsAllowedHttpAddress(std::string_view url, std::string& error) {
    // The socket address's rule, read with the HTTP schemes.
    std::string socketForm;
    if (url.substr(0, 8) == "https://") {
        socketForm = "wss://" + std::string(url.substr(8));
    } else if (url.substr(0, 7) == "http://") {
        socketForm = "ws://" + std::string(url.substr(7));
    } else {
        error = "not an http or https address";
        return false;
    }
    // Only the verdict and the error text are used; the parsed parts are dropped.
    WebSocketUrl parsed;
    return ParseWebSocketUrl(socketForm, parsed, error);
}

std::string HttpAddressFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // getenv returns null for an unset variable, so that is tested before the first character is
    // read.
    if (!value || !*value) return "";
    std::string error;
    if (!IsAllowedHttpAddress(value, error)) {
        std::fprintf(stderr, "overlane: %s is not used: %s\n", variable, error.c_str());
        return "";
    }
    return value;
}

std::string GameServerFromEnvironment() { return AsBase(HttpAddressFromEnvironment("OVERLANE_GAME_SERVER")); }

std::string SecondBaseFromEnvironment() { return AsBase(HttpAddressFromEnvironment("OVERLANE_API_URL")); }

// Used exactly as given, without an added slash, because it is a complete address and not a base.
std::string ProbeFromEnvironment() { return HttpAddressFromEnvironment("OVERLANE_PROBE_URL"); }

}  // namespace engine
