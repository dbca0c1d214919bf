#include "engine/core/debug.h"

#include <cstdio>

namespace engine::Debug {

namespace {
bool g_enabled = true;
}

void SetLogEnabled(bool enabled) { g_enabled = enabled; }
bool logEnabled() { return g_enabled; }

void Log(std::string_view message) {
    if (g_enabled) std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
}

void LogError(std::string_view message) {
    if (g_enabled) std::fprintf(stderr, "error: %.*s\n", int(message.size()), message.data());
}

}  // namespace engine::Debug
