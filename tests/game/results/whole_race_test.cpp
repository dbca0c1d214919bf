// Whole races, headless: each one-player mode from the race scene's start, driven with
// automatic acceleration, to its result screen, with what the result credits and stores.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/format.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"
#include "game/world/traffic_manager.h"
#include "game/results/game_over.h"
#include "tests/game/results/result_fixture.h"

using namespace game;

namespace {

// The race cash on Green (no location bonus) from the race's measures.
int RaceCash(const GameManager& gm) {
    const int distance = int(std::ceil(gm.userTravelledDistance * 100));
    const int high = int(std::ceil(gm.totalHighSpeedDuration)) * 15;
    const int opposite = gm.oneWay ? 0 : int(std::ceil(gm.oppositeDirection)) * 15;
    const int overtakes = int(std::ceil(gm.totalOvertakes * 25.0f));
    return distance + high + opposite + overtakes;
}

struct RaceCase {
    const char* name;
    int mode;
    std::function<void(GameManager&)> setup;  // before the race scene
    std::function<void(ResultFixture&)> drive;  // each second of the race
    engine::Ref<engine::SceneObject> GameOver::*stamp;
    int addition;  // the mode's reward on top of the race cash
    float maxSeconds;
    bool traffic = false;
};
// The test log names the case.
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

void ChallengeFrom(GameManager& gm, int id) {
    gm.challengeId = id;
    for (int i = 0; i < 100; ++i) gm.careerStatusLocked[size_t(i)] = i < id ? 0 : i == id ? 1 : 2;
    gm.SetChallengeModeParameters();
}

void Forced(ResultFixture& f) {
    // Endless and free ride end only in a crash; past the first seconds, the race is ended.
    if (f.gm().gameStarted && f.gm().userTravelledDistance > 0.3f) f.gm().gameOver = true;
}

// Steers round the traffic: keeps its lane while it is clear ahead, else moves to the lane
// with the longest clear stretch that has nobody alongside; brakes when boxed in.
float targetLane = 1.75f;
void Autopilot(ResultFixture& f) {
    TrafficManager* traffic = TrafficManager::instance.get();
    if (!traffic || !CarController::instance) return;
    const engine::Vector3 car = CarController::instance->transform().position();
    auto gapAhead = [&](float lane) {
        float gap = 1e9f;
        for (const auto& v : traffic->dynamicVehicle) {
            if (!v) continue;
            const engine::Vector3 p = v->position();
            if (std::fabs(p.x - lane) < 2.4f && p.z > car.z - 9) gap = std::min(gap, p.z - car.z);
        }
        return gap;
    };
    const float lookAhead = 30 + f.gm().userCarSpeed / 3.6f * 2.5f;
    if (gapAhead(targetLane) < lookAhead) {
        float best = targetLane;
        float bestGap = gapAhead(targetLane);
        for (float lane : {-5.25f, -1.75f, 1.75f, 5.25f}) {
            const float gap = gapAhead(lane);
            if (gap > 9 && gap > bestGap + 5) {
                best = lane;
                bestGap = gap;
            }
        }
        targetLane = best;
    }
    const bool boxedIn = gapAhead(targetLane) < 25;
    // Steady at about 130 km/h: fast enough to score, slow enough to change lanes in time.
    f.gm().autoAcceleration = 0;
    f.gm().accelerationButtonPressed = !boxedIn && f.gm().userCarSpeed < 130;
    f.gm().brakeButtonPressed = boxedIn;
    f.gm().leftButtonPressed = car.x > targetLane + 0.3f;
    f.gm().rightButtonPressed = car.x < targetLane - 0.3f;
}

void KeepLeft(ResultFixture& f) { f.gm().leftButtonPressed = f.car_x() > -3.5f; }

const RaceCase kRaces[] = {
    {"TimeTrialRunsOut", TimeTrial, [](GameManager& gm) { gm.timeTrialTimer = 12; }, {}, &GameOver::timeOut_GO, 0, 40},
    {"ChaseRunsOut", Chase, {}, {}, &GameOver::timeOut_GO, 0, 200},
    {"EndlessCrashIntoTraffic", Endless, [](GameManager& gm) { gm.oneWay = true; }, {}, &GameOver::crashed_GO, 0, 300,
     true},
    // With this seed the steering round the traffic makes 9 overtakes, then a crash fails them.
    {"ChallengeOvertakesCrashed", Challenge, [](GameManager& gm) { ChallengeFrom(gm, 2); }, Autopilot,
     &GameOver::challengeFailed_GO, 0, 200, true},
    {"ChallengeMaxComboCrashed", Challenge, [](GameManager& gm) { ChallengeFrom(gm, 12); }, Autopilot,
     &GameOver::challengeFailed_GO, 0, 200, true},
    {"EndlessOneWay", Endless, [](GameManager& gm) { gm.oneWay = true; }, Forced, &GameOver::crashed_GO, 0, 60},
    {"EndlessTwoWay", Endless, [](GameManager& gm) { gm.oneWay = false; }, Forced, &GameOver::crashed_GO, 0, 60},
    {"FreeRide", FreeRide, {}, Forced, &GameOver::crashed_GO, 0, 60},
    {"ChallengeFinishLine", Challenge, [](GameManager& gm) { ChallengeFrom(gm, 3); }, {}, &GameOver::missionCompleted_GO,
     2000 * 4, 200},
    {"ChallengeDistance", Challenge, [](GameManager& gm) { ChallengeFrom(gm, 1); }, {}, &GameOver::missionCompleted_GO,
     2000 * 2, 200},
    {"ChallengeHighSpeed", Challenge, [](GameManager& gm) { ChallengeFrom(gm, 5); }, {}, &GameOver::missionCompleted_GO,
     2000 * 6, 200},
    {"ChallengeCleanDrive", Challenge, [](GameManager& gm) { ChallengeFrom(gm, 6); }, {}, &GameOver::missionCompleted_GO,
     2000 * 7, 200},
    {"ChallengeOppositeLane", Challenge, [](GameManager& gm) { ChallengeFrom(gm, 8); }, KeepLeft,
     &GameOver::missionCompleted_GO, 2000 * 9, 200},
};

class WholeRace : public ::testing::TestWithParam<RaceCase> {};

}  // namespace

