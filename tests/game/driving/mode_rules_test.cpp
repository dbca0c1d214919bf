/*
 * Plays short simulated races in the different game modes and checks when a race ends, which flags
 * and result that sets, and which rules run meanwhile, such as checkpoints, the low-time tick and
 * the idle prompt. Helpers enter a race with chosen settings, move the car by writing its
 * position, and step frames until the race is over. Tables of cases feed parameterised tests, and
 * single tests cover rules that need their own sequence. In the single-player modes the end flag
 * comes first and the result about a second later, so many tests look once right after the end and
 * again after 1.05 s.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "game/core/sound_manager.h"
#include "game/online/network_client.h"
#include "game/results/game_over.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "race_fixture.h"
#include "game/support/case_name.h"

using namespace game;

namespace {

// Gives a speed in m/s that the speedometer shows as `kmh`. It lies half a km/h below the figure,
// clear of the whole numbers: 31 becomes 30.5 / 3.6 = 8.47 m/s, and the last idle test reads
// exactly 31 from it.
float ShowingKmh(int kmh) { return (float(kmh) - 0.5f) / 3.6f; }

// Puts the car's front `km` down the road.
void DriveTo(RaceFixture& race, float km) {
    // A jump down the road is no slow drive: the idle rule, which opens the are-you-there
    // prompt after 0.3 km at 30 km/h, measures afresh from here.
    race.car().idleFromDistance = -1;
    // Writes z alone, so the car keeps its lane and height. `km` counts from the start of the
    // road, not from where the car is: 0.6 puts z at 605, however far it had driven.
    engine::Vector3 p = race.carTransform().position();
    race.carTransform().SetPosition({p.x, p.y, km * 1000 + 5});
}

// Moves the car sideways without changing its progress. As the `drive` step of a case it runs
// before every frame and so holds the car at that x.
void SetX(RaceFixture& race, float x) {
    engine::Vector3 p = race.carTransform().position();
    race.carTransform().SetPosition({x, p.y, p.z});
}

// A race in `mode` with the player's hands off the throttle, started once the countdown ran.
void EnterRace(RaceFixture& race, int mode, const std::function<void(GameManager&)>& setup = {}) {
    // `setup` runs after the defaults, so a test can override them, the challenge id included. It
    // works on the manager before the race is under way, which is why targets and timers belong
    // there.
    race.Enter(0, [&](GameManager& gm) {
        gm.userLastSelectedGameMode = mode;
        gm.autoAcceleration = AccelerationMode::Manual;
        gm.challengeId = -1;  // no table row: the race keeps the challenge set here
        if (setup) setup(gm);
    });
    // These two modes open with a popup that has to be confirmed; the wait for `gameStarted` below
    // comes after it.
    if (mode == Chase || mode == Challenge) race.ConfirmStartPopup();
    // A failed ASSERT leaves just this helper: the calling test is marked as failed but its body
    // still runs on.
    ASSERT_TRUE(race.h.RunUntil([&] { return race.gm().gameStarted; }, 5));
}

// Frames with `each` before every one, until the race is over or `seconds` have passed.
bool RunUntilOver(RaceFixture& race, const std::function<void(RaceFixture&)>& each, float seconds) {
    // The limit is counted in frames of the fixture's step, so it is simulated time and not wall
    // time. The check comes before `each`, so a finished race is not touched again.
    for (int i = 0; i < int(seconds / race.h.dt); ++i) {
        if (race.gm().gameOver) return true;
        if (each) each(race);
        race.Frames(1);
    }
    // Covers a race that ended in the very last frame, which the check at the top of the loop no
    // longer sees.
    return race.gm().gameOver;
}

// Which result the race opened, read from the stamp the result screen shows ("" for none).
std::string OpenedResult() {
    // A missing result screen gets a text of its own, because "" already means that the screen is
    // there with none of these stamps showing, as the career case expects.
    GameOver* result = GameOver::instance.get();
    if (!result) return "no result screen";
    // Two stamps share the name MissionFailed, one for challenges and one for chases, so a case
    // names the outcome and not the object that shows it.
    const std::pair<const char*, engine::SceneObject*> stamps[] = {
        {"MissionCompleted", result->missionCompleted_GO.get()},  {"MissionFailed", result->challengeFailed_GO.get()},
        {"MissionFailed", result->chaseFailed_GO.get()},          {"TimeOut", result->timeOut_GO.get()},
        {"SuccessfullyChased", result->successfullyChased_GO.get()}, {"Crashed", result->crashed_GO.get()},
    };
    // Names are joined with "+", so two stamps showing together give a text such as
    // "TimeOut+Crashed", which matches no expected value and fails the test.
    std::string opened;
    for (const auto& [entry, stamp] : stamps)
        if (stamp && stamp->activeSelf()) opened += (opened.empty() ? "" : "+") + std::string(entry);
    return opened;
}

enum ChallengeEndKind { Completed, TimedOut, Failed };

// One challenge played to its end. `targets` fills in the goal before the race, and `drive` runs
// before every frame, with an empty one leaving the car alone. `end` selects the flag expected at
// once, while `status` and `typeOfGameOver` are the values expected a second later.
struct ChallengeCase {
    const char* name;
    ChallengeTypes type;
    std::function<void(GameManager&)> targets;
    std::function<void(RaceFixture&)> drive;
    ChallengeEndKind end;
    int status, typeOfGameOver;
};
// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ChallengeCase& c, std::ostream* os) { *os << c.name; }

// Cases meant to be won or failed get 30 s or 45 s, far more than the 3 s the test runs, so the
// clock cannot end them; the timed-out ones get 0.3 s or 0.5 s. In BestComboJumpingPastTheTarget
// the combo goes to 4 in the first frame and 6 in the next, so the target of 5 has to be met by
// passing it.
const ChallengeCase kChallengeCases[] = {
    {"ReachFinishLine", ChallengeTypes::ReachFinishLine,
     [](GameManager& gm) {
         // The first timing repeats the starting clock and the second is what the checkpoint adds.
         // The jump to 2.01 km passes the checkpoint at 1 km and the finish at 2 km together.
         gm.challengeModeTimer = 45;
         gm.challengeDistance = 2;
         gm.challengeModeCheckPoints = 1;
         gm.checkPointsDistanceArray = {1, 2};
         gm.checkPointsTimingsArray = {45, 40};
     },
     [](RaceFixture& r) { DriveTo(r, 2.01f); }, Completed, 1, 0},
    {"ReachFinishLineTooLate", ChallengeTypes::ReachFinishLine,
     [](GameManager& gm) {
         gm.challengeModeTimer = 0.3f;
         gm.challengeDistance = 2;
         gm.challengeModeCheckPoints = 1;
         gm.checkPointsDistanceArray = {1, 2};
         gm.checkPointsTimingsArray = {0.3f, 40};
     },
     {}, TimedOut, 3, 2},
    {"DriveDistance", ChallengeTypes::DriveDistance,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeDistance = 0.5f; },
     [](RaceFixture& r) { DriveTo(r, 0.6f); }, Completed, 1, 0},
    {"DriveDistanceTooLate", ChallengeTypes::DriveDistance,
     [](GameManager& gm) { gm.challengeModeTimer = 0.3f, gm.challengeDistance = 0.5f; }, {}, TimedOut, 3, 2},
    {"Overtakes", ChallengeTypes::OverTake,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeMaxOvertakes = 2; },
     [](RaceFixture& r) { r.gm().totalOvertakes = 2; }, Completed, 1, 0},
    {"HighSpeed", ChallengeTypes::HighSpeed,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeHighSpeedTime = 0.3f; },
     [](RaceFixture& r) { r.car().acceleration = 40; }, Completed, 1, 0},
    {"HighSpeedNeverReached", ChallengeTypes::HighSpeed,
     [](GameManager& gm) { gm.challengeModeTimer = 0.3f, gm.challengeHighSpeedTime = 0.3f; }, {}, TimedOut, 3, 2},
    {"CleanDrive", ChallengeTypes::CleanDrive,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeDistance = 0.5f; },
     [](RaceFixture& r) { DriveTo(r, 0.6f); }, Completed, 1, 0},
    {"CleanDriveAgainstTheFence", ChallengeTypes::CleanDrive,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeDistance = 5; },
     [](RaceFixture& r) { SetX(r, 6.9f); }, Failed, 2, 1},
    {"OppositeLane", ChallengeTypes::DriveOppositeLane,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeOppositeLaneHighSpeedTime = 0.3f; },
     [](RaceFixture& r) {
         // 40 m/s is 144 km/h, well above the high-speed mark of 100. It is set anew before every
         // frame so that the car cannot slow down, and the negative x puts it on the opposite half
         // of the road.
         r.car().acceleration = 40;
         SetX(r, -1.75f);
     },
     Completed, 1, 0},
    {"OppositeLaneOnTheRightHalf", ChallengeTypes::DriveOppositeLane,
     [](GameManager& gm) { gm.challengeModeTimer = 0.5f, gm.challengeOppositeLaneHighSpeedTime = 0.3f; },
     [](RaceFixture& r) {
         // The same speed with x mirrored: driving fast on the right half must not count. The 0.5
         // s clock leaves room for the 0.3 s goal, so running out of time shows that nothing was
         // counted.
         r.car().acceleration = 40;
         SetX(r, 1.75f);
     },
     TimedOut, 3, 2},
    {"BestComboEqualToTheTarget", ChallengeTypes::MaxCombo,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeMaxCombo = 5; },
     [](RaceFixture& r) { r.car().challengeMaxCombo = 5; }, Completed, 1, 0},
    {"BestComboJumpingPastTheTarget", ChallengeTypes::MaxCombo,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeMaxCombo = 5; },
     [](RaceFixture& r) { r.car().challengeMaxCombo = r.car().challengeMaxCombo < 4 ? 4 : 6; }, Completed, 1, 0},
    {"BestComboShortOfTheTarget", ChallengeTypes::MaxCombo,
     [](GameManager& gm) { gm.challengeModeTimer = 0.3f, gm.challengeMaxCombo = 5; },
     [](RaceFixture& r) { r.car().challengeMaxCombo = 4; }, TimedOut, 3, 2},
    {"SpeedHeldInTheBand", ChallengeTypes::MinMaxSpeed,
     [](GameManager& gm) {
         // 150 lies in the middle of the band from 100 to 200, and it has to be held for 0.3 s to
         // win.
         gm.challengeModeTimer = 30;
         gm.challengeMinimumSpeedToMaintain = 100;
         gm.challengeMaximumSpeedToMaintain = 200;
         gm.minMaxSpeedMaitainChallengeTime = 0.3f;
     },
     [](RaceFixture& r) { r.car().acceleration = ShowingKmh(150); }, Completed, 1, 0},
    {"SpeedBelowTheBand", ChallengeTypes::MinMaxSpeed,
     [](GameManager& gm) {
         // 99 is one below the band. The clock outlasts the 0.3 s of holding, so the case would be
         // won if the lower bound were off by one.
         gm.challengeModeTimer = 0.5f;
         gm.challengeMinimumSpeedToMaintain = 100;
         gm.challengeMaximumSpeedToMaintain = 200;
         gm.minMaxSpeedMaitainChallengeTime = 0.3f;
     },
     [](RaceFixture& r) { r.car().acceleration = ShowingKmh(99); }, TimedOut, 3, 2},
    {"FinishLineCrossedFast", ChallengeTypes::CrossFinishLine,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeDistance = 0.5f, gm.challengeFinishLineSpeed = 100; },
     [](RaceFixture& r) {
         // One km/h above the required 100 wins. The next case crosses at a shown 100 and fails,
         // so the speed must be exceeded, not just reached.
         r.car().acceleration = ShowingKmh(101);
         DriveTo(r, 0.6f);
     },
     Completed, 1, 0},
    {"FinishLineCrossedAtExactlyItsSpeed", ChallengeTypes::CrossFinishLine,
     [](GameManager& gm) { gm.challengeModeTimer = 30, gm.challengeDistance = 0.5f, gm.challengeFinishLineSpeed = 100; },
     [](RaceFixture& r) {
         // This failure carries status 4, where hitting the fence gives 2, although both share
         // game-over type 1.
         r.car().acceleration = ShowingKmh(100);
         DriveTo(r, 0.6f);
     },
     Failed, 4, 1},
};

}  // namespace

class ChallengeEnd : public ::testing::TestWithParam<ChallengeCase> {};

// Runs one row of the table: the race must end within 3 s, raise the flag of its kind, and a
// second later open the result that belongs to it.
TEST_P(ChallengeEnd, EveryTypeReachesItsEndAndTheResultItCalls) {
    const ChallengeCase& c = GetParam();
    RaceFixture race;
    EnterRace(race, GameModeId::Challenge, [&](GameManager& gm) {
        gm.typeOfChallenge = c.type;
        gm.oneWay = false;
        c.targets(gm);
    });
    ASSERT_TRUE(RunUntilOver(race, c.drive, 3));
    GameManager& gm = race.gm();
    // The three flags are compared with the same `end`, so the right one must be set and the other
    // two must be clear.
    EXPECT_EQ(gm.challengeCompleted, c.end == Completed);
    EXPECT_EQ(gm.challengeTimedOut, c.end == TimedOut);
    EXPECT_EQ(gm.challengeFailed, c.end == Failed);
    EXPECT_EQ(gm.challengeStatus, 0) << "the result waits 1 s";
    // The extra 0.05 s carries the race past the one-second wait whatever the frame step rounds
    // to.
    race.Seconds(1.05f);
    EXPECT_TRUE(race.car().gameOverPopupShown);
    EXPECT_EQ(gm.challengeStatus, c.status);
    EXPECT_EQ(race.car().typeOfGameOver, c.typeOfGameOver);
    // -1 stands for a time that was never set, as the chase lost on time shows below, so zero or
    // more means the result was recorded.
    EXPECT_GE(race.car().gameOverTime, 0);
    EXPECT_EQ(OpenedResult(), c.end == Completed ? "MissionCompleted" : c.end == TimedOut ? "TimeOut" : "MissionFailed");
    EXPECT_TRUE(gm.stopGameMovements);
}

INSTANTIATE_TEST_SUITE_P(ByType, ChallengeEnd, ::testing::ValuesIn(kChallengeCases), CaseName<ChallengeCase>);

TEST(ChallengeRules, AnEmptyChallengeHasNoEndButACrash) {
    RaceFixture race;
    EnterRace(race, GameModeId::Challenge, [](GameManager& gm) { gm.typeOfChallenge = ChallengeTypes::Empty; });
    // The empty function is the hands-off drive. Two seconds without an end are what this test
    // observes.
    EXPECT_FALSE(RunUntilOver(race, {}, 2));
}

TEST(ChallengeRules, CheckPointsAddTimeAndMoveTheRoadMarkerBeyondTheFinish) {
    RaceFixture race;
    EnterRace(race, GameModeId::Challenge, [](GameManager& gm) {
        gm.typeOfChallenge = ChallengeTypes::ReachFinishLine;
        gm.challengeModeTimer = 45;
        gm.challengeDistance = 2;
        gm.challengeModeCheckPoints = 1;
        gm.checkPointsDistanceArray = {1, 2};
        gm.checkPointsTimingsArray = {45, 40};
    });
    CarController& car = race.car();
    ASSERT_TRUE(car.checkPointRoadMarker);
    // The marker waits at the first checkpoint: 1 km is z = 1000.
    EXPECT_FLOAT_EQ(car.checkPointRoadMarker->position().z, 1000);
    EXPECT_NEAR(race.gm().challengeModeTimer, 45, 0.1f);
    DriveTo(race, 1.01f);
    race.Frames(1);
    EXPECT_EQ(car.challengeCheckPoints, 1);
    // 45 s at the start plus the second timing of 40 s gives 85; the tolerance takes up the few
    // frames already driven.
    EXPECT_NEAR(race.gm().challengeModeTimer, 85, 0.1f);
    race.Seconds(6);
    // Finish at 2 km, doubled and in metres, is 4000. The six seconds give the marker time to move
    // on after the checkpoint has been passed.
    EXPECT_FLOAT_EQ(car.checkPointRoadMarker->position().z, 4000) << "twice the finish's distance";
    EXPECT_FALSE(race.gm().gameOver);
    DriveTo(race, 2.01f);
    race.Frames(1);
    EXPECT_TRUE(race.gm().challengeCompleted);
    // The second distance in the list is the finish itself. It completes the challenge and is not
    // counted as another checkpoint.
    EXPECT_EQ(car.challengeCheckPoints, 1);
}

TEST(ChallengeRules, CheckPointListsShorterThanTheCountAreReadNoFurther) {
    RaceFixture race;
    EnterRace(race, GameModeId::Challenge, [](GameManager& gm) {
        gm.typeOfChallenge = ChallengeTypes::ReachFinishLine;
        gm.challengeModeTimer = 45;
        gm.challengeDistance = 3;
        gm.challengeModeCheckPoints = 3;  // but only two entries each
        gm.checkPointsDistanceArray = {1, 2};
        gm.checkPointsTimingsArray = {45, 10};
    });
    // The first stop passes checkpoint one and adds 10 s, 45 + 10 = 55. The second passes
    // checkpoint two, for which there is no further timing. At the third, the count of 3 still
    // asks for a checkpoint that the lists do not have. The finish at 3 km is never reached, so
    // the race goes on.
    for (float km : {1.01f, 2.01f, 2.5f}) {
        DriveTo(race, km);
        race.Frames(1);
    }
    EXPECT_EQ(race.car().challengeCheckPoints, 2);
    EXPECT_NEAR(race.gm().challengeModeTimer, 55, 0.2f) << "only the one timing there is was added";
    EXPECT_FALSE(race.gm().gameOver);
}

namespace {

// The voice step answers the low-time trigger in the frame it is raised: one of the closing
// seconds' lines is spoken.
bool SpokeClosingLine(const CarController& car) {
    // Any of the seven lines will do, since the test does not settle which one is picked.
    for (const char* name : {"BelieveInTheAcceleratorNotInBrakes", "FewSecondsAwayV2", "GoGoGo", "GoodLuck", "HurryUp",
                             "RunningOutOfTime", "SpeedUp"})
        if (car.lastPlayedVoiceOverClip == name) return true;
    return false;
}

}  // namespace

TEST(ChallengeRules, LowTimeTicksBelowTenSecondsAndStopsWhenTimeIsAdded) {
    RaceFixture race;
    EnterRace(race, GameModeId::Challenge, [](GameManager& gm) {
        gm.typeOfChallenge = ChallengeTypes::ReachFinishLine;
        gm.challengeModeTimer = 10.2f;
        gm.challengeDistance = 2;
        gm.challengeModeCheckPoints = 1;
        gm.checkPointsDistanceArray = {1, 2};
        gm.checkPointsTimingsArray = {10.2f, 40};
    });
    // 10.2 s less half a second leaves about 9.7 s, just under the ten-second threshold.
    race.Seconds(0.5f);
    EXPECT_TRUE(race.car().canStartTimer);
    EXPECT_TRUE(race.gm().lowTimerForGraphic);
    EXPECT_TRUE(SpokeClosingLine(race.car())) << "the hurry-up voice line: " << race.car().lastPlayedVoiceOverClip;
    EXPECT_EQ(race.car().runtimeEventType, 2);
    // Passing the checkpoint adds 40 s and lifts the clock to nearly 50 s, so the warning has to
    // be taken back.
    DriveTo(race, 1.01f);
    race.Frames(2);
    EXPECT_FALSE(race.car().canStartTimer);
    EXPECT_FALSE(race.gm().lowTimerForGraphic);
}

TEST(ChallengeRules, NoHurryUpLineWhenADistanceChallengeIsAllButDone) {
    RaceFixture race;
    EnterRace(race, GameModeId::Challenge, [](GameManager& gm) {
        gm.typeOfChallenge = ChallengeTypes::DriveDistance;
        gm.challengeModeTimer = 12;
        gm.challengeDistance = 1;
    });
    // 950 m of 1000 are done. The clock then needs about two seconds to fall from 12 to below 10,
    // in which a car idling at 30 km/h covers some 17 m, so the warning comes up before the finish
    // does.
    DriveTo(race, 0.95f);
    race.h.RunUntil([&] { return race.car().canStartTimer; }, 5);
    EXPECT_TRUE(race.car().canStartTimer);
    // The tick still starts, but without the voice event that goes with it in the test above.
    EXPECT_FALSE(race.car().runTimeEventHappened);
    EXPECT_FALSE(SpokeClosingLine(race.car()));
}

namespace {

// One way for a chase to end. `act` runs once after the start, unlike a challenge's `drive`, and
// `flag` points to the manager's bool that must then be true.
struct ChaseCase {
    const char* name;
    std::function<void(RaceFixture&)> act;
    bool GameManager::*flag;
    int typeOfGameOver;  // -1: not set
    const char* result;
};
void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.name; }

const ChaseCase kChaseCases[] = {
    {"LostOnTime", [](RaceFixture& r) { r.gm().chaseModeTimer = 0.2f; }, &GameManager::chaseTimedOut, -1, "TimeOut"},
    {"LastTargetCaughtAsTheClockRunsOut",
     [](RaceFixture& r) {
         // Half a frame of time is left, so the clock runs out in the next frame, in which the
         // last target also counts as caught. The win must take precedence over the time-out.
         r.gm().chaseModeTimer = r.h.dt / 2;
         r.gm().numberOfSuccessfulChases = r.gm().numberOfChaseTargets;
     },
     &GameManager::chaseCompleted, 3, "SuccessfullyChased"},
    {"Crashed", [](RaceFixture& r) { r.gm().carCollision = r.gm().majorCollision = true; }, &GameManager::chaseFailed, 4, "MissionFailed"},
};

}  // namespace

class ChaseEnd : public ::testing::TestWithParam<ChaseCase> {};

TEST_P(ChaseEnd, TimeOutWinAndCrash) {
    const ChaseCase& c = GetParam();
    RaceFixture race;
    EnterRace(race, GameModeId::Chase);
    c.act(race);
    ASSERT_TRUE(RunUntilOver(race, {}, 2));
    EXPECT_TRUE(race.gm().*c.flag);
    race.Seconds(1.05f);
    EXPECT_TRUE(race.car().gameOverPopupShown);
    EXPECT_EQ(OpenedResult(), c.result);
    // -1 in the table is a marker and is not compared with the car's type. The check is that
    // `gameOverTime` was never set.
    if (c.typeOfGameOver < 0) {
        EXPECT_EQ(race.car().gameOverTime, -1) << "a chase lost on time sets no result type";
    } else {
        EXPECT_EQ(race.car().typeOfGameOver, c.typeOfGameOver);
    }
}

INSTANTIATE_TEST_SUITE_P(ByEnd, ChaseEnd, ::testing::ValuesIn(kChaseCases), CaseName<ChaseCase>);

TEST(TimeTrialRules, TicksBelowTenAndEndsAtOneHundredthNotZero) {
    RaceFixture race;
    EnterRace(race, GameModeId::TimeTrial, [](GameManager& gm) { gm.timeTrialTimer = 12; });
    CarController& car = race.car();
    ASSERT_TRUE(car.timeTrial);
    // The two waits bracket the threshold: with the clock just under 10.01 s the tick is still
    // off, and once it is below 10 it must be on.
    ASSERT_TRUE(race.h.RunUntil([&] { return car.timeTrialTimer < 10.01f; }, 8));
    EXPECT_FALSE(car.canStartTimer) << "no tick at 10 s";
    ASSERT_TRUE(race.h.RunUntil([&] { return car.timeTrialTimer < 10; }, 1));
    EXPECT_TRUE(car.canStartTimer);
    EXPECT_TRUE(race.gm().lowTimerForGraphic);
    engine::AudioSource& tick = *SoundManager::instance->gameTimerAudioSource;
    EXPECT_TRUE(tick.isPlaying());

    // Sets the car's own clock to skip the rest of the trial. The first frame from 0.02 s does not
    // end it and the second does, since what is left is then within the limit of 0.01 s.
    car.timeTrialTimer = 0.02f;
    race.Frames(1);
    EXPECT_FALSE(race.gm().gameOver) << "0.02 s left";
    race.Frames(1);
    EXPECT_TRUE(race.gm().gameOver) << "at 0.01 s or less the trial is over";
    // The remainder is cut to exactly zero, so the display reads "0.0" and neither a leftover nor
    // a negative time.
    EXPECT_EQ(car.timeTrialTimer, 0);
    ASSERT_TRUE(car.timeTrialTimer_Text);
    EXPECT_EQ(car.timeTrialTimer_Text->text, "0.0");
    race.Seconds(1.05f);
    EXPECT_EQ(car.typeOfGameOver, 5);
    EXPECT_EQ(OpenedResult(), "TimeOut");
    EXPECT_FALSE(tick.isPlaying()) << "the tick stops with the race";
}

namespace {

// `resultCash` is the cash expected before the result opens, and `cashComputed` tells whether it
// must have grown by the time the result is open.
struct OtherModeCase {
    const char* name;
    int mode;
    bool cashComputed;
    int typeOfGameOver;
    const char* result;
    int resultCash;  // what the career result records at once: a loss's 500
};
void PrintTo(const OtherModeCase& c, std::ostream* os) { *os << c.name; }

const OtherModeCase kOtherModeCases[] = {
    {"EndlessCrash", GameModeId::Endless, true, 1, "Crashed", 0},
    {"FreeRideEnded", GameModeId::FreeRide, true, 1, "Crashed", 0},
    {"CareerNoRaceCashItsOwnResultScreen", GameModeId::CareerRace, false, 1, "", 500},
};

}  // namespace

class GameOverOfMode : public ::testing::TestWithParam<OtherModeCase> {};

TEST_P(GameOverOfMode, OtherModesAndTheirResults) {
    const OtherModeCase& c = GetParam();
    RaceFixture race;
    EnterRace(race, c.mode, [](GameManager& gm) { gm.oneWay = true; });
    DriveTo(race, 1);
    race.Frames(1);
    // The end is set by hand instead of by a crash, so the test covers just what follows from it
    // in each mode.
    race.gm().gameOver = true;
    // 0.9 s is still inside the one-second wait and the 0.15 s further down steps past it, so the
    // popup is caught on both sides of the limit.
    race.Seconds(0.9f);
    EXPECT_FALSE(race.car().gameOverPopupShown);
    EXPECT_EQ(race.gm().totalCashEarnedInThisRace, c.resultCash);
    race.Seconds(0.15f);
    EXPECT_TRUE(race.car().gameOverPopupShown);
    EXPECT_EQ(race.car().typeOfGameOver, c.typeOfGameOver);
    EXPECT_EQ(OpenedResult(), c.result);
    // Compares two truths: cash above the early amount is expected exactly where the mode pays
    // race cash. Endless rises from 0, while career stays at its 500.
    EXPECT_EQ(race.gm().totalCashEarnedInThisRace > c.resultCash, c.cashComputed);
    EXPECT_EQ(race.gm().achievementLockStatusArray[0], 1) << "a race has ended";
}

INSTANTIATE_TEST_SUITE_P(ByMode, GameOverOfMode, ::testing::ValuesIn(kOtherModeCases), CaseName<OtherModeCase>);

class EndedEndlessRun : public ::testing::TestWithParam<bool> {};

TEST_P(EndedEndlessRun, ClearsTheInterruptedRunRecord) {
    const bool resumed = GetParam();
    RaceFixture race;
    EnterRace(race, GameModeId::Endless, [&](GameManager& gm) {
        // Both variants start with a stored record, so a fresh run has to clear old keys too.
        // `resumed` changes just the values held in memory.
        engine::Prefs::Get().SetString("PUFP", "{}");
        engine::Prefs::Get().SetInt("UHPDG", 1);
        gm.userHadPreviousDiscontinuedGame = resumed;
        gm.playerUnFinishedProgressString = resumed ? "{}" : "";
        gm.gameStartInitialZPos = resumed ? 500 : 0;
    });
    race.gm().carCollision = race.gm().majorCollision = true;
    ASSERT_TRUE(RunUntilOver(race, {}, 1));
    // One more frame is enough: the record is cleared without waiting the second that the result
    // takes.
    race.Frames(1);
    // The fallbacks "x" and -1 differ from the cleared values, so the keys must really hold "" and
    // 0; a missing key would fail.
    EXPECT_EQ(engine::Prefs::Get().GetString("PUFP", "x"), "");
    EXPECT_EQ(engine::Prefs::Get().GetInt("UHPDG", -1), 0);
    EXPECT_FALSE(race.gm().userHadPreviousDiscontinuedGame);
    EXPECT_EQ(race.gm().gameStartInitialZPos, 0);
    EXPECT_EQ(race.gm().playerUnFinishedProgressString, "");
}

INSTANTIATE_TEST_SUITE_P(GameOverStep, EndedEndlessRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Resumed" : "Fresh"; });

class RaceCount : public ::testing::TestWithParam<int> {};

TEST_P(RaceCount, CountsRacesButNotFreeRidesAndLoadsTheChallengesMark) {
    const int mode = GetParam();
    RaceFixture race;
    race.Enter(0, [&](GameManager& gm) {
        gm.userLastSelectedGameMode = mode;
        gm.totalNumberofRaces = 4;
    });
    // Entering is enough to count, so the race is never started here. Four earlier races become
    // five, in memory and in the store, while a free ride leaves the key unwritten and the
    // fallback of -1 comes back.
    EXPECT_EQ(race.gm().totalNumberofRaces, mode == GameModeId::FreeRide ? 4 : 5);
    EXPECT_EQ(engine::Prefs::Get().GetInt("TNOR", -1), mode == GameModeId::FreeRide ? -1 : 5);
    EXPECT_EQ(race.gm().HIGH_SPEED_MARK, 100);
    EXPECT_EQ(race.gm().MAJOR_COLLISION_SPEED, 80);
}

INSTANTIATE_TEST_SUITE_P(RaceSetUp, RaceCount, ::testing::Values(int(GameModeId::Endless), int(GameModeId::FreeRide)),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == GameModeId::FreeRide ? "FreeRide" : "Endless");
                         });

TEST(MultiplayerRules, WaitsForTheServerThenReportsTheFinishOnce) {
    RaceFixture race;
    EnterRace(race, GameModeId::Multiplayer, [](GameManager& gm) { gm.inGlobalRoom = true; });
    GameManager& gm = race.gm();
    // `EnterRace` returned on seeing `gameStarted` go up; one frame later the wait for the server
    // has taken it down again.
    race.Frames(1);
    EXPECT_FALSE(gm.canStartRace) << "the countdown's end waits for the server";
    EXPECT_FALSE(gm.gameStarted);
    NetworkClient& network = *NetworkClient::instance;
    NetworkClient::clientID = "me";
    // The player is the second of the two, so at the finish the second entry of the completed list
    // must turn true and the first must stay false.
    network.userIDsArray = {"other", "me"};
    network.playerCompletedTheRaceArray = {false, false};

    // The server's start signal, with the finish 3 km ahead.
    gm.canStartRace = gm.gameStarted = true;
    // The finish is measured from where the car is now, which leaves exactly 3 km whatever it has
    // rolled so far. One second of driving cannot cover that.
    gm.multiplayerTargetDistance = gm.userTravelledDistance + 3;
    race.Seconds(1);
    EXPECT_NEAR(gm.multiplayerUserTime, 1, 0.05f);
    EXPECT_FALSE(race.car().userCrossedMultiplayerDistance);
    DriveTo(race, gm.multiplayerTargetDistance + 0.01f);
    race.Frames(1);
    EXPECT_TRUE(race.car().userCrossedMultiplayerDistance);
    EXPECT_EQ(gm.lobbyState, LobbyState::InGameOver);
    EXPECT_TRUE(gm.multiplayerCompletedTimeTrack);
    EXPECT_EQ(network.playerCompletedTheRaceArray, (std::vector<bool>{false, true}));
    const float time = gm.multiplayerUserTime;
    race.Seconds(0.6f);
    EXPECT_FALSE(gm.canStartRace) << "half a second after the finish the car stops for good";
    EXPECT_TRUE(gm.stopGameMovements);
    // The player's time is frozen at the finish and must not grow while the car is being stopped.
    EXPECT_FLOAT_EQ(gm.multiplayerUserTime, time);
    EXPECT_FALSE(gm.gameOver) << "the ranking comes from the server";
}

TEST(MultiplayerRules, TheResultRecordSendsPointsOnlyInTheGlobalRoom) {
    EXPECT_EQ(NetworkClient::GameResultRecord(61.5f, 212, 57, 1.5f, true, 7, true),
              R"({"rt":61.5,"m":212,"p":57,"pt":1.5,"c":"Y","o":7})");
    // Here the last argument is false, outside the global room, so the 57 points passed in are
    // written as 0 while the time and the 212 stay. The other zeros are simply the arguments
    // given.
    EXPECT_EQ(NetworkClient::GameResultRecord(61.5f, 212, 57, 0, false, 0, false),
              R"({"rt":61.5,"m":212,"p":0,"pt":0,"c":"N","o":0})");
}

namespace {

struct TrailCase {
    int car;
    float sx, sy;
};
void PrintTo(const TrailCase& c, std::ostream* os) { *os << "car " << c.car; }

// Cars 10 and 13 share the width 1.6 but differ in the second scale, so both axes have to be
// picked per car.
const TrailCase kTrailCases[] = {{0, 1.2f, 0.8f}, {5, 1.3f, 0.6f}, {7, 1.4f, 0.5f},
                                 {10, 1.6f, 0.5f}, {8, 1.5f, 0.5f}, {13, 1.6f, 0.3f}};

}  // namespace

class OppositeLaneTrail : public ::testing::TestWithParam<TrailCase> {};

TEST_P(OppositeLaneTrail, TakesEachCarsSize) {
    const TrailCase& c = GetParam();
    RaceFixture race;
    race.Enter(c.car, [](GameManager& gm) { gm.oneWay = false; });
    // The trail has its size as soon as the race is entered; no countdown is needed. The assertion
    // guards the access in the next line.
    ASSERT_TRUE(race.car().oppositeLane_Particles);
    const engine::Vector3 scale = race.car().oppositeLane_Particles->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, c.sx);
    EXPECT_FLOAT_EQ(scale.y, c.sy);
    EXPECT_FLOAT_EQ(scale.z, 1);
}

INSTANTIATE_TEST_SUITE_P(RaceSetUp, OppositeLaneTrail, ::testing::ValuesIn(kTrailCases),
                         [](const ::testing::TestParamInfo<TrailCase>& i) { return "Car" + std::to_string(i.param.car); });

namespace {

struct IdleCase {
    const char* name;
    int mode;
    bool fromLayoutEditor;
    bool prompts;
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

const IdleCase kIdleCases[] = {
    {"FreeRide", GameModeId::FreeRide, false, true},
    {"Endless", GameModeId::Endless, false, true},
    {"TheLayoutEditorsSandbox", GameModeId::FreeRide, true, false},
    {"Multiplayer", GameModeId::Multiplayer, false, false},
};

}  // namespace

class IdleRuleOf : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleRuleOf, ThreeHundredMetresAtExactlyThirtyOpensThePromptOutsideMultiplayer) {
    const IdleCase& c = GetParam();
    RaceFixture race;
    EnterRace(race, c.mode, [&](GameManager& gm) {
        gm.fromCustomisationButtonNotFromGamePlay = c.fromLayoutEditor;
        gm.onboardingCustomiseControl = 1;  // the editor's guide, dismissed before, does not freeze the sandbox
    });
    race.StartedByServer();
    GameManager& gm = race.gm();
    // The car idles at its lowest speed, which shows as exactly 30 km/h, from its first frame.
    EXPECT_EQ(gm.userCarSpeed, 30);
    // The prompt is measured from the distance where the idle stretch began. Multiplayer has no
    // prompt, so the present distance serves as the start there.
    const float from = c.mode == GameModeId::Multiplayer ? gm.userTravelledDistance : race.car().idleFromDistance;
    // A negative value means that no idle stretch is being measured, and the distances below would
    // then be wrong.
    ASSERT_GE(from, 0);
    // At 30 km/h, 295 m take about 35.4 s, so 40 s is enough to get there, 5 m short of the limit.
    ASSERT_TRUE(race.h.RunUntil([&] { return gm.userTravelledDistance - from > 0.295f; }, 40));
    EXPECT_FALSE(gm.isGamePaused) << "not before 300 m";
    // The last 5 m take 0.6 s. Two seconds go well past 300 m, so a mode without the prompt has
    // had its chance to show it.
    race.h.RunUntil([&] { return gm.isGamePaused; }, 2);
    EXPECT_EQ(gm.isGamePaused, c.prompts);
    if (c.prompts) {
        EXPECT_NEAR(gm.userTravelledDistance - from, 0.3f, 0.001f);
    }
}

INSTANTIATE_TEST_SUITE_P(ByMode, IdleRuleOf, ::testing::ValuesIn(kIdleCases), CaseName<IdleCase>);

TEST(IdleRule, AnyOtherSpeedStartsTheMeasureAfresh) {
    RaceFixture race;
    EnterRace(race, GameModeId::FreeRide);
    GameManager& gm = race.gm();
    // 250 m of idling come first, 50 m short of the prompt.
    race.h.RunUntil([&] { return gm.userTravelledDistance - race.car().idleFromDistance > 0.25f; }, 40);
    race.car().acceleration = ShowingKmh(31);
    race.Frames(1);
    EXPECT_EQ(gm.userCarSpeed, 31);
    const float restart = gm.userTravelledDistance;
    // Another 200 m from the interruption. Had the measure carried on from before, the prompt
    // would have opened 50 m into this stretch and paused the game.
    race.h.RunUntil([&] { return gm.userTravelledDistance - restart > 0.2f; }, 40);
    EXPECT_FALSE(gm.isGamePaused) << "0.45 km at 30 km/h but never 0.3 km in one stretch";
}
