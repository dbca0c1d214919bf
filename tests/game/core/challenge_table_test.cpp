// Loading a challenge's row into the global state, the reward of a win, and what a row
// leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "game/core/challenge_table.h"
#include "game/core/game_manager.h"

using namespace engine;
using namespace game;
using T = ChallengeTypes;

namespace {

class ChallengeTable : public ::testing::Test {
protected:
    void SetUp() override { gm = &SceneObject::Create("GameManager").AddComponent<GameManager>(); }
    // Sets the id first because SetChallengeModeParameters picks the row by it. Fields the row
    // does not write keep their values, so loads within a test build on each other.
    void Load(int id) {
        gm->challengeId = id;
        gm->SetChallengeModeParameters();
    }
    EngineRuntime rt;
    GameManager* gm = nullptr;
};

// A negative number that no row in this test expects. It is exact both as float and as int, so the
// checks can compare it with == after the cast.
constexpr float kUntouched = -7;  // put into every field before loading, to see what a row writes

// Fills the targets, times and place fields before a load, so a field that still holds the mark
// afterwards was not written by the row.
void Poison(GameManager& gm) {
    for (float* f : {&gm.challengeModeTimer, &gm.timeAllotedforChallenge, &gm.challengeDistance,
                     &gm.challengeHighSpeedToMaintain, &gm.challengeHighSpeedTime, &gm.challengeOppositeLaneHighSpeedTime,
                     &gm.challengeMinimumSpeedToMaintain, &gm.challengeMaximumSpeedToMaintain,
                     &gm.minMaxSpeedMaitainChallengeTime, &gm.challengeFinishLineSpeed, &gm.HIGH_SPEED_MARK})
        *f = kUntouched;
    gm.challengeMaxOvertakes = gm.challengeMaxCombo = gm.challengeModeCheckPoints = int(kUntouched);
    gm.checkPointsTimingsArray = gm.checkPointsDistanceArray = {kUntouched};
    gm.challengeModeLocation = gm.nightMode = int(kUntouched);
    // A bool has no spare value for a mark. Starting from false, the rows that expect one-way
    // traffic show that the field was written.
    gm.oneWay = false;
}

// One row as the challenge list shows it; kUntouched where the row writes nothing.
struct Row {
    // The meaning of target depends on the type: overtakes, combo size or a speed. The switch in
    // the test sends it to the matching field. The field seconds is how long a speed must be held,
    // not the length of the race.
    int id;
    T type;
    int location, night;
    bool oneWay;
    float timer, stated, km;
    float target, maxSpeed, seconds, mark;
    std::vector<float> times, checkpointKm;
};

// A short alias that keeps the table columns narrow; it marks the cells the row must leave alone.
constexpr float U = kUntouched;

}  // namespace