TEST_P(WholeRace, FromTheStartToTheResultAndItsCredit) {
    const RaceCase& c = GetParam();
    ResultFixture f;
    targetLane = 1.75f;
    int races = 0;
    f.Enter(c.mode, Green, [&](GameManager& gm) {
        gm.autoAcceleration = 1;
        gm.userCoins = 1000;
        races = gm.totalNumberofRaces;
        if (c.setup) c.setup(gm);
    }, c.traffic);
    const bool opened = f.h.RunUntil(
        [&] {
            if (c.drive) c.drive(f);
            return f.screen().resultOpened;
        },
        c.maxSeconds);
    ASSERT_TRUE(opened) << "no result after " << c.maxSeconds << " s; distance " << f.gm().userTravelledDistance;
    const int raceCash = RaceCash(f.gm());
    const int credited = c.mode == FreeRide ? raceCash : 2 * (raceCash + c.addition);
    EXPECT_TRUE((f.screen().*c.stamp)->activeSelf());
    EXPECT_EQ(f.gm().userCoins, 1000 + credited);
    EXPECT_EQ(f.h.store.GetInt("userCoins", -1), 1000 + credited);
    f.Seconds(6);
    EXPECT_EQ(f.Text(f.screen().total_Text), engine::Format::Grouped(credited));
    EXPECT_EQ(f.gm().totalNumberofRaces, c.mode == FreeRide ? races : races + 1);
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("TDT", -1), f.gm().userTravelledDistance);
    EXPECT_EQ(f.h.store.GetInt("TNOT", -1), f.gm().totalOvertakes);
    EXPECT_EQ(f.xp().userCurrentXpLevelProgress, f.gm().userScore >= 10000 ? 2 : 1);
    EXPECT_EQ(f.h.store.GetInt("UOAS", -1), f.gm().userScore);
    // "The Beginning", reached by every finished race; no distance achievement on so short a run.
    EXPECT_EQ(f.gm().achievementLockStatusArray[0], 1);
    EXPECT_EQ(f.gm().achievementLockStatusArray[27], 0);
    if (c.mode == Challenge) {
        const bool won = c.stamp == &GameOver::missionCompleted_GO;
        EXPECT_EQ(f.gm().careerStatusLocked[size_t(f.gm().challengeId) + 1], won ? 1 : 2);
        EXPECT_EQ(f.h.store.HasKey("CMULI"), won);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, WholeRace, ::testing::ValuesIn(kRaces),
                         [](const auto& info) { return std::string(info.param.name); });
