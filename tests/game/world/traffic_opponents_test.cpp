/*
 * Checks the special opponents that share the traffic arrays with ordinary vehicles: the cars to
 * catch in chase mode and the rivals in career mode. The level goes into the GameManager through
 * the prepare callback, because it decides how many opponents there are, how fast they are and
 * where they start. Later tests place opponents by hand and call the manager's update methods
 * directly, so that catches, ranking and finishing can be checked without driving a whole race. In
 * career mode the player is ranked together with the rivals, under the number that follows theirs.
 */
#include <gtest/gtest.h>

#include "game/world/race_world.h"

using namespace game;

namespace {

RaceWorld::Setup ChaseLevel(int level) {
    return {.mode = Chase, .prepare = [level](GameManager& gm) { gm.chaseModeLevelNumber = level; }};
}

RaceWorld::Setup CareerLevel(int level, int car = 0) {
    return {.mode = CareerRace, .prepare = [level, car](GameManager& gm) {
                gm.careerRaceModeLevelNumber = level;
                gm.userLastSelectedCar = car;
            }};
}

}  // namespace

TEST(ChaseTargets, CountAndSpeedsByLevel) {
    struct Case { int level, targets, lowest, highest; };
    // The speed range starts at 30 plus the level and is 19 wide, so level 4 gives 34 to 53. It
    // stops growing at level 25, which is why level 40 expects the same 55 to 74.
    const Case cases[] = {{1, 2, 31, 50}, {3, 2, 33, 52}, {4, 3, 34, 53}, {6, 3, 36, 55}, {7, 4, 37, 56}, {25, 4, 55, 74}, {40, 4, 55, 74}};
    for (const Case& c : cases) {
        RaceWorld w(ChaseLevel(c.level));
        w.Drive(0.1f);
        EXPECT_EQ(RaceWorld::GM().numberOfChaseTargets, c.targets) << c.level;
        EXPECT_EQ(RaceWorld::GM().numberOfSuccessfulChases, 0);
        TrafficManager& t = RaceWorld::Traffic();
        // There are four chase cars at every level. The number of targets only says how many
        // catches are asked for.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t.dynamicVehicleType[size_t(i)], TrafficManager::VehicleType::ChaseCar);
            EXPECT_GE(t.maxAcceleration[size_t(i)], c.lowest) << c.level;
            EXPECT_LE(t.maxAcceleration[size_t(i)], c.highest) << c.level;
        }
        // The target is the chase car that starts furthest ahead.
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(t.dynamicVehicle[size_t(i)]->position().z, t.dynamicVehicle[size_t(t.targetIndex)]->position().z);
    }
}

TEST(ChaseTargets, PassingTheTargetCountsACatchAndPicksTheFarthestChaseCarAhead) {
    RaceWorld w(ChaseLevel(1));
    w.Drive(0.6f);
    TrafficManager& t = RaceWorld::Traffic();
    GameManager& gm = RaceWorld::GM();
    const float cz = w.camera->position().z;
    const int first = t.targetIndex;
    const int other = first == 0 ? 1 : 0;
    w.Arrange({{first, 2, cz + 1, 40, 40}, {other, 1, cz + 200, 40, 40}, {(first + 2) % 4, 3, cz + 100, 40, 40}});
    t.targetIndex = first;
    t.SetAndUpdateTargetForChase(first);
    EXPECT_EQ(gm.numberOfSuccessfulChases, 1);
    EXPECT_EQ(t.targetIndex, other);
    EXPECT_GE(t.maxAcceleration[size_t(other)], 31);
    // A top speed of 36, for example, gives a factor of 36 / 6 + 6 = 12. It has to be derived
    // again whenever a new target gets a new speed.
    EXPECT_FLOAT_EQ(t.accelerationFactor[size_t(other)], t.maxAcceleration[size_t(other)] / 6 + 6);
    // Right after a catch the shared position is still the front of the caught car, not that of
    // the new target.
    EXPECT_EQ(gm.targetTrafficPosition.z, t.dynamicVehicleFrontLimit[size_t(first)]->position().z);
}

