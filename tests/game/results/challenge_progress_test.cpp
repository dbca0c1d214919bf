// The challenge progress after a won challenge race, and what it stores.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/prefs/prefs.h"
#include "game/core/challenge_table.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/results/game_over.h"

using namespace engine;
using namespace game;

namespace {

// Runs GameOver's update for a won challenge on bare scene objects and compares the GameManager's
// progress in memory with what reaches the prefs. ProgressUpTo puts a chosen state in memory
// without storing it, and Win then names the challenge and applies the update. Any progress key
// found afterwards was therefore written by the update itself. ProgressUpTo has to come before
// Win, because the status the challenge has at that moment decides between a first win and a
// replay.
class ChallengeProgress : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        SceneObject::Create("PlayerPrefsHandler").AddComponent<PlayerPrefsHandler>();
        gameOver = &SceneObject::Create("GameOver").AddComponent<GameOver>();
    }
    // Challenges before `current` Completed, `current` Current, the rest Locked, as the map leaves it.
    void ProgressUpTo(int current) {
        for (int i = 0; i < 100; ++i) gm->careerStatusLocked[size_t(i)] = i < current ? 0 : i == current ? 1 : 2;
        gm->challengeModeLastUnlockedLevel = current;
    }
    void Win(int id) {
        gm->challengeId = id;
        gameOver->ChallengeCompletedUpdate();
    }
    // The fallback text cannot be mistaken for a stored list, so "absent" shows that the key was
    // not written.
    std::string Stored(const char* key) { return Prefs::Get().GetString(key, "absent"); }

    // Constructed with the fixture, so the engine is running before SetUp creates scene objects.
    // Each test gets a fresh fixture and starts without the last one's objects.
    EngineRuntime rt;
    GameManager* gm = nullptr;
    GameOver* gameOver = nullptr;
};

// Appends `restValue` `restCount` times; the entries in `head` plus `restCount` must make 100 to
// match a full stored list.
std::string Joined(const std::string& head, int restValue, int restCount) {
    std::string out = head;
    for (int i = 0; i < restCount; ++i) out += "|" + std::to_string(restValue);
    return out;
}

}  // namespace

TEST_F(ChallengeProgress, FirstWinCompletesTheChallengeAndOpensTheNext) {
    ProgressUpTo(5);
    // Read before the win because the reward follows the status: 12000 while challenge 5 is
    // current, but 500 once it is completed.
    EXPECT_EQ(ChallengeReward(*gm, 5), 12000);
    Win(5);
    EXPECT_TRUE(gameOver->missionSuccesfullyCompletedFirstTime);
    EXPECT_FALSE(gameOver->completedMissionReplay);
    EXPECT_EQ(gm->careerStatusLocked[5], 0);
    EXPECT_EQ(gm->careerStatusLocked[6], 1);
    EXPECT_EQ(gm->careerStatusLocked[7], 2);
    EXPECT_EQ(gm->challengeModeLastUnlockedLevel, 6);
    EXPECT_EQ(Prefs::Get().GetInt("LUCID", -1), 6);
    // Six completed, one current and one locked make the eight entries of the head, and 92 more
    // locked ones fill the list to 100.
    EXPECT_EQ(Stored("CMULI"), Joined("0|0|0|0|0|0|1|2", 2, 92));
}

TEST_F(ChallengeProgress, ReplayWinChangesAndStoresNothing) {
    ProgressUpTo(6);
    EXPECT_EQ(ChallengeReward(*gm, 5), 500);
    Win(5);
    EXPECT_FALSE(gameOver->missionSuccesfullyCompletedFirstTime);
    EXPECT_TRUE(gameOver->completedMissionReplay);
    EXPECT_EQ(gm->careerStatusLocked[5], 0);
    EXPECT_EQ(gm->careerStatusLocked[6], 1);
    EXPECT_EQ(gm->challengeModeLastUnlockedLevel, 6);
    EXPECT_EQ(Stored("CMULI"), "absent");
    EXPECT_EQ(Stored("LUCID"), "absent");
}

TEST_F(ChallengeProgress, AWinOfALockedOrOutOfRangeChallengeIsAReplay) {
    // With 6 current, 7 is still locked, while 100 and -1 lie just outside the valid indices 0 to
    // 99.
    for (int id : {7, 100, -1}) {
        SCOPED_TRACE(id);
        ProgressUpTo(6);
        Win(id);
        EXPECT_TRUE(gameOver->completedMissionReplay);
        EXPECT_FALSE(gameOver->missionSuccesfullyCompletedFirstTime);
        EXPECT_EQ(gm->careerStatusLocked[6], 1);
        EXPECT_EQ(gm->careerStatusLocked[7], 2);
        EXPECT_EQ(Stored("CMULI"), "absent");
    }
}

TEST_F(ChallengeProgress, WinningTheLastChallengeLeavesNoneCurrentAndUnlocksOverAchiever) {
    ProgressUpTo(99);
    EXPECT_EQ(ChallengeReward(*gm, 99), 200000);
    Win(99);
    EXPECT_TRUE(gameOver->missionSuccesfullyCompletedFirstTime);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(gm->careerStatusLocked[size_t(i)], 0) << i;
    // There is no challenge 100 to move on to, so the last unlocked index stays at 99 and LUCID is
    // not written, while the status list still is.
    EXPECT_EQ(gm->challengeModeLastUnlockedLevel, 99);
    EXPECT_EQ(Stored("LUCID"), "absent");
    EXPECT_EQ(Stored("CMULI"), Joined("0", 0, 99));
    // Here 1 means unlocked, the reverse of careerStatusLocked, where 0 is the finished state.
    EXPECT_EQ(gm->achievementLockStatusArray[31], 1);
    EXPECT_EQ(Stored("ACFC"), "31");
    EXPECT_EQ(gm->challengesCompleted, 1);
    EXPECT_EQ(Prefs::Get().GetInt("SCC", -1), 1);

    Win(99);  // again: a replay, no second unlock
    EXPECT_TRUE(gameOver->completedMissionReplay);
    // The replay must not queue the achievement's cash again or raise the completed count.
    EXPECT_EQ(gm->achievementsForCashList.size(), 1u);
    EXPECT_EQ(gm->challengesCompleted, 1);
}

TEST_F(ChallengeProgress, FirstWinBeforeTheLastLeavesOverAchieverLocked) {
    ProgressUpTo(0);
    Win(0);
    EXPECT_EQ(gm->achievementLockStatusArray[31], 0);
    // The two entries of the head plus 98 locked ones make 100.
    EXPECT_EQ(Stored("CMULI"), Joined("0|1", 2, 98));
    EXPECT_EQ(Prefs::Get().GetInt("LUCID", -1), 1);
}
