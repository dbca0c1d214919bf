/*
 * Writes log messages to stderr while the channel is open, and passes break, clear and line
 * requests to the developer console. Logging also works outside a runtime, but the console is
 * looked up in the current one.
 */
#include "engine/core/debug.h"

#include <cstdio>

#include "engine/core/developer_console.h"
#include "engine/core/runtime.h"

namespace engine::Debug {

namespace {
// Outside any runtime (start-up, tools) the channel is open.
bool Enabled() { return !Runtime::HasCurrent() || Runtime::Current().logEnabled(); }
}  // namespace

// Without a runtime there is nowhere to keep the setting, so the call has no effect.
void SetLogEnabled(bool enabled) {
    if (Runtime::HasCurrent()) Runtime::Current().SetLogEnabled(enabled);
}
bool logEnabled() { return Enabled(); }

void Log(std::string_view message) {
    // The length is passed along because a string_view need not end in a null.
    if (Enabled()) std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
}

void LogError(std::string_view message) {
    if (Enabled()) std::fprintf(stderr, "error: %.*s\n", int(message.size()), message.data());
}

void LogWarning(std::string_view message) {
    if (Enabled()) std::fprintf(stderr, "warning: %.*s\n", int(message.size()), message.data());
}

void Break() { DeveloperConsole::Get().RequestBreak(); }

void ClearDeveloperConsole() { DeveloperConsole::Get().ClearConsole(); }

void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    DeveloperConsole::Get().AddLine(start, end, color, duration, depthTest);
}

}  // namespace engine::Debug