TEST(CareerRivals, RivalsAndBossesByLevel) {
    struct Case { int level, rivals; bool boss; float km; };
    // The last two entries lie outside the levels 0 to 49. They behave like the nearest valid one:
    // 60 has the five bosses of level 49 and -3 the single rival of level 0.
    const Case cases[] = {{0, 1, false, 2}, {5, 2, false, 3}, {9, 1, true, 3},  {19, 2, true, 3},  {25, 4, false, 4},
                          {39, 4, true, 5}, {45, 2, true, 5},  {49, 5, true, 5}, {60, 5, true, 5}, {-3, 1, false, 2}};
    for (const Case& c : cases) {
        RaceWorld w(CareerLevel(c.level));
        w.Drive(0.1f);
        GameManager& gm = RaceWorld::GM();
        EXPECT_EQ(gm.careerRaceModeNumberOfOpponents, c.rivals) << c.level;
        EXPECT_EQ(gm.careerBossLevel, c.boss) << c.level;
        if (c.boss) {
            EXPECT_EQ(gm.careerRaceModenumberOfBosses, c.rivals) << c.level;
        }
        if (c.level >= 0 && c.level <= 49) {
            EXPECT_EQ(gm.careerRaceModeDistance, c.km) << c.level;
        }
        // The ranking is ordered by position on the road, so a sorted copy is used to check only
        // who takes part. With two rivals it must hold 0, 1 and 2, where 2 is the player.
        std::vector<int> racers = gm.careerRacePlayersRankIndex;
        std::sort(racers.begin(), racers.end());
        std::vector<int> expected(size_t(c.rivals) + 1);
        for (size_t r = 0; r < expected.size(); ++r) expected[r] = int(r);
        EXPECT_EQ(racers, expected) << c.level;
        engine::SceneObject* line = engine::SceneObject::Find("FinishLineQuad");
        ASSERT_NE(line, nullptr);
        // The distance is kept in kilometres and the road in metres, so a race of 2 puts the line
        // at z = 2000.
        EXPECT_FLOAT_EQ(line->transform().position().z, gm.careerRaceModeDistance * 1000);
    }
}

TEST(CareerRivals, StartPlacesDependOnThePlayersCar) {
    // Level 15: three rivals, recommended car 3.
    for (int car : {5, 2}) {
        RaceWorld w(CareerLevel(15, car));
        w.Drive(0.1f);
        TrafficManager& t = RaceWorld::Traffic();
        const float first = t.dynamicVehicle[0]->position().z;
        // A car above the recommended one has to chase a field that starts at 20 plus a step. With
        // a weaker car the field starts from -60, so the first rival stands between -48 and -43.
        if (car > 3) {
            EXPECT_GE(first, 32);
            EXPECT_LE(first, 37);
        } else {
            EXPECT_GE(first, -60 + 12);
            EXPECT_LE(first, -60 + 17);
        }
        // Each rival starts one random step of 12 to 17 in front of the one before it, so the
        // rivals never overlap at the start.
        for (int i = 1; i < 3; ++i) {
            const float step = t.dynamicVehicle[size_t(i)]->position().z - t.dynamicVehicle[size_t(i - 1)]->position().z;
            EXPECT_GE(step, 12) << car;
            EXPECT_LE(step, 17) << car;
        }
    }
}

