/*
 * Pins down how the data directory is chosen from a command-line flag and environment variables.
 * The first test feeds ResolveDataDir a lookup backed by a map, so the real environment cannot
 * affect the result; the second checks the lookup that reads the process environment.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/data_dir.h"

using namespace engine;

TEST(DataDir, PrecedenceOfFlagVariablesAndHome) {
    struct Case {
        std::string flag;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const std::map<std::string, std::string> all{
        {"OVERLANE_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}};
    // The flag and the dedicated variable are used as given, even a relative flag, while the XDG
    // and home locations get a subfolder appended. With nothing set, the result is a relative
    // path.
    const Case cases[] = {
        {"/cli/dir", all, "/cli/dir"},
        {"relative/cli", all, "relative/cli"},
        {"", all, "/env/dir"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/overlane"},
        {"", {{"HOME", "/home/u"}}, "/home/u/.local/share/overlane"},
        // Empty values count as unset; a relative XDG_DATA_HOME is ignored.
        {"", {{"OVERLANE_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/overlane"},
        {"", {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", "/home/u"}}, "/home/u/.local/share/overlane"},
        {"", {}, ".local/share/overlane"},
    };
    for (const Case& c : cases) {
        // Returns nullopt for a missing name but an empty string for a variable set to nothing, so
        // both forms of unset reach the resolver.
        EnvLookup env = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(ResolveDataDir(c.flag, env), std::filesystem::path(c.expected)) << c.expected;
    }
}

TEST(DataDir, ProcessEnvironmentReadsRealVariables) {
    setenv("OVERLANE_TEST_VARIABLE", "value", 1);
    EXPECT_EQ(ProcessEnvironment()("OVERLANE_TEST_VARIABLE"), "value");
    unsetenv("OVERLANE_TEST_VARIABLE");
    EXPECT_EQ(ProcessEnvironment()("OVERLANE_TEST_VARIABLE"), std::nullopt);
}
