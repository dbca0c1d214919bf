// The HUD's in-race tips (once per player, from the second race, never in free ride, career or
// rooms), the booster meter of car 14 and the best room finish time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pref_keys.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/world/race_world.h"

using namespace game;

namespace {

// `races` before this one: the car counts this race when it starts (free rides not).
RaceWorld::Setup Race(int mode, int races, int car = 0) {
    // Both numbers are captured by value because the setup is returned and its prepare step runs
    // after this call has ended; references to the parameters would be dead by then.
    return {.mode = mode, .prepare = [races, car](GameManager& gm) {
                gm.totalNumberofRaces = races;
                gm.userLastSelectedCar = car;
            }};
}

// The key is down for one full frame and up for the next, so the game sees both the press and the
// release, and a later call counts as a new press.
void PressSpace(GameHarness& h) {
    engine::Input::Get().InjectKey(engine::KeyCode::Space, true);
    h.Frames(1);
    engine::Input::Get().InjectKey(engine::KeyCode::Space, false);
    h.Frames(1);
}

// Drives until the race is paused by a tip, or `seconds` pass.
bool DriveUntilPaused(RaceWorld& w, float seconds) {
    // Moves one frame at a time and looks before each step, so the car stops as soon as a tip has
    // paused the race. The return below repeats the look, because the last step may be the one
    // that paused it.
    for (int i = 0; i < int(seconds / w.harness.dt); ++i) {
        if (RaceWorld::GM().isGamePaused) return true;
        w.Drive(w.harness.dt);
    }
    return RaceWorld::GM().isGamePaused;
}

}  // namespace

TEST(InRaceTips, SecondRaceShowsTheHornTipThenTheSpeedTipOnce) {
    // One race lies behind the player and this one counts as the second, the first in which tips
    // may come.
    RaceWorld w(Race(Endless, 1));
    GameManager& gm = RaceWorld::GM();
    gm.gameStarted = true;
    GamePlayUI& hud = *GamePlayUI::instance;
    // Speeds are in metres per second, so km/h are divided by 3.6. At 60 km/h the horn tip comes
    // and the speed tip does not; the 110 km/h further down brings that one.
    w.speed = 60.0f / 3.6f;
    ASSERT_TRUE(DriveUntilPaused(w, 2));
    EXPECT_TRUE(hud.tipShown[GamePlayUI::HornTip]);
    EXPECT_FALSE(hud.tipShown[GamePlayUI::SpeedTip]);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The tip is stored as seen as soon as it shows, before the player confirms it.
    EXPECT_EQ(keys::OBIHOS.GetInt(), 1);
    EXPECT_TRUE(engine::SceneObject::Find(
        "Canvas/TopRightPanel_UI/Onboarding_Horn_Reference/OnBoardingHighLight_Gameplay_Horn/TipsBox_Group/Ok_Button"));
    PressSpace(w.harness);
    EXPECT_FALSE(hud.tipShown[GamePlayUI::HornTip]);
    // The countdown resumes the race.
    ASSERT_TRUE(w.harness.RunUntil([&] { return !gm.isGamePaused; }, 8));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    w.speed = 110.0f / 3.6f;
    ASSERT_TRUE(DriveUntilPaused(w, 2));
    EXPECT_TRUE(hud.tipShown[GamePlayUI::SpeedTip]);
    EXPECT_EQ(keys::OBIHSS.GetInt(), 1);
    // The tip stands on its reference point.
    const engine::SceneObject* tip = engine::SceneObject::Find("Canvas/TopRightPanel_UI/Onboarding_Speed_Reference/Onboarding_CarSpeedInstruction");
    ASSERT_TRUE(tip);
    EXPECT_EQ(engine::GetRectTransform(*tip)->anchoredPosition(), engine::Vector2(0, 0));
    PressSpace(w.harness);
    ASSERT_TRUE(w.harness.RunUntil([&] { return !gm.isGamePaused; }, 8));
    // Neither comes back.
    w.Drive(3);
    // The car is still set to 110 km/h, fast enough for both tips, so the race runs on only
    // because they were already shown.
    EXPECT_FALSE(gm.isGamePaused);
}

