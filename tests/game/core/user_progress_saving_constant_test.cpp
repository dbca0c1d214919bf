/*
 * Checks the record that lets an interrupted run be resumed. Capture copies the run out of
 * GameManager, ToJson writes it as text, and Parse gives the record back, or nothing when the text
 * is broken or the run may not be resumed. The tests follow that round trip, then probe the
 * rounding of the durations and the limits on location, mode and distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "game/core/game_manager.h"
#include "game/core/user_progress_saving_constant.h"

using namespace game;

// Only exact ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.49 and 2.51 round
// to the nearest. The halves are exact in a float, so equality is fair here.
TEST(InterruptedRunRecord, DurationsRoundHalfToEven) {
    struct Case { float in, out; };
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{0.5f, 0}, Case{1.5f, 2}, Case{2.49f, 2}, Case{2.51f, 3},
                   Case{7, 7}, Case{-2.5f, -2}})
        EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
}

TEST(InterruptedRunRecord, CapturesTheRunAndWritesMembersInOrder) {
    engine::EngineRuntime rt;
    auto& gm = engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
    gm.userScore = 1200;
    gm.userTravelledDistance = 3.25f;
    // The two durations are ties on purpose: 2.5 becomes 2 and 3.5 becomes 4, where rounding
    // halves up would give 3 and 4.
    gm.totalHighSpeedDuration = 2.5f;
    gm.oppositeDirection = 3.5f;
    gm.totalOvertakes = 14;
    gm.oneWay = true;
    gm.userLastSelectedLocation = City;
    gm.userLastSelectedGameMode = Endless;
    gm.currentSurvivalTime = 61.5f;
    const UserProgressSavingConstant r = UserProgressSavingConstant::Capture(gm);
    // Compared as text, so the order of the members and the way numbers are written count too. A
    // one-way run is written as 0.
    EXPECT_EQ(r.ToJson(),
              R"({"userScore":1200,"userTravelledDistance":3.25,"totalHighSpeedDuration":2,"oppositeDirection":4,)"
              R"("totalOvertakes":14,"oneWay":0,"location":1,"gameMode":1,"currentSurvivalTime":61.5})");
    // Equality holds although the text carries rounded durations, so the captured record must
    // already be rounded.
    EXPECT_EQ(UserProgressSavingConstant::Parse(r.ToJson()), r);
    gm.oneWay = false;
    EXPECT_EQ(UserProgressSavingConstant::Capture(gm).oneWay, TwoWay);
}

TEST(InterruptedRunRecord, RecordsThatCannotBeResumedAreDiscarded) {
    // Locations 5 and -1 lie just outside the range; 4, accepted below, is its upper end.
    for (const char* text : {R"({"location":5,"gameMode":1})", R"({"location":-1,"gameMode":1})",
                             R"({"location":0,"gameMode":7})", "null", "", "{broken"})
        EXPECT_FALSE(UserProgressSavingConstant::Parse(text)) << text;
    // A score of the wrong type does not discard the record; an unusable location or mode does.
    EXPECT_TRUE(UserProgressSavingConstant::Parse(R"({"location":4,"gameMode":1,"userScore":"x"})"));
}

TEST(InterruptedRunRecord, OnlyEndlessRunsWithinTheRacesBoundsAreKept) {
    UserProgressSavingConstant run;
    run.gameMode = Endless;
    run.userScore = 1000000000;
    run.userTravelledDistance = 1000;
    run.currentSurvivalTime = 100000;
    run.totalHighSpeedDuration = 100000;
    run.oppositeDirection = 0;
    run.oneWay = TwoWay;
    run.location = Snow;
    // The score, distance, time and high-speed values sit on their upper limits, so those limits
    // must be inclusive.
    EXPECT_EQ(UserProgressSavingConstant::Parse(run.ToJson()), run) << "the edges of the bounds";
    // The run is otherwise the valid one from above, so the mode alone causes the refusal.
    for (int mode : {Challenge, Chase, TimeTrial, FreeRide, CareerRace, Multiplayer}) {
        UserProgressSavingConstant other = run;
        other.gameMode = mode;
        EXPECT_FALSE(UserProgressSavingConstant::Parse(other.ToJson())) << "mode " << mode;
    }
    const float inf = std::numeric_limits<float>::infinity();
    // Asks WithinRunBounds directly, since JSON has no number for infinity or NaN. NaN fails every
    // ordered comparison, so a check written as "reject if below or above" would let it through.
    for (float distance : {-0.001f, 1000.5f, 1e7f, 3e38f, inf, std::nanf("")}) {
        UserProgressSavingConstant far = run;
        far.userTravelledDistance = distance;
        EXPECT_FALSE(far.WithinRunBounds()) << distance;
    }
}
