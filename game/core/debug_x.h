#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class SceneObject;
}

namespace game {

// Conditional logging helpers for development; the shipped game calls none of them. Formats
// take "{0}", "{1}"... for their arguments, in order.
struct DebugX {
    using Context = const engine::SceneObject*;

    static void Log(std::string_view message, bool condition = true) { Log(message, nullptr, condition); }
    static void LogWarning(std::string_view message, bool condition = true) { LogWarning(message, nullptr, condition); }
    static void LogError(std::string_view message, bool condition = true) { LogError(message, nullptr, condition); }
    static void Log(std::string_view message, Context context, bool condition = true);
    static void LogWarning(std::string_view message, Context context, bool condition = true);
    static void LogError(std::string_view message, Context context, bool condition = true);
    static void LogException(const std::exception& exception, Context context = nullptr, bool condition = true);

    // The forms without a condition always log.
    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) { Log(Format(format, {Text(args)...})); }
    template <class... A>
    static void LogFormat(Context context, std::string_view format, bool condition, const A&... args) {
        if (condition) Log(Format(format, {Text(args)...}), context);
    }
    template <class... A>
    static void LogWarningFormat(std::string_view format, const A&... args) { LogWarning(Format(format, {Text(args)...})); }
    template <class... A>
    static void LogWarningFormat(Context context, std::string_view format, bool condition, const A&... args) {
        if (condition) LogWarning(Format(format, {Text(args)...}), context);
    }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) { LogError(Format(format, {Text(args)...})); }
    template <class... A>
    static void LogErrorFormat(Context context, std::string_view format, bool condition, const A&... args) {
        if (condition) LogError(Format(format, {Text(args)...}), context);
    }

    // The assertion family does nothing.
    static void Assert(bool, std::string_view = {}, Context = nullptr) {}
    template <class... A>
    static void AssertFormat(bool, std::string_view, const A&...) {}
    static void LogAssertion(std::string_view, Context = nullptr) {}
    template <class... A>
    static void LogAssertionFormat(std::string_view, const A&...) {}

    // Asks the engine to pause.
    static void Break();
    static void ClearDeveloperConsole();
    // A line in the render record for `duration` seconds (one frame with 0).
    static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color = {1, 1, 1, 1},
                         float duration = 0, bool depthTest = true);
    static void DrawRay(engine::Vector3 start, engine::Vector3 direction, engine::Color color = {1, 1, 1, 1},
                        float duration = 0, bool depthTest = true);

    // "{n}" replaced by argument n; an index without an argument stays as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

private:
    static std::string Text(std::string_view s) { return std::string(s); }
    static std::string Text(const char* s) { return s ? std::string(s) : std::string(); }
    static std::string Text(const std::string& s) { return s; }
    template <class T>
        requires std::is_arithmetic_v<T>
    static std::string Text(T value) {
        if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
        else return std::to_string(value);
    }
};

// A record of three experience thresholds; nothing creates or reads it.
struct MyClass {
    int level1Exp = 0, level2Exp = 0, level3Exp = 0;
};

}  // namespace game
