#pragma once
#include <string_view>

namespace engine::Debug {

// The current runtime's log channel; the game switches it off at start.
void SetLogEnabled(bool enabled);
bool logEnabled();
void Log(std::string_view message);
void LogError(std::string_view message);

}  // namespace engine::Debug