TEST(InRaceTips, TwoTipsAtOnceAreConfirmedByOnePressAndCountDownOnce) {
    RaceWorld w(Race(Endless, 2));
    GameManager& gm = RaceWorld::GM();
    gm.gameStarted = true;
    // Marks the horn tip as seen, which leaves the speed and the combo tip. The speed and the
    // combo of 3 call for both of them at the same time.
    gm.onBoardingInstructionForHorn = 1;
    gm.overtakeCombos = 3;
    GamePlayUI& hud = *GamePlayUI::instance;
    w.speed = 110.0f / 3.6f;
    ASSERT_TRUE(DriveUntilPaused(w, 2));
    EXPECT_TRUE(hud.tipShown[GamePlayUI::SpeedTip]);
    EXPECT_TRUE(hud.tipShown[GamePlayUI::ComboTip]);
    PressSpace(w.harness);
    EXPECT_FALSE(hud.tipShown[GamePlayUI::SpeedTip]);
    EXPECT_FALSE(hud.tipShown[GamePlayUI::ComboTip]);
    ASSERT_TRUE(w.harness.RunUntil([&] { return !gm.isGamePaused; }, 8));
    // One countdown: the race runs on at full speed once it ended.
    w.harness.Seconds(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(gm.isGamePaused);
}

TEST(InRaceTips, NeverInTheFirstRaceNorInFreeRideCareerOrRooms) {
    // The first pair is held back by its race count and the others by their mode, since five
    // earlier races would be enough elsewhere.
    for (auto [mode, races] : {std::pair{Endless, 0}, std::pair{FreeRide, 5}, std::pair{CareerRace, 5}}) {
        RaceWorld w(Race(mode, races));
        RaceWorld::GM().gameStarted = true;
        RaceWorld::GM().overtakeCombos = 4;
        w.speed = 120.0f / 3.6f;
        // Free rides are not counted: that case stays at 5, while the career race goes to 6 and
        // the endless one to 1.
        EXPECT_EQ(RaceWorld::GM().totalNumberofRaces, races + (mode == FreeRide ? 0 : 1));
        // 120 km/h and a combo of 4 are more than the tests above need for their tips, so a pause
        // here would mean that the mode or the race count was ignored.
        EXPECT_FALSE(DriveUntilPaused(w, 1.5f)) << "mode " << mode;
        EXPECT_FALSE(keys::OBIHOS.Exists());
    }
}

TEST(BoosterMeter, FillsWithTheChargeOnCarFourteenOnly) {
    {
        // The block ends this world before the next one is built, because both reach the game
        // through the same static instances.
        RaceWorld w(Race(Endless, 1, 14));
        GamePlayUI& hud = *GamePlayUI::instance;
        ASSERT_TRUE(hud.teslaBooster_GO);
        RaceWorld::GM().metalXboosterFilledValue = 3;
        RaceWorld::GM().teslaBoosterSpeed = 4;
        w.harness.Frames(1);
        // The fill is the charge divided by its full value: 3 of 4 gives 0.75, and the image must
        // take over the same share.
        EXPECT_FLOAT_EQ(hud.fillBoosterBGImage, 0.75f);
        EXPECT_FLOAT_EQ(hud.boosterBG_Image->fillAmount(), 0.75f);
    }
    // Mode and race count are the same as above, so the missing meter comes from the car alone.
    RaceWorld w(Race(Endless, 1, 3));
    EXPECT_FALSE(GamePlayUI::instance->teslaBooster_GO);
}

TEST(MultiplayerBestTime, AFirstFinishIsStoredAndASlowerOneKeepsIt) {
    RaceWorld w(Race(Endless, 1));
    GameManager& gm = RaceWorld::GM();
    // 0 means that no time is stored yet. It must not be compared as a time, or 95.5 could never
    // beat it.
    gm.multiplayerCompletedRaceBestTime = 0;
    gm.multiplayerUserTime = 95.5f;
    // A finish is handed over by setting the time, raising this flag and running one frame, so the
    // flag has to be raised anew for the second one.
    gm.multiplayerCompletedTimeTrack = true;
    w.harness.Frames(1);
    EXPECT_FLOAT_EQ(keys::MultiplayerBestTimeCompleted.GetFloat(), 95.5f);
    EXPECT_TRUE(gm.multiplayerNewBestTimeStampCanShow);
    gm.multiplayerUserTime = 97;
    gm.multiplayerCompletedTimeTrack = true;
    w.harness.Frames(1);
    // 97 is slower than 95.5, so the best time stays and the flag for the previous best goes up.
    EXPECT_FLOAT_EQ(gm.multiplayerCompletedRaceBestTime, 95.5f);
    EXPECT_TRUE(gm.multiplayerPreviousBestTimeStampCanShow);
}

TEST(EmojiWheel, ExistsOnlyInFreeRideCareerAndRooms) {
    for (int mode : {Challenge, Endless, Chase, TimeTrial}) {
        RaceWorld w(Race(mode, 1));
        w.harness.Frames(2);
        EXPECT_FALSE(GamePlayUI::instance->emojiTaunt_GO) << "mode " << mode;
    }
    RaceWorld w(Race(CareerRace, 1));
    w.harness.Frames(2);
    EXPECT_TRUE(GamePlayUI::instance->emojiTaunt_GO);  // kept, though hidden outside rooms
}

TEST(EmojiWheel, TheHighlightTurnsToTheChosenEmoji) {
    RaceWorld w(Race(Multiplayer, 1));
    w.harness.Frames(2);
    GamePlayUI& hud = *GamePlayUI::instance;
    ASSERT_TRUE(hud.highlight_EmojiSelection);
    GameManager& gm = RaceWorld::GM();
    gm.emojiOnSelection = true;
    gm.emojiTauntIndex = 3;
    w.harness.Frames(1);
    EXPECT_TRUE(hud.highlight_EmojiSelection->activeSelf());
    const float z = hud.highlightPlaceOnEmojiSelection->localEulerAngles().z;
    // Adding 720 keeps the value positive whichever way the angle is reported: -150 becomes 570
    // and 210 becomes 930, and both leave 210 after the division by 360.
    EXPECT_NEAR(std::fmod(z + 720, 360), 210, 0.01f);  // -150 degrees
    gm.emojiOnSelection = false;
    w.harness.Frames(1);
    EXPECT_FALSE(hud.highlight_EmojiSelection->activeSelf());
}

TEST(ChaseStrip, EachCatchIsMarkedAndTheStripFollowsTheCamera) {
    RaceWorld w({.mode = Chase, .prepare = [](GameManager& gm) { gm.chaseModeLevelNumber = 5; }});
    GameManager& gm = RaceWorld::GM();
    gm.gameStarted = true;
    w.Drive(3);  // past the strip's start-up delay
    GamePlayUI& hud = *GamePlayUI::instance;
    // The row must hold one icon for each target, as the first child is read below for the first
    // catch.
    ASSERT_EQ(gm.numberOfChaseTargets, 3);
    ASSERT_EQ(hud.targetList_Transform->children().size(), 3u);
    EXPECT_EQ(hud.chaseTargetCars_UI_Transform->parent(), hud.chaseModeTopPanel_UI.get());
    // The player passes the target: it is caught and its icon turns gold.
    TrafficManager& t = RaceWorld::Traffic();
    const float targetZ = t.dynamicVehicle[size_t(t.targetIndex)]->position().z;
    // The camera stands for the player here: placed 10 units beyond the target, it has passed it
    // without a long drive.
    w.camera->SetPosition({0, 3, targetZ + 10});
    w.Drive(1.5f);
    ASSERT_GE(gm.numberOfSuccessfulChases, 1);
    engine::Transform& first = *hud.targetList_Transform->children()[0];
    // The caught icon has made a half turn, which may be reported as 180 or -180, so the sign is
    // dropped.
    EXPECT_NEAR(std::fabs(first.localEulerAngles().y), 180, 0.5f);
    const engine::Color gold = first.gameObject().GetComponent<engine::Image>()->color;
    EXPECT_NEAR(gold.g, 0.8235f, 1e-3f);
    // The top-down camera carries the strip on the bottom panel.
    gm.cameraType = CameraTypeId::TopDown;
    hud.ChaseModeUICameraView();
    // The strip is given 0.4 s to change panels before its parent is compared.
    w.harness.Seconds(0.4f);
    EXPECT_EQ(hud.chaseTargetCars_UI_Transform->parent(), hud.chaseModeBottomPanel_UI.get());
}
