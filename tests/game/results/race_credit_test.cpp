// The race's cash credit per mode and outcome: made and stored the moment the result opens,
// then shown by the tally. Every mode but free ride is credited twice (the 2x badge).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/format.h"
#include "game/core/game_manager.h"
#include "game/results/game_over.h"
#include "tests/game/results/result_fixture.h"

using namespace game;

namespace {

struct CreditCase {
    const char* name;
    int mode;
    int location;
    std::function<void(GameManager&)> before;  // the state the finished race leaves
    void (GameOver::*entry)();
    int raceCash;
    int credited;         // added to the player's cash
    const char* mission;  // the mission line's value ("" when the entry shows none)
};
// The test log names the case.
void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

void ChaseWon(GameManager& gm, int level) {
    gm.chaseModeLevelNumber = level;
    gm.chaseCompleted = true;
    gm.numberOfChaseTargets = 2;
    gm.numberOfSuccessfulChases = 2;
}

void ChallengeAt(GameManager& gm, int id, int status) {
    gm.challengeId = id;
    gm.careerStatusLocked[size_t(id)] = status;
}

const CreditCase kCases[] = {
    // City endless of 2.345 km, 12.2 s above the mark and 7 overtakes: 258 + 214 + 0 + 192 = 664.
    {"EndlessCityTwice", Endless, City, {}, &GameOver::Crashed, 664, 1328, ""},
    {"TimeTrialTwice", TimeTrial, Green, {}, &GameOver::TimeOut, 500, 1000, "-"},
    {"FreeRideOnce", FreeRide, City, {}, &GameOver::Crashed, 664, 664, ""},
    {"ChaseWonAddsTheLevelReward", Chase, Green, [](GameManager& gm) { ChaseWon(gm, 3); }, &GameOver::SuccessfullyChased,
     400, 2 * (400 + 3000), "3000"},
    {"ChaseWonAtLevel26IsCapped", Chase, Green, [](GameManager& gm) { ChaseWon(gm, 26); },
     &GameOver::SuccessfullyChased, 400, 2 * (400 + 25000), "25000"},
    {"ChaseReplayAddsNothing", Chase, Green,
     [](GameManager& gm) {
         ChaseWon(gm, 4);
         gm.chaseModeReplayRace = true;
     },
     &GameOver::SuccessfullyChased, 400, 800, "100"},
    {"ChaseFailedAddsNothing", Chase, Green, [](GameManager& gm) { gm.chaseFailed = true; }, &GameOver::MissionFailed,
     400, 800, "-"},
    {"ChallengeFirstWin", Challenge, Green, [](GameManager& gm) { ChallengeAt(gm, 4, 1); }, &GameOver::MissionCompleted,
     300, 2 * (300 + 2000 * 5), "10000"},
    {"ChallengeReplay", Challenge, Green, [](GameManager& gm) { ChallengeAt(gm, 4, 0); }, &GameOver::MissionCompleted,
     300, 2 * (300 + 500), "500"},
    {"ChallengeFailed", Challenge, Green,
     [](GameManager& gm) {
         ChallengeAt(gm, 4, 1);
         gm.challengeFailed = true;
     },
     &GameOver::MissionFailed, 300, 600, "-"},
};

class RaceCredit : public ::testing::TestWithParam<CreditCase> {};

}  // namespace

TEST_P(RaceCredit, IsStoredWhenTheResultOpensAndShownByTheTally) {
    const CreditCase& c = GetParam();
    ResultFixture f;
    f.Enter(c.mode, c.location);
    f.gm().userCoins = 5000;
    f.Race(2.345f, 12.2f, 7, c.raceCash);
    if (c.before) c.before(f.gm());

    (f.screen().*c.entry)();
    // Stored before a single tally frame has run.
    EXPECT_EQ(f.gm().userCoins, 5000 + c.credited);
    EXPECT_EQ(f.h.store.GetInt("userCoins", -1), 5000 + c.credited);
    EXPECT_EQ(f.h.store.GetInt("HUSP", -1), 1);

    f.Seconds(5);
    EXPECT_EQ(f.Text(f.screen().total_Text), engine::Format::Grouped(c.credited));
    EXPECT_EQ(f.Text(f.screen().playerCash_Text), engine::Format::Grouped(5000 + c.credited));
    if (*c.mission) {
        EXPECT_EQ(f.Text(f.screen().missionValue_Text), c.mission);
    }
    // Shown and stored once: the tally adds nothing on top.
    EXPECT_EQ(f.h.store.GetInt("userCoins", -1), 5000 + c.credited);
    EXPECT_FALSE(f.gm().challengeFailed);
}

INSTANTIATE_TEST_SUITE_P(EveryOutcome, RaceCredit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RaceCredit, ASecondEntryCreditsNothingMore) {
    ResultFixture f;
    f.Enter(Endless, Green);
    f.gm().userCoins = 0;
    f.Race(1, 0, 0, 100);
    f.screen().Crashed();
    f.screen().Crashed();
    f.screen().TimeOut();
    EXPECT_EQ(f.h.store.GetInt("userCoins", -1), 200);
}

TEST(RaceCredit, ChaseWinAdvancesTheLevelUnlessReplayed) {
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "first win");
        ResultFixture f;
        f.Enter(Chase, Green);
        ChaseWon(f.gm(), 5);
        f.gm().chaseModeReplayRace = replay;
        f.gm().chaseModeSuccessfullCount = 2;
        f.screen().SuccessfullyChased();
        EXPECT_EQ(f.h.store.GetInt("CMLN", -1), replay ? -1 : 6);
        EXPECT_EQ(f.gm().chaseModeLevelNumber, replay ? 5 : 6);
        EXPECT_EQ(f.h.store.GetInt("CMSCC", -1), 3);
    }
}
