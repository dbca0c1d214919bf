// The career and room result screen: the ranking, the cash credited once, the career progress,
// the room points and the winner's bet, from a race scene whose ranking is set by hand.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/pref_keys.h"
#include "game/online/network_client.h"
#include "game/results/career_race_mode_ui_game_over.h"
#include "game/support/tap.h"
#include "game/world/race_world.h"

using namespace game;

namespace {

// Checks the result screen by writing a race's outcome into the GameManager by hand, letting the
// screen evaluate it, and reading back its widgets, the cash and the stored prefs. The career
// tests set gameOver and run frames, so the screen picks up the finish itself; the room tests call
// MultiplayerResult directly. Cash is mostly checked as a difference from a value read before the
// result is evaluated. A RaceWorld has to be alive first, because the screen is looked up by its
// scene path and dereferenced at once.
CareerRaceModeUIGameOver& Screen() {
    return *engine::SceneObject::Find("GameOver_FX_Canvas/CareerRace_GameOver")->GetComponent<CareerRaceModeUIGameOver>();
}

std::string KeyOf(const engine::Ref<DynamicLocalizationKey>& k) { return k->stringRef.key(); }

// Sets the level and the names first and runs `more` after them, so a test can override either.
// The lambda keeps copies of both arguments because it runs after this call has returned. An empty
// `more` is skipped, since calling an empty std::function throws.
RaceWorld::Setup Career(int level, std::function<void(GameManager&)> more = {}) {
    return {.mode = CareerRace, .prepare = [level, more](GameManager& gm) {
                gm.careerRaceModeLevelNumber = level;
                gm.playerNameOfCareerRaceMode = {"MAMBA", "YOU"};
                if (more) more(gm);
            }};
}

}  // namespace

TEST(CareerResult, AFirstWinOfLevelOneIsCreditedOnceAndOpensTheNext) {
    RaceWorld w(Career(0));
    w.Drive(0.2f);
    GameManager& gm = RaceWorld::GM();
    const int before = gm.userCoins;
    // Indexed by finishing place and holding the racer's index: {1, 0} puts racer 1, YOU, first
    // and MAMBA second. The times below are already in finishing order, so 61.5 belongs to first
    // place, not to racer 0.
    gm.careerRacePlayersRankIndex = {1, 0};
    gm.playersCompletedTheRaceTime = {61.5f, 63.25f};
    gm.gameOver = true;
    w.harness.Seconds(3);
    CareerRaceModeUIGameOver& s = Screen();
    EXPECT_TRUE(s.gameOverFxCanvas->enabled());
    EXPECT_EQ(gm.userCoins - before, 2000);
    EXPECT_EQ(keys::userCoins.GetInt(), gm.userCoins);
    // 0 marks a completed level and 1 the open one, so a first win clears level 0 and gives the
    // next level the 1.
    EXPECT_EQ(gm.careerRaceModeLocked[0], 0);
    EXPECT_EQ(gm.careerRaceModeLocked[1], 1);
    EXPECT_TRUE(gm.careerRaceModeCompletedSuccessfully);
    EXPECT_EQ(s.slots[0].name->text, "YOU");
    EXPECT_EQ(s.slots[1].name->text, "MAMBA");
    EXPECT_EQ(s.slots[0].reachedTime->text, "61.50");
    EXPECT_EQ(KeyOf(s.careerMissionissionStatus_TextKey), "level_succ_com_cc");
    // Levels count from 0 in the GameManager and from 1 on the screen, so level 0 is shown as 1.
    EXPECT_EQ(s.careerMissionissionStatus_TextKey->intValues, 1);
    EXPECT_EQ(s.earnedInThisRace_Text->text, "2,000");
    EXPECT_TRUE(s.nextButtonCareerRaceMode_GO->activeSelf());
    EXPECT_FLOAT_EQ(s.slots[0].image->color.a, 0.6f);  // the player's slot is tinted
    // More frames of the finished race credit nothing more.
    w.harness.Seconds(3);
    EXPECT_EQ(gm.userCoins - before, 2000);

    TapControl(w.harness, s.next_Button->gameObject());
    EXPECT_EQ(gm.careerRaceModeLevelNumber, 1);
    EXPECT_TRUE(gm.gameOvertoCareerMode);
}

