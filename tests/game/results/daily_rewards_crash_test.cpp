// Killing the game right after the daily claim's tap keeps the credit: it is stored at the tap,
// not when the briefcase animation ends 1.7 s later.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/scene_object.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "game/menus/landing_fixture.h"
#include "game/support/tap.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace game;

namespace {

// The child: the landing screen on the store file; it opens the daily panel, taps claim, says
// so, and runs frames until it is killed.
[[noreturn]] void ClaimAndRunForever(const std::filesystem::path& file, int told) {
    GameHarness::Options options;
    options.storeFile = file;
    options.utcNow = {2026, 6, 1, 9, 0, 0, 0};
    LandingFixture f({}, options);
    // The panel must be drawn to be tapped; the parent fails on "s".
    if (!LandingFixture::EffectsCanvasDrawn()) {
        if (write(told, "s", 1) != 1) _exit(4);
        for (;;) f.h.Frames(1);
    }
    TapAt(f.h, *engine::SceneObject::Find("Canvas/DailyBonus_Button"));
    f.h.Seconds(0.5f);
    TapAt(f.h, *engine::SceneObject::Find(
                   "FX_Canvas/DailyRewards_Canvas/DailyRewards_Panel/GroupMainObject/ClaimNow_Button"));
    if (write(told, "c", 1) != 1) _exit(4);
    for (;;) f.h.Frames(1);
}

}  // namespace

TEST(DailyRewardsCrash, SigkillRightAfterTheClaimKeepsTheCreditAndTheClaimedState) {
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        engine::SqlitePrefsStore store(file);
        store.SetInt("OBIMC", 1);
        store.SetInt("NOGL", 3);
        store.SetInt("OnboardingForDailyRewards", 1);
        store.SetInt("userCoins", 5000);
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        ClaimAndRunForever(file, pipeFds[1]);
    }
    ASSERT_GT(child, 0);
    close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "the claim was never tapped";
    close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_NE(byte, 's') << "the daily panel is not drawn";

    engine::SqlitePrefsStore store(file);
    EXPECT_EQ(store.GetInt("userCoins", -1), 6000);
    EXPECT_EQ(store.GetInt("DRC", -1), 1);
    EXPECT_EQ(store.GetInt("DRPCC", -1), 1000);
}