TEST_F(ChallengeTable, RowsWriteTheirTypeLocationAndTargets) {
    // id, type, location, night, one-way, timer, stated time, km, target, max, seconds, mark
    const std::vector<Row> rows = {
        {0, T::ReachFinishLine, Green, 0, true, 40, U, 2, U, U, U, 100, {40, 30, 30}, {0.6666f, 1.3333f, 2}},
        {5, T::HighSpeed, Green, 0, true, 90, 90, U, 100, U, 30, 100, {}, {}},
        {8, T::DriveOppositeLane, Green, 0, false, 70, 70, U, 100, U, 10, 100, {}, {}},
        {19, T::MaxCombo, Green, 0, true, 100, 100, U, 16, U, U, 100, {}, {}},
        {20, T::ReachFinishLine, City, 0, true, 40, U, 4, U, U, U, 100, {40, 35, 35}, {1.334f, 2.668f, 4}},
        {25, T::MinMaxSpeed, City, 0, true, 120, 120, U, 150, 170, 40, 100, {}, {}},
        {26, T::CrossFinishLine, City, 0, true, 80, 80, 3, 170, U, U, 100, {}, {}},
        {31, T::OverTake, City, 0, true, 70, 70, U, 30, U, U, 100, {}, {}},
        {44, T::DriveOppositeLane, MountainDay, 0, false, 100, 100, U, 135, U, 30, 135, {}, {}},
        {46, T::DriveDistance, MountainDay, 0, false, 125, 125, 5, U, U, U, 100, {}, {}},
        {55, T::ReachFinishLine, MountainDay, 0, true, 35, U, 5, U, U, U, 100, {35, 20, 20, 20}, {1.25f, 2.5f, 3.75f, 5}},
        {60, T::CrossFinishLine, MountainNight, 1, true, 70, 70, 3, 185, U, U, 100, {}, {}},
        {61, T::DriveDistance, MountainNight, 1, false, 110, 110, 5, U, U, U, 100, {}, {}},
        {70, T::CleanDrive, MountainNight, 1, true, 135, 135, 6, U, U, U, 100, {}, {}},
        {72, T::MinMaxSpeed, MountainNight, 1, true, 100, 100, U, 190, 210, 40, 100, {}, {}},
        {79, T::CrossFinishLine, MountainNight, 1, true, 70, 70, 3, 200, U, U, 100, {}, {}},
        {80, T::ReachFinishLine, Snow, 0, true, 35, U, 3, U, U, U, 100, {35, 25, 20}, {1, 2, 3}},
        {88, T::DriveOppositeLane, Snow, 0, false, 90, 90, U, 100, U, 30, U, {}, {}},
        {90, T::ReachFinishLine, Snow, 0, true, 45, U, 4, U, U, U, 100, {45, 30, 20}, {1.333f, 2.6666f, 4}},
        {93, T::HighSpeed, Snow, 0, true, 90, 90, U, 160, U, 30, 160, {}, {}},
        {94, T::DriveOppositeLane, Snow, 0, false, 100, 100, U, 100, U, 30, U, {}, {}},
        {98, T::OverTake, Snow, 0, true, 80, 80, U, 25, U, U, 100, {}, {}},
        {99, T::CleanDrive, Snow, 0, true, 120, 120, 5, U, U, U, 100, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("challenge " + std::to_string(r.id));
        // Has to come before each load, or values from the previous row would pass as written by
        // this one.
        Poison(*gm);
        Load(r.id);
        EXPECT_EQ(gm->typeOfChallenge, r.type);
        EXPECT_EQ(gm->challengeModeLocation, r.location);
        EXPECT_EQ(gm->nightMode, r.night);
        EXPECT_EQ(gm->oneWay, r.oneWay);
        EXPECT_FLOAT_EQ(gm->challengeModeTimer, r.timer);
        EXPECT_FLOAT_EQ(gm->timeAllotedforChallenge, r.stated);
        EXPECT_FLOAT_EQ(gm->challengeDistance, r.km);
        EXPECT_FLOAT_EQ(gm->HIGH_SPEED_MARK, r.mark);
        switch (r.type) {
        case T::OverTake: EXPECT_EQ(gm->challengeMaxOvertakes, int(r.target)); break;
        case T::MaxCombo: EXPECT_EQ(gm->challengeMaxCombo, int(r.target)); break;
        case T::HighSpeed:
            EXPECT_FLOAT_EQ(gm->challengeHighSpeedToMaintain, r.target);
            EXPECT_FLOAT_EQ(gm->challengeHighSpeedTime, r.seconds);
            break;
        case T::DriveOppositeLane:
            EXPECT_FLOAT_EQ(gm->challengeHighSpeedToMaintain, r.target);
            EXPECT_FLOAT_EQ(gm->challengeOppositeLaneHighSpeedTime, r.seconds);
            // The hold time of an opposite-lane row goes to its own field, so the general
            // high-speed time must still carry the mark.
            EXPECT_FLOAT_EQ(gm->challengeHighSpeedTime, U);
            break;
        case T::MinMaxSpeed:
            EXPECT_FLOAT_EQ(gm->challengeMinimumSpeedToMaintain, r.target);
            EXPECT_FLOAT_EQ(gm->challengeMaximumSpeedToMaintain, r.maxSpeed);
            EXPECT_FLOAT_EQ(gm->minMaxSpeedMaitainChallengeTime, r.seconds);
            break;
        case T::CrossFinishLine: EXPECT_FLOAT_EQ(gm->challengeFinishLineSpeed, r.target); break;
        // The remaining types have no target of their own: distance and clean-drive rows are
        // covered by the shared checks above, finish-line rows by the checkpoint lists below.
        default: break;
        }
        if (r.type == T::ReachFinishLine) {
            // The last entry is the finish and not a checkpoint, hence the minus one: challenge 55
            // has four times and three checkpoints. The timer starts with the first time, 35, and
            // the last distance equals the full 5 km.
            EXPECT_EQ(gm->challengeModeCheckPoints, int(r.times.size()) - 1);
            EXPECT_EQ(gm->checkPointsTimingsArray, r.times);
            EXPECT_EQ(gm->checkPointsDistanceArray, r.checkpointKm);
        } else {
            EXPECT_EQ(gm->challengeModeCheckPoints, int(U));
            EXPECT_EQ(gm->checkPointsTimingsArray, std::vector<float>{U});
        }
        // Targets of other types stay as they were.
        EXPECT_EQ(gm->challengeMaxOvertakes == int(U), r.type != T::OverTake);
        // Each line compares two conditions: the field must keep the mark exactly when the row is
        // of another type, so it fails both for a missing write and for a stray one.
        EXPECT_EQ(gm->challengeMaxCombo == int(U), r.type != T::MaxCombo);
        EXPECT_EQ(gm->challengeFinishLineSpeed == U, r.type != T::CrossFinishLine);
        EXPECT_EQ(gm->minMaxSpeedMaitainChallengeTime == U, r.type != T::MinMaxSpeed);
    }
}

TEST_F(ChallengeTable, EveryRowLiesInItsBandAndOnlyTheNightBandIsDark) {
    const char* bands[] = {"Green", "City", "MountainDay", "MountainNight", "Snow"};
    int twoWay = 0;
    for (int id = 0; id < 100; ++id) {
        Load(id);
        // Each band is 20 ids wide, so integer division gives the location number: 59 / 20 is 2,
        // MountainDay, and 60 / 20 is 3, MountainNight. The names serve the failure message.
        EXPECT_EQ(gm->challengeModeLocation, id / 20) << id << " " << bands[id / 20];
        EXPECT_EQ(gm->nightMode, id >= 60 && id <= 79 ? 1 : 0) << id;
        EXPECT_NE(gm->typeOfChallenge, T::Empty) << id;
        // Opposite-lane challenges need oncoming traffic, so they are two-way; 46 and 61 are
        // distance rows that are two-way as well.
        const bool twoWayRow = gm->typeOfChallenge == T::DriveOppositeLane || id == 46 || id == 61;
        EXPECT_EQ(gm->oneWay, !twoWayRow) << id;
        twoWay += gm->oneWay ? 0 : 1;
    }
    // Opposite-lane rows: 8, 14, 23, 33, 38, 44, 52, 88, 94; and the two two-way distance rows.
    EXPECT_EQ(twoWay, 11);
}

TEST_F(ChallengeTable, AnIdOutsideTheTableChangesNothing) {
    // Loads a known row first, so that there is something to keep. The ids then cover both sides
    // of the table, 100 being the first one past its end.
    Load(13);
    for (int id : {100, 150, -1, -20}) {
        SCOPED_TRACE(id);
        gm->challengeId = id;
        gm->SetChallengeModeParameters();
        EXPECT_EQ(gm->typeOfChallenge, T::HighSpeed);
        EXPECT_EQ(gm->challengeModeLocation, Green);
        EXPECT_FLOAT_EQ(gm->challengeModeTimer, 90);
        EXPECT_FLOAT_EQ(gm->challengeHighSpeedToMaintain, 120);
        EXPECT_FLOAT_EQ(gm->HIGH_SPEED_MARK, 120);
        EXPECT_TRUE(gm->oneWay);
    }
}

// Row 88 does not write the speed mark, so after row 93 it still reads 160. The result of a load
// therefore depends on what was loaded before, and whoever loads a row must reset such fields
// first.
TEST_F(ChallengeTable, FieldsARowDoesNotWriteKeepThePreviousRow) {
    Load(93);  // mark 160
    Load(88);
    EXPECT_FLOAT_EQ(gm->HIGH_SPEED_MARK, 160);
    Load(93);
    Load(94);
    EXPECT_FLOAT_EQ(gm->HIGH_SPEED_MARK, 160);
    // The race start puts the mark back to 100 before it loads the row.
    gm->HIGH_SPEED_MARK = 100;
    Load(94);
    EXPECT_FLOAT_EQ(gm->HIGH_SPEED_MARK, 100);

    // Row 4 states 115 seconds. Row 3 sets the timer to 45 but not the stated time, so the two
    // disagree after this pair of loads.
    Load(4);  // DriveDistance, 115 s
    Load(3);  // ReachFinishLine
    EXPECT_FLOAT_EQ(gm->timeAllotedforChallenge, 115);
    EXPECT_FLOAT_EQ(gm->challengeModeTimer, 45);
}

// The first-win reward is 2000 * (id + 1), so challenge 5 pays 12000 and challenge 99 pays 200000.
// Status 1 and status 2 pay the same; status 0, completed, pays 500 whatever the id.
TEST_F(ChallengeTable, RewardIsTheFirstWinFactorUntilCompletedThenTheReplayCash) {
    struct Case {
        int id, status, reward;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 2000}, {5, 1, 12000}, {6, 2, 14000}, {99, 1, 200000}, {99, 2, 200000},
                                           {0, 0, 500}, {5, 0, 500}, {99, 0, 500}}) {
        gm->careerStatusLocked[size_t(c.id)] = c.status;
        // The id is passed in, so the reward does not depend on which challenge is loaded at the
        // moment.
        EXPECT_EQ(ChallengeReward(*gm, c.id), c.reward) << c.id << " status " << c.status;
    }
}
