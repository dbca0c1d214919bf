#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.sqlite";

// Value of an environment variable, or nothing when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

EnvLookup ProcessEnvironment();

// Folder of the stored progress: `--data-dir` (empty: not given), then OVERLANE_DATA_DIR, then
// $XDG_DATA_HOME/overlane (only an absolute XDG_DATA_HOME counts), then ~/.local/share/overlane.
// Empty variables count as unset. Does not touch the disk.
std::filesystem::path ResolveDataDir(const std::string& cliDataDir, const EnvLookup& env);

}  // namespace engine
