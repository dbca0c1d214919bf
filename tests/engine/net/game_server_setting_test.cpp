// The addresses local play may give the game's HTTP requests: TLS to any host, plain HTTP only
// to this machine; and the settings read from the environment by that rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/net/game_server_setting.h"

using namespace engine;

// Each row checks both the verdict and the error text, which must be empty exactly when the
// address is allowed.
TEST(HttpAddressRule, TlsAnywherePlainOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The refused plain rows include a host name that merely begins with the loopback digits, and
    // a loopback host with a user name in front. A missing scheme and an empty string are refused
    // too.
    const Case cases[] = {
        {"https://game.example.invalid/apps/api/", true},
        {"https://game.example.invalid:3000/", true},
        {"https://127.0.0.1:3000/apps/api/", true},
        {"http://127.0.0.1:3001/apps/api/", true},
        {"http://127.1.2.3/status/405", true},
        {"http://localhost:3000/", true},
        {"http://[::1]:3000/", true},
        {"http://game.example.invalid/apps/api/", false},
        {"http://www.example.com", false},
        {"http://10.0.0.2:3000/", false},
        {"http://127.0.0.1.example.invalid/", false},
        {"http://user@127.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"wss://game.example.invalid/", false},
        {"127.0.0.1:3000/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(IsAllowedHttpAddress(c.url, error), c.allowed) << c.url;
        EXPECT_EQ(error.empty(), c.allowed) << c.url;
    }
}

// The environment belongs to the whole process, so the variables are removed after each test to
// keep them from reaching the next one.
struct EnvironmentSettings : ::testing::Test {
    void TearDown() override {
        for (const char* name : {"OVERLANE_GAME_SERVER", "OVERLANE_API_URL", "OVERLANE_PROBE_URL"}) unsetenv(name);
    }
};

TEST_F(EnvironmentSettings, BasesEndInASlashAndTheProbeIsTakenAsGiven) {
    // These reads need the variables to be unset, so a value inherited from the shell would fail
    // the test.
    EXPECT_EQ(GameServerFromEnvironment(), "");
    EXPECT_EQ(SecondBaseFromEnvironment(), "");
    EXPECT_EQ(ProbeFromEnvironment(), "");
    setenv("OVERLANE_GAME_SERVER", "http://127.0.0.1:3000", 1);
    setenv("OVERLANE_API_URL", "https://game.example.invalid/apps/api", 1);
    setenv("OVERLANE_PROBE_URL", "http://127.0.0.1:3001/status/405", 1);
    // Both bases were set without a final slash and must come back with one; the probe must come
    // back unchanged.
    EXPECT_EQ(GameServerFromEnvironment(), "http://127.0.0.1:3000/");
    EXPECT_EQ(SecondBaseFromEnvironment(), "https://game.example.invalid/apps/api/");
    EXPECT_EQ(ProbeFromEnvironment(), "http://127.0.0.1:3001/status/405");
}

TEST_F(EnvironmentSettings, APlainAddressOutsideThisMachineIsNotUsedAndSaidSo) {
    setenv("OVERLANE_GAME_SERVER", "http://game.example.invalid/", 1);
    setenv("OVERLANE_API_URL", "http://game.example.invalid/apps/api/", 1);
    setenv("OVERLANE_PROBE_URL", "http://www.example.com", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameServerFromEnvironment(), "");
    EXPECT_EQ(SecondBaseFromEnvironment(), "");
    EXPECT_EQ(ProbeFromEnvironment(), "");
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The whole captured text is compared, so there must be one line for each refused variable, in
    // the order of the three calls, and nothing else. The message names the variable but does not
    // repeat its address.
    EXPECT_EQ(said,
              "overlane: OVERLANE_GAME_SERVER is not used: unencrypted address outside this machine\n"
              "overlane: OVERLANE_API_URL is not used: unencrypted address outside this machine\n"
              "overlane: OVERLANE_PROBE_URL is not used: unencrypted address outside this machine\n");
}