TEST(CareerResult, ALossPaysFiveHundredAndHidesANextLevelStillLocked) {
    RaceWorld w(Career(0));
    w.Drive(0.2f);
    GameManager& gm = RaceWorld::GM();
    const int before = gm.userCoins;
    // The player, racer 1, now comes second. Level 0 keeps its 1 and level 1 is not opened, so the
    // Next button has nowhere to lead.
    gm.careerRacePlayersRankIndex = {0, 1};
    gm.gameOver = true;
    w.harness.Seconds(3);
    CareerRaceModeUIGameOver& s = Screen();
    EXPECT_EQ(gm.userCoins - before, 500);
    EXPECT_EQ(gm.careerRaceModeLocked[0], 1);
    EXPECT_EQ(KeyOf(s.careerMissionissionStatus_TextKey), "level_loss_com_cc");
    EXPECT_FALSE(s.nextButtonCareerRaceMode_GO->activeSelf());
    EXPECT_EQ(KeyOf(s.reload_TextKey), "replay_green");
}

TEST(CareerResult, TheLastLevelsFirstWinShowsTheFinalStamp) {
    RaceWorld w(Career(49, [](GameManager& gm) {
        // With levels 0 to 48 completed and 49 still open, this win counts as a first one and not
        // as a replay.
        for (int i = 0; i < 49; ++i) gm.careerRaceModeLocked[size_t(i)] = 0;
        gm.careerRaceModeLocked[49] = 1;
    }));
    w.Drive(0.2f);
    GameManager& gm = RaceWorld::GM();
    const int before = gm.userCoins;
    // Six racers, with racer 5 first. Career() sets only two names, so racer 5 has none, while
    // racer 0 in second place is MAMBA.
    gm.careerRacePlayersRankIndex = {5, 0, 1, 2, 3, 4};
    gm.gameOver = true;
    // The stamp's burst and the ribbon over it play once the stamp comes.
    const char* ribbonPath =
        "GameOver_FX_Canvas/CareerRace_GameOver/HighScoreRibbonParticlesReference/GameLocationUnlockOverFlow_Particles02";
    // Polls instead of waiting a fixed time, so the particles are caught while still alive. The
    // ASSERT ends the test if the ribbon never appears, before a null pointer could be
    // dereferenced below.
    ASSERT_TRUE(w.harness.RunUntil([&] { return engine::SceneObject::Find(ribbonPath) != nullptr; }));
    engine::SceneObject* ribbon = engine::SceneObject::Find(ribbonPath);
    EXPECT_FLOAT_EQ(ribbon->transform().localPosition().z, 377);
    EXPECT_TRUE(ribbon->GetComponent<engine::ParticleSystem>()->IsAlive());
    EXPECT_TRUE(Screen().careerRaceFinal_Stamp_Particles->IsAlive());
    w.harness.Seconds(3);
    CareerRaceModeUIGameOver& s = Screen();
    EXPECT_EQ(gm.userCoins - before, 100000);
    EXPECT_TRUE(s.careerRaceFinalStamp_GO->activeSelf());
    // No level follows 49, so even a win hides the Next button, and the reload key is the same as
    // after a loss.
    EXPECT_FALSE(s.nextButtonCareerRaceMode_GO->activeSelf());
    EXPECT_EQ(KeyOf(s.reload_TextKey), "replay_green");
    // A racer past the names list is shown as a dash.
    EXPECT_EQ(s.slots[0].name->text, "-");
    EXPECT_EQ(s.slots[1].name->text, "MAMBA");
}

TEST(CareerResult, AFirstWinOnTheMostCashHoldsThere) {
    RaceWorld w(Career(0, [](GameManager& gm) { gm.userCoins = INT_MAX; }));
    w.Drive(0.2f);
    GameManager& gm = RaceWorld::GM();
    gm.careerRacePlayersRankIndex = {1, 0};
    gm.gameOver = true;
    w.harness.Seconds(3);
    // INT_MAX plus the 2000 of this win does not fit an int, and signed overflow is undefined, so
    // the sum has to stop at the top. The level still counts as completed.
    EXPECT_EQ(gm.userCoins, INT_MAX);
    EXPECT_EQ(keys::userCoins.GetInt(), INT_MAX);
    EXPECT_EQ(gm.careerRaceModeLocked[0], 0);
}

