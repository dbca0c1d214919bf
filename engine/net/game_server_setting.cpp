#include "engine/net/game_server_setting.h"

#include <cstdlib>

namespace engine {

std::string GameServerFromEnvironment() {
    const char* value = std::getenv("OVERLANE_GAME_SERVER");
    std::string base = value ? value : "";
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

}  // namespace engine
