/*
 * Checks what a race earns: cash, score, combos, high scores, achievements and the counters of a
 * resumed run. The tests write counters or a speed straight into GameManager and CarController,
 * then either call the one method under test or run frames and let the car do the work. A speed
 * put into acceleration becomes the shown userCarSpeed in UpdateHUD, while one written to
 * userCarSpeed holds until the next such update. Each row of a table boots its own game, so
 * nothing carries over between rows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/prefs/prefs.h"
#include "race_fixture.h"

using namespace game;

namespace {

// A car speed in m/s that shows exactly `kmh` (the shown speed is rounded up).
float ShowingKmh(int kmh) { return (float(kmh) - 0.5f) / 3.6f; }

// Passes a vehicle close beside the car, behind the overtake box, at a speed above the mark.
void Pass(RaceFixture& race, float dx = 2, const char* tag = "Untagged") {
    race.gm().userCarSpeed = 150;
    // Looked up on every call because the box moves along with the car; one unit less in z is then
    // behind it however long the race has run.
    const float boxZ = engine::SceneObject::Find("OverTakeMonitor")->transform().position().z;
    race.car().CrossedUserCar(race.carTransform().position().x + dx, boxZ - 1, tag);
}

}  // namespace

TEST(RaceCash, WorkedExamplesAndLocationBonus) {
    struct Case {
        const char* name;
        int mode, location;
        bool oneWay;
        float km, highSpeedSeconds, oppositeSeconds;
        int overtakes;
        // Each part is expected with its own bonus and rounding already applied, and the total is
        // their plain sum: 258 + 214 + 0 + 192 = 664 in the first row.
        int distance, highSpeed, opposite, overtakesCash, total;
    };
    // The City row by hand: 2.345 km is 234.5, rounded up to 235, and a tenth more is 258.5, paid
    // as 258. 12.2 s round up to 13, times 15 is 195, paid as 214. 7 passes times 25 are 175, paid
    // as 192. In the Snow row 100.1 becomes 101, and half again is 151.5, paid as 151. So the base
    // is rounded up and the fraction is dropped after the bonus.
    const Case cases[] = {
        {"City endless one-way", GameModeId::Endless, LocationId::City, true, 2.345f, 12.2f, 0, 7, 258, 214, 0, 192, 664},
        {"Snow: half again", GameModeId::Endless, LocationId::Snow, true, 1.001f, 0, 0, 0, 151, 0, 0, 0, 151},
        {"Green: no bonus", GameModeId::Endless, LocationId::Green, false, 1, 1, 2, 1, 100, 15, 30, 25, 170},
        {"MountainNight: 30 %", GameModeId::FreeRide, LocationId::MountainNight, false, 1, 0, 1, 0, 130, 0, 19, 0, 149},
        {"challenge: no bonus anywhere", GameModeId::Challenge, LocationId::Snow, true, 1, 1, 0, 1, 100, 15, 0, 25, 140},
        {"one-way opposite time pays nothing", GameModeId::Endless, LocationId::Green, true, 0, 0, 9, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) {
            gm.userLastSelectedGameMode = c.mode;
            gm.oneWay = c.oneWay;
        }, c.location);
        GameManager& gm = race.gm();
        // The counters are written after entering, and no frame runs before the cash is worked
        // out, so driving adds nothing to them.
        gm.userTravelledDistance = c.km;
        gm.totalHighSpeedDuration = c.highSpeedSeconds;
        gm.oppositeDirection = c.oppositeSeconds;
        gm.totalOvertakes = c.overtakes;
        race.car().CalculateEarnedCash();
        EXPECT_EQ(gm.totalDistanceCash, c.distance) << c.name;
        EXPECT_EQ(gm.highSpeedSecondsCash, c.highSpeed) << c.name;
        EXPECT_EQ(gm.oppositeDirectionSecondsCash, c.opposite) << c.name;
        EXPECT_EQ(gm.totalOvertakesCash, c.overtakesCash) << c.name;
        EXPECT_EQ(gm.totalCashEarnedInThisRace, c.total) << c.name;
    }
}

TEST(Score, SpeedBandsPerSecond) {
    struct Case {
        int kmh;
        float pointsPerSecond;
    };
    // The speeds stand in pairs around each band edge, and the edge itself belongs to the lower
    // band: 120 still earns 10 a second and 121 earns 20.
    const Case cases[] = {{60, 0}, {61, 10}, {120, 10}, {121, 20}, {180, 20}, {181, 50}, {240, 50}, {241, 100}, {400, 100}};
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [](GameManager& gm) { gm.HIGH_SPEED_MARK = 1000; });
        race.gm().HIGH_SPEED_MARK = 1000;  // keep the opposite-lane points out of it
        CarController& car = race.car();
        // The points are measured as a difference, so whatever the score was after entering does
        // not matter.
        const float before = car.localScore;
        for (int i = 0; i < 60; ++i) {
            // For 61 km/h this is 60.5 / 3.6, about 16.81 m/s, which shows as 60.5 rounded up to
            // 61. Staying half a unit below the whole number keeps float error from tipping it
            // over to the next one.
            car.acceleration = ShowingKmh(c.kmh);
            // Called directly with no frame in between, so each call adds one dt of points: 60
            // calls at 121 km/h give 20 * 60 * dt, which is 20 points.
            car.UpdateHUD();
        }
        EXPECT_EQ(race.gm().userCarSpeed, c.kmh);
        EXPECT_NEAR(car.localScore - before, c.pointsPerSecond * 60 * race.h.dt, 1e-2f) << c.kmh << " km/h";
    }
}

TEST(Overtakes, TheRuleIsStrictAtTheMarkAndTheDistance) {
    struct Case {
        const char* name;
        float dx;
        int shownSpeed;
        bool counts;
    };
    // Equality is refused on both limits: 100 and 3.5 fail where 101 and 3.49 pass. The left side
    // is judged by the size of the offset, so -3.5 fails as well.
    const Case cases[] = {
        {"exactly 100 km/h", 1, 100, false}, {"101 km/h", 1, 101, true},
        {"exactly 3.5 m aside", 3.5f, 150, false}, {"just inside 3.5 m", 3.49f, 150, true},
        {"exactly 3.5 m on the left", -3.5f, 150, false},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Endless; });
        race.Seconds(0.5f);
        race.gm().userCarSpeed = c.shownSpeed;
        const float boxZ = engine::SceneObject::Find("OverTakeMonitor")->transform().position().z;
        race.car().CrossedUserCar(race.carTransform().position().x + c.dx, boxZ - 1, "Untagged");
        EXPECT_EQ(race.gm().totalOvertakes, c.counts ? 1 : 0) << c.name;
    }
}

TEST(Overtakes, DoublePassAddsTwentyFiveHundredAndItsComboBonus) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Endless; });
    race.Seconds(0.5f);
    CarController& car = race.car();
    Pass(race);
    const float afterFirst = car.localScore;
    // The first pass of a combo brings its bonus of 100 and nothing else.
    EXPECT_FLOAT_EQ(afterFirst, 100);
    race.Frames(3);  // 0.05 s
    Pass(race, -2);
    // 2500 is for the double pass and 200 is the bonus for a combo of 2, so this second pass is
    // worth 2700.
    EXPECT_FLOAT_EQ(car.localScore - afterFirst, 2500 + 200);
    EXPECT_TRUE(car.runTimeEventHappened);
    EXPECT_EQ(car.runtimeEventType, 0);
    EXPECT_EQ(car.challengeMaxCombo, 2);
}

TEST(Overtakes, ComboBonusClimbsToTheCarsCapAndANewComboStartsAtOneHundred) {
    struct Case {
        int car;
        int cap;
    };
    for (const Case& c : {Case{0, 1000}, Case{11, 2100}, Case{14, 2200}}) {
        RaceFixture race;
        race.Enter(c.car, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Endless; });
        race.Seconds(0.5f);
        EXPECT_EQ(race.gm().maxComboCap, float(c.cap)) << c.car;
        // Two passes more than it takes to reach the cap. Car 0 reaches 1000 on pass 10, and
        // passes 11 and 12 have to stay there and not rise to 1100 and 1200.
        const int passes = c.cap / 100 + 2;
        for (int i = 1; i <= passes; ++i) {
            Pass(race);
            EXPECT_EQ(race.car().overTakeComboBonus, std::min(i * 100, c.cap)) << "car " << c.car << " pass " << i;
            // Half a second is well inside the three a combo lasts, so the count keeps climbing.
            race.Seconds(0.5f);
        }
        // Together with the last half second of the loop this makes 3.5 s without a pass, enough
        // to break the combo.
        race.Seconds(3);
        Pass(race);
        EXPECT_EQ(race.gm().overtakeCombos, 1);
        EXPECT_EQ(race.car().overTakeComboBonus, 100) << c.car;
    }
}

TEST(HighSpeed, OpenRunIsAddedOnceAtTheEnd) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.autoAcceleration = AccelerationMode::Manual; });
    race.Seconds(0.5f);
    for (int i = 0; i < 120; ++i) {  // 2 s above the mark
        // 40 m/s shows as 144 km/h. It is set before every frame so that the run stays above the
        // mark without a break.
        race.car().acceleration = 40;
        race.Frames(1);
    }
    EXPECT_TRUE(race.gm().canCheckHighSpeedDuration);
    // The run is still open here, so its length has to be read before the race ends.
    const float open = race.car().highSpeedDriveDuration;
    EXPECT_NEAR(open, 2, 0.05f);
    race.gm().gameOver = true;
    // The race ending and the speed falling below the mark are both reasons to close the run. If
    // each of them added it, the total would be about 4 s and not 2; three frames give a second
    // addition time to show.
    race.car().acceleration = 5;  // the end leaves the car below the mark
    race.Frames(3);
    EXPECT_NEAR(race.gm().totalHighSpeedDuration, open, 0.02f);
}

TEST(HighSpeed, OppositeLaneScoresOnlyOnTwoWayRoadsButCountsOnBoth) {
    for (bool oneWay : {true, false}) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) {
            gm.oneWay = oneWay;
            gm.autoAcceleration = AccelerationMode::Manual;
        });
        race.Seconds(0.5f);
        CarController& car = race.car();
        const float before = car.localScore;
        for (int i = 0; i < 60; ++i) {
            car.acceleration = ShowingKmh(110);
            engine::Vector3 p = race.carTransform().position();
            // Put back to the left half before every frame, with height and progress left as they
            // are.
            race.carTransform().SetPosition({-1.75f, p.y, p.z});
            race.Frames(1);
        }
        EXPECT_TRUE(race.gm().canCheckOppositeLaneHighSpeedDuration);
        // 10 per second from the speed band, 100 more in the opposite lane of a two-way road.
        EXPECT_NEAR(car.localScore - before, (oneWay ? 10 : 110) * 60 * race.h.dt, 2) << oneWay;
        car.acceleration = ShowingKmh(90);
        // The seconds of the run are added to the totals when it closes, so this one frame at 90
        // km/h has to come before the totals are read.
        race.Frames(1);
        EXPECT_FALSE(race.gm().canCheckOppositeLaneHighSpeedDuration);
        // About 1 s for the 60 frames on both kinds of road. The time is counted even on a one-way
        // road, where it earns no extra points.
        EXPECT_NEAR(race.gm().oppositeDirection, 1, 0.05f) << oneWay;
        EXPECT_NEAR(race.gm().totalHighSpeedDuration, 1, 0.05f) << oneWay;
    }
}

TEST(HighScore, FirstRunStoresEvenZeroAndOnlyABetterScoreCounts) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Endless; }, LocationId::City);
    GameManager& gm = race.gm();
    CarController& car = race.car();
    gm.userScore = 0;
    car.CheckForHighScore();
    EXPECT_TRUE(gm.isFirstRace);
    EXPECT_FALSE(gm.isHighScore);
    // The default of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(engine::Prefs::Get().GetInt("LIOWHS1", -1), 0);

    // Cleared by hand so that the next check shows the method leaves it alone once a score exists.
    gm.isFirstRace = false;
    gm.newHighScoreOneWayForEndless[LocationId::City] = 500;
    gm.userScore = 500;
    car.CheckForHighScore();
    EXPECT_FALSE(gm.isFirstRace);
    EXPECT_FALSE(gm.isHighScore) << "an equal score is no record";

    // Compared with the value before the call, so the test does not depend on how many records
    // were counted earlier.
    const int count = gm.highScoreCount;
    gm.userScore = 501;
    car.CheckForHighScore();
    EXPECT_TRUE(gm.isHighScore);
    EXPECT_EQ(gm.highScoreCount, count + 1);
    // A new record goes both into the list in memory and into the prefs, under the same key the
    // first run used.
    EXPECT_EQ(gm.newHighScoreOneWayForEndless[LocationId::City], 501);
    EXPECT_EQ(engine::Prefs::Get().GetInt("LIOWHS1", -1), 501);
}

TEST(HighScore, ChallengeScoresAreStoredAsOneList) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) {
        gm.userLastSelectedGameMode = GameModeId::Challenge;
        gm.challengeId = 2;
    });
    race.gm().userScore = 77;
    race.car().CheckForHighScore();
    const std::string stored = engine::Prefs::Get().GetString("CMHS");
    // Challenge 2 is the third entry, counted from 0, and the two before it hold 0. The rest of
    // the list follows, so just the first seven characters are compared.
    EXPECT_EQ(stored.substr(0, 7), "0|0|77|");
    EXPECT_TRUE(race.gm().isFirstRace);
}

TEST(Achievements, UnlockedWhileDriving) {
    struct Case {
        const char* name;
        int slot;
        int mode;
        bool oneWay;
        std::function<void(RaceFixture&)> act;
    };
    const Case cases[] = {
        {"50 overtakes", 5, GameModeId::Endless, true, [](RaceFixture& r) { r.gm().totalOvertakes = 50; }},
        {"100000 in endless", 8, GameModeId::Endless, true, [](RaceFixture& r) { r.car().localScore = 100000; }},
        {"100000 on a two-way road", 10, GameModeId::FreeRide, false, [](RaceFixture& r) { r.car().localScore = 100000; }},
        {"20 trucks", 14, GameModeId::Endless, true, [](RaceFixture& r) { r.gm().trafficVechicleTruckCount = 20; }},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) {
            gm.userLastSelectedGameMode = c.mode;
            gm.oneWay = c.oneWay;
        });
        race.Seconds(0.2f);
        // Has to be locked beforehand, otherwise the check after the two frames would pass without
        // anything having been unlocked.
        EXPECT_EQ(race.gm().achievementLockStatusArray[size_t(c.slot)], 0) << c.name;
        c.act(race);
        // Nothing is called by hand here: the car's own updates have to notice the value. The
        // values written sit exactly on the threshold, so reaching it is enough.
        race.Frames(2);
        EXPECT_EQ(race.gm().achievementLockStatusArray[size_t(c.slot)], 1) << c.name;
        const std::vector<int>& list = race.gm().achievementsForCashList;
        // Unlocking also puts the slot on the list of achievements that pay cash.
        EXPECT_NE(std::find(list.begin(), list.end(), c.slot), list.end()) << c.name;
    }
}

TEST(InterruptedRun, AValidRecordResumesItsCountersAndAMalformedOneNothing) {
    struct Case {
        const char* name;
        const char* record;
        float score;
        int overtakes;
    };
    const Case cases[] = {
        {"valid",
         R"({"userScore":1234,"userTravelledDistance":2.5,"totalHighSpeedDuration":12,"oppositeDirection":3,)"
         R"("totalOvertakes":9,"oneWay":1,"location":0,"gameMode":1,"currentSurvivalTime":61.5})",
         1234, 9},
        {"not JSON", "{userScore:", 0, 0},
        {"cut short", R"({"userScore":1234,"totalOvertakes":9)", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) {
            gm.userLastSelectedGameMode = GameModeId::Endless;
            gm.oneWay = false;
            // The flag and the record have to be there before the scene is built, because the car
            // takes them over as it starts.
            gm.userHadPreviousDiscontinuedGame = true;
            gm.playerUnFinishedProgressString = c.record;
        });
        EXPECT_FLOAT_EQ(race.car().localScore, c.score) << c.name;
        EXPECT_EQ(race.gm().totalOvertakes, c.overtakes) << c.name;
        if (c.score > 0) {
            EXPECT_FLOAT_EQ(race.car().totalHighSpeedDriveDuration, 12) << c.name;
            // The record's oppositeDirection continues in the car's own running total, as
            // totalHighSpeedDuration does in the line above.
            EXPECT_FLOAT_EQ(race.car().totalHighSpeedOppositeDriveDuration, 3) << c.name;
            // The resumed time, and the one frame the result screen has counted since.
            EXPECT_NEAR(race.gm().currentSurvivalTime, 61.5f + race.h.dt, 1e-3f) << c.name;
        }
    }
}

TEST(Overtakes, InAChallengePassesAddSecondsToTheClock) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) {
        gm.userLastSelectedGameMode = GameModeId::Challenge;
        gm.challengeId = -1;  // no table row: the clock set here stays
        gm.typeOfChallenge = ChallengeTypes::Empty;
        gm.challengeModeTimer = 30;
    });
    race.Seconds(0.5f);  // the countdown still runs, so the clock stands
    Pass(race);
    // A single pass is worth a tenth of a second: 30 becomes 30.1.
    EXPECT_NEAR(race.gm().challengeModeTimer, 30.1f, 1e-4f);
    // Three frames are 0.05 s, close enough together for the next pass to count as a double.
    race.Frames(3);
    Pass(race, -2);  // a double pass: 0.3 s more, plus its own 0.1 s
    EXPECT_NEAR(race.gm().challengeModeTimer, 30.5f, 1e-4f);
}
