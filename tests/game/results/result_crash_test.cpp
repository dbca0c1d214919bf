// Killing the game while the result screen tallies a race never splits or repeats its credit:
// after every kill the stored cash is the amount before the race or the whole credit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "game/core/game_manager.h"
#include "game/results/game_over.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace game;

namespace {

// City endless of 2.345 km, 12.2 s above the mark and 7 overtakes: 664, credited twice.
constexpr int kRaceCash = 664;
constexpr int kCredit = 2 * kRaceCash;

// The child: a City endless race on the store file; it says when the result opens, then
// runs the tally's frames until it is killed.
[[noreturn]] void RaceToResultForever(const std::filesystem::path& file, int ready) {
    GameHarness::Options options;
    options.storeFile = file;
    GameHarness h(options);
    h.Boot();
    GameManager& gm = *GameManager::instance;
    gm.currentScene = SceneName::GameScene;
    h.Seconds(0.4f);
    gm.userLastSelectedGameMode = Endless;
    gm.userLastSelectedLocation = City;
    gm.oneWay = true;
    h.runtime->LoadSceneImmediate(kRaceScenes[City]);
    engine::SceneObject::Destroy(engine::SceneObject::Find("TrafficManager"));
    h.Frames(2);
    gm.userTravelledDistance = 2.345f;
    gm.totalHighSpeedDuration = 12.2f;
    gm.totalOvertakes = 7;
    gm.totalCashEarnedInThisRace = kRaceCash;
    gm.userScore = 1500;
    if (write(ready, "r", 1) != 1) _exit(4);
    GameOver::instance->Crashed();
    for (;;) h.Frames(1);
}

int StoredCash(const std::filesystem::path& file) {
    engine::SqlitePrefsStore store(file);
    return store.GetInt("userCoins", -1);
}

}  // namespace

TEST(ResultCrash, SigkillDuringTheTallyLeavesTheCashBeforeOrFullyCredited) {
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        engine::SqlitePrefsStore store(file);
        store.SetInt("userCoins", 10000);
    }
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> micros(0, 60000);
    int credited = 0;
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int before = StoredCash(file);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            RaceToResultForever(file, pipeFds[1]);
        }
        ASSERT_GT(child, 0);
        close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "the race never reached its result";
        close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the race stopped by itself: " << status;

        const int after = StoredCash(file);
        ASSERT_TRUE(after == before || after == before + kCredit)
            << "before " << before << ", after " << after << ", credit " << kCredit;
        if (after != before) ++credited;
    }
    EXPECT_GT(credited, 0) << "no kill landed after the credit";
}
