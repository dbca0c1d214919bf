#pragma once
#include <string_view>

namespace game {

// Conditional logging helpers for development; the shipped game calls none of them.
struct DebugX {
    static void Log(std::string_view message, bool condition = true);
    static void LogWarning(std::string_view message, bool condition = true);
    static void LogError(std::string_view message, bool condition = true);
    static void Assert(bool condition, std::string_view message = {}) {}
    static void Break() {}
    static void ClearDeveloperConsole() {}
};

// A record of three experience thresholds; nothing creates or reads it.
struct MyClass {
    int level1Exp = 0, level2Exp = 0, level3Exp = 0;
};

}  // namespace game
