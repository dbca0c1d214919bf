#pragma once
#include <string>

namespace engine {

// The game server's HTTP base from the environment variable OVERLANE_GAME_SERVER (for the
// stand-in server of local play), ending in "/"; empty when it is not set.
std::string GameServerFromEnvironment();

}  // namespace engine