namespace {

// A global room of three from the server's answer: player slot 1 (this player) won.
void GlobalRoomOfThree(GameManager& gm) {
    gm.inGlobalRoom = true;
    gm.betAmountInGlobalRoom = 2000;
    gm.playerNameInGlobal = {"ANA", "<b>ME</b>", "BO", "-", "-"};
    // Maps place to player slot. The times below are by place but the penalties by player slot, so
    // ANA, in slot 0 and second, pairs the time 95.5 with the penalty 1.5.
    gm.multiPlayerPlayersRankIndex = {1, 0, 2};
    gm.multiplayer_playerCompletedRaceTime_Global = {90, 95.5f, 10000, 0, 0};
    gm.multiplayer_playersPlayerTimePenalty = {1.5f, 0, 0, 0, 0};
    gm.multiplayer_playersHighSpeed_Global = {210, 200, 150, 0, 0};
    gm.multiplayer_playersPoints_Global = {};
    // This is the player's place counted from 0, not the player slot. It has to agree with the
    // ranking: the entry at this place is 1, which is where clientID stands in userIDsArray.
    gm.playerRankIndexGlobal = 0;
    NetworkClient::instance->userIDsArray = {"a", "me", "b"};
    NetworkClient::clientID = "me";
}

}  // namespace

TEST(MultiplayerResult, AGlobalRoomOfThreePaysPointsAndTheWinnersBet) {
    RaceWorld w({.mode = Multiplayer});
    w.harness.Frames(2);
    GameManager& gm = RaceWorld::GM();
    GlobalRoomOfThree(gm);
    const int before = gm.userCoins;
    CareerRaceModeUIGameOver& s = Screen();
    s.MultiplayerResult(true);
    // Points are stored by player slot and drop by 100 a place, so in this room of three the
    // winner in slot 1 gets 300 and the last gets 100.
    EXPECT_EQ(gm.multiplayer_playersPoints_Global[1], 300);
    EXPECT_EQ(gm.multiplayer_playersPoints_Global[0], 200);
    EXPECT_EQ(gm.multiplayer_playersPoints_Global[2], 100);
    // The winner collects the bet once for each racer: 3 * 2000 = 6000.
    EXPECT_EQ(gm.userCoins - before, 6000);
    EXPECT_EQ(keys::userCoins.GetInt(), gm.userCoins);
    EXPECT_TRUE(gm.multiPlayerGlobalCompletedSuccessfully);
    EXPECT_EQ(KeyOf(s.gameModeTitle_TextKey), "mp_global_result");
    EXPECT_EQ(s.slots[0].name->text, "<b>ME</b>");
    // Rich text is off for the name, so tags typed into it appear as plain characters instead of
    // styling the label.
    EXPECT_FALSE(s.slots[0].name->richText);
    EXPECT_EQ(s.slots[1].penalty->text, "1.50's");
    // The result time includes the penalty, so the time reached is 95.5 - 1.5 = 94.00.
    EXPECT_EQ(s.slots[1].reachedTime->text, "94.00");
    EXPECT_EQ(s.slots[1].resultTime->text, "95.50");
    EXPECT_EQ(s.slots[2].reachedTime->text, "Disconnected");
    // The row shows a dash although 100 points are stored for that player slot above.
    EXPECT_EQ(s.slots[2].points->text, "-");
    // A second call for the same race credits nothing more.
    s.MultiplayerResult(true);
    EXPECT_EQ(gm.userCoins - before, 6000);
    EXPECT_EQ(gm.multiplayer_playersPoints_Global[1], 300);
}

TEST(MultiplayerResult, TheWinnersBetOnTheMostCashHoldsThere) {
    RaceWorld w({.mode = Multiplayer});
    w.harness.Frames(2);
    GameManager& gm = RaceWorld::GM();
    GlobalRoomOfThree(gm);
    gm.userCoins = INT_MAX;
    Screen().MultiplayerResult(true);
    EXPECT_EQ(gm.userCoins, INT_MAX);
    EXPECT_EQ(keys::userCoins.GetInt(), INT_MAX);
}

