#include "game/core/debug_x.h"

#include <string>

#include "engine/core/debug.h"

namespace game {

void DebugX::Log(std::string_view message, bool condition) {
    if (condition) engine::Debug::Log(message);
}

void DebugX::LogWarning(std::string_view message, bool condition) {
    if (condition) engine::Debug::Log(std::string("warning: ") + std::string(message));
}

void DebugX::LogError(std::string_view message, bool condition) {
    if (condition) engine::Debug::LogError(message);
}

}  // namespace game
