/*
 * Forwards conditional log calls and debug drawing to engine::Debug, and expands numbered
 * placeholders for the format variants in the header. The message with its context is put together
 * only once the condition holds, so a suppressed call builds no string.
 */
#include "game/core/debug_x.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"

namespace game {

namespace {

// The context names the object the message is about.
std::string WithContext(std::string_view message, DebugX::Context context) {
    // Without a context the message stays unchanged; otherwise "hit" on an object named Car
    // becomes "hit (Car)".
    if (!context) return std::string(message);
    return std::string(message) + " (" + context->name() + ")";
}

}  // namespace

void DebugX::Log(std::string_view message, Context context, bool condition) {
    if (condition) engine::Debug::Log(WithContext(message, context));
}

void DebugX::LogWarning(std::string_view message, Context context, bool condition) {
    if (condition) engine::Debug::LogWarning(WithContext(message, context));
}

void DebugX::LogError(std::string_view message, Context context, bool condition) {
    if (condition) engine::Debug::LogError(WithContext(message, context));
}

// Exceptions go out at error level with an "exception: " prefix.
void DebugX::LogException(const std::exception& exception, Context context, bool condition) {
    if (condition) engine::Debug::LogError(WithContext(std::string("exception: ") + exception.what(), context));
}

void DebugX::Break() { engine::Debug::Break(); }

void DebugX::ClearDeveloperConsole() { engine::Debug::ClearDeveloperConsole(); }

void DebugX::DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration, bool depthTest) {
    engine::Debug::DrawLine(start, end, color, duration, depthTest);
}

void DebugX::DrawRay(engine::Vector3 start, engine::Vector3 direction, engine::Color color, float duration, bool depthTest) {
    // The direction is an offset, not a unit vector, so its length sets the length of the line.
    engine::Debug::DrawLine(start, start + direction, color, duration, depthTest);
}

// One pass from left to right: Format("{0} of {2}", {"a", "b"}) gives "a of {2}". Inserted
// arguments aren't scanned again, so braces inside them stay as text. Doubled braces are no
// escape: "{{0}}" yields the argument within single braces.
std::string DebugX::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i);
            // Requires at least one character between the braces, so "{}" is copied as it is.
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                // At most three digits and nothing else, so stoul gets a valid number no larger
                // than 999.
                if (digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
                    const size_t index = std::stoul(std::string(digits));
                    if (index < args.size()) {
                        out += args[index];
                        // Moves to the closing brace; the loop's increment then steps past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace game