TEST(MultiplayerResult, ServerIndicesOutsideTheRoomAreBoundedAndALoserSeesTheWinnersCash) {
    RaceWorld w({.mode = Multiplayer});
    w.harness.Frames(2);
    GameManager& gm = RaceWorld::GM();
    GlobalRoomOfThree(gm);
    // 7 and -3 would index outside the five-entry player arrays. Entry 1, this player, stands at
    // place 3, which is why playerRankIndexGlobal is set to 3 below.
    gm.multiPlayerPlayersRankIndex = {0, 7, -3, 1, 2, 4, 4};
    NetworkClient::instance->userIDsArray = {"a", "me", "b", "c", "d", "e", "f"};
    gm.playerRankIndexGlobal = 3;
    const int before = gm.userCoins;
    CareerRaceModeUIGameOver& s = Screen();
    s.MultiplayerResult(true);
    EXPECT_EQ(gm.userCoins, before);
    EXPECT_EQ(s.slots[1].name->text, "-");
    EXPECT_TRUE(s.winnerStamp_Public_GO->activeSelf());
    // Seven racers are listed but only five count, so the winner's cash is 5 * 2000 and not 7 *
    // 2000.
    EXPECT_EQ(s.cashEarnedTopper_Public_TextKey->intValues, 2000 * 5);
    EXPECT_FALSE(s.slots[5].rect->gameObject().activeSelf());  // at most five listed
}

namespace {

// Turns the global room into a private one with the same racers and ranking. The global bet of
// 2000 stays set, so a payout that read it instead of the bucket would show up as a wrong sum.
void PrivateRoomOfThree(GameManager& gm, int bucket) {
    GlobalRoomOfThree(gm);
    gm.inGlobalRoom = false;
    gm.inPrivateRoom = true;
    gm.playerNameInPrivate = gm.playerNameInGlobal;
    gm.multiplayer_playerCompletedRaceTime_Private = gm.multiplayer_playerCompletedRaceTime_Global;
    gm.playerRankIndexPrivate = 0;
    gm.betAmountPrivateSelectedIndex = bucket;
}

}  // namespace

TEST(MultiplayerResult, APrivateRoomPaysTheChosenBet) {
    RaceWorld w({.mode = Multiplayer});
    w.harness.Frames(2);
    GameManager& gm = RaceWorld::GM();
    PrivateRoomOfThree(gm, 3);
    const int before = gm.userCoins;
    Screen().MultiplayerResult(true);
    // Bucket 3 stands for a bet of 8000, paid once for each of the three racers: 24000.
    EXPECT_EQ(gm.userCoins - before, 3 * 8000);
    // The private room writes the penalty with "s" where the global room writes "'s", so the two
    // expected texts differ.
    EXPECT_EQ(Screen().slots[1].penalty->text, "1.50s");
}

TEST(MultiplayerResult, APrivateBetOutsideTheBucketsPaysNothing) {
    RaceWorld w({.mode = Multiplayer});
    w.harness.Frames(2);
    GameManager& gm = RaceWorld::GM();
    PrivateRoomOfThree(gm, 9);
    const int before = gm.userCoins;
    Screen().MultiplayerResult(true);
    EXPECT_EQ(gm.userCoins, before);
}

TEST(MultiplayerResult, WithTheSocketDownTheSummaryCreditsNothing) {
    RaceWorld w({.mode = Multiplayer});
    w.harness.Frames(2);
    GameManager& gm = RaceWorld::GM();
    GlobalRoomOfThree(gm);
    const int before = gm.userCoins;
    // The room is set up as a win that would pay 6000, so the false flag alone holds the credit
    // back. It also makes the winner's row read as disconnected despite its time of 90.
    Screen().MultiplayerResult(false);
    EXPECT_EQ(gm.userCoins, before);
    EXPECT_EQ(KeyOf(Screen().gameModeTitle_TextKey), "mp_result");
    EXPECT_EQ(Screen().slots[0].reachedTime->text, "Disconnected");
}
