#include "engine/core/debug.h"

#include <cstdio>

#include "engine/core/runtime.h"

namespace engine::Debug {

namespace {
// Outside any runtime (start-up, tools) the channel is open.
bool Enabled() { return !Runtime::HasCurrent() || Runtime::Current().logEnabled(); }
}  // namespace

void SetLogEnabled(bool enabled) {
    if (Runtime::HasCurrent()) Runtime::Current().SetLogEnabled(enabled);
}
bool logEnabled() { return Enabled(); }

void Log(std::string_view message) {
    if (Enabled()) std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
}

void LogError(std::string_view message) {
    if (Enabled()) std::fprintf(stderr, "error: %.*s\n", int(message.size()), message.data());
}

}  // namespace engine::Debug
