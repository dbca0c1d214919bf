/*
 * Picks the data folder from the command line value and a lookup of environment variables; the
 * first usable source wins. The lookup is a parameter, so ResolveDataDir itself never reads the
 * process environment.
 */
#include "engine/prefs/data_dir.h"

#include <cstdlib>

namespace engine {

namespace {

std::optional<std::string> NonEmpty(const EnvLookup& env, const char* name) {
    std::optional<std::string> value = env(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

EnvLookup ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        // Copied because the pointer from getenv may stop being valid when the environment
        // changes.
        return std::string(value);
    };
}

std::filesystem::path ResolveDataDir(const std::string& cliDataDir, const EnvLookup& env) {
    if (!cliDataDir.empty()) return cliDataDir;
    if (auto dir = NonEmpty(env, "OVERLANE_DATA_DIR")) return *dir;
    // A relative value such as "data" is passed over and HOME decides.
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "overlane";
    }
    // Without HOME the folder is relative to the working directory rather than the root.
    std::filesystem::path home = NonEmpty(env, "HOME").value_or("");
    return home / ".local/share/overlane";
}

}  // namespace engine