TEST(CareerRivals, PlayerFinishingThirdOfFourEndsTheRaceAndTheLastGetsAnEstimate) {
    RaceWorld w(CareerLevel(15));
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    GameManager& gm = RaceWorld::GM();
    ASSERT_EQ(gm.careerRaceModeNumberOfOpponents, 3);
    const float line = gm.careerRaceModeDistance * 1000;
    gm.gameStarted = true;
    // Moving the start 100 s into the past gives the player a finishing time of about 100 without
    // driving.
    gm.gameStartedTime = engine::Time::time() - 100;
    // Finishing is judged by a car's front, but only its centre can be placed. The offset between
    // the two is taken off, so that the front ends up exactly at z.
    auto putFront = [&](int rival, float z) {
        const float offset = t.dynamicVehicleFrontLimit[size_t(rival)]->position().z - t.dynamicVehicle[size_t(rival)]->position().z;
        engine::Vector3 p = t.dynamicVehicle[size_t(rival)]->position();
        t.dynamicVehicle[size_t(rival)]->SetPosition({p.x, p.y, z - offset});
    };
    putFront(0, line - 5);
    putFront(1, line - 10);
    putFront(2, line / 2);
    gm.userCarFrontLimitPosition.z = line - 50;
    // The argument is a place in the ranking, not a vehicle number, so four calls are needed to
    // cover three rivals and the player.
    for (int s = 0; s <= 3; ++s) t.UpdateCareerRaceModeVehicles(s);
    t.PlayersPositionSorting();
    // The player, number 3, is 50 before the line and so ahead of rival 2, who is only halfway.
    EXPECT_EQ(gm.careerRacePlayersRankIndex, (std::vector<int>{0, 1, 3, 2}));
    putFront(0, line + 20);
    putFront(1, line + 10);
    for (int s = 0; s <= 3; ++s) t.UpdateCareerRaceModeVehicles(s);
    EXPECT_FALSE(gm.gameOver);
    EXPECT_TRUE(gm.playersCompletedTheRace[0] && gm.playersCompletedTheRace[1]);
    gm.userCarFrontLimitPosition.z = line + 1;
    // Stops as soon as the race ends, so no further place is updated after the results are fixed.
    for (int s = 0; s <= 3 && !gm.gameOver; ++s) t.UpdateCareerRaceModeVehicles(s);
    ASSERT_TRUE(gm.gameOver);
    EXPECT_TRUE(gm.careerRaceModeGameOver);
    EXPECT_EQ(gm.careerRacePlayersRankIndex, (std::vector<int>{0, 1, 3, 2}));
    const float playerTime = t.userTimeToCompleteTheRace;
    EXPECT_NEAR(playerTime, 100, 0.1f);
    // These lists are indexed by finishing place. Entry 3 therefore belongs to rival 2, who came
    // last, and not to the player, whose vehicle number is 3.
    EXPECT_TRUE(gm.playersCompletedTheRace[3]);
    // The rival halfway down the road: the player's average speed for the other half.
    EXPECT_NEAR(gm.playersCompletedTheRaceTime[3], playerTime + (line - line / 2) / (line / playerTime), 0.01f);
}

TEST(CareerRivals, ARivalFarAheadIsHeldBackWhileThePlayersCarIsSlow) {
    RaceWorld w(CareerLevel(15));
    w.Drive(0.1f);
    TrafficManager& t = RaceWorld::Traffic();
    GameManager& gm = RaceWorld::GM();
    gm.userCarMaxAcceleration = 50;
    const float full = t.careerRaceModeCarsMaxAccel[0];
    const auto& rank = gm.careerRacePlayersRankIndex;
    // The update takes a place in the ranking, so the current place of vehicle 0 has to be looked
    // up first.
    const int position = int(std::find(rank.begin(), rank.end(), 0) - rank.begin());
    // Distance is written by hand and the method called at once, before a frame can replace it.
    t.dynamicVehicleDistanceFromCamera[0] = 301;
    t.UpdateCareerRaceModeVehicles(position);
    EXPECT_FLOAT_EQ(t.maxAcceleration[0], full * 0.6f);
    t.dynamicVehicleDistanceFromCamera[0] = 100;
    t.UpdateCareerRaceModeVehicles(position);
    // The reduction is worked out from the stored full speed, not from the current one. With a
    // full speed of 40 it would drop to 24 and return to 40, however often the update runs.
    EXPECT_FLOAT_EQ(t.maxAcceleration[0], full);
}
