// A two-player global race through the stand-in: this game and a scripted peer join, race 3 km
// and are ranked by the server's result; the bet is taken and the winnings credited and stored.
#include "engine/net/socket_test_peer.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/online/online_fixture.h"
#include "game/race_ui/game_play_ui.h"
#include "game/results/career_race_mode_ui_game_over.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

constexpr int kStartCash = 10000;
constexpr int kBet = 2000;  // the global room's bet
constexpr const char* kGlobalRace = "FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button";

}  // namespace

class TwoPlayerRace : public OnlineTest {
protected:
    // A returning guest with an account id who last chose multiplayer, in the lobby.
    void SetUp() override {
        OnlineTest::SetUp();
        // The game runs faster than real time here: lift the relays' flood limits.
        server.Command({{"cmd", "roomConfig"}, {"limits", false}});
        OpenLobbyAsReturningGuest(3131, kStartCash);
    }
    void TearDown() override {
        peer.reset();
        CloseConnection();
        OnlineTest::TearDown();
    }

    int Present() const { return int(std::count(client->networkStatusCodeArray.begin(), client->networkStatusCodeArray.end(), 1)); }
    // Both in the global room, the lobby's countdown run out, the race scene loaded and started
    // by the server.
    void RaceUntilStarted(std::vector<std::string> peerOptions) {
        peerOptions.insert(peerOptions.begin(), {"--auto", "--name", "Ann", "--countdown", "1", "--load", "0.2"});
        peer = std::make_unique<SocketTestPeer>(server.port(), peerOptions);
        ASSERT_TRUE(Until([&] { return peer->SawStatus("open"); }, 15));
        TapAt(kGlobalRace);
        ASSERT_TRUE(Until([&] { return Present() == 2; }, 20)) << "both in the room";
        EXPECT_EQ(gm->playerNameInGlobal[size_t(client->SlotOf(PeerId()))], "Ann");
        ASSERT_TRUE(Until([&] { return engine::SceneManager::ActiveSceneName() == kRaceScenes[size_t(gm->multiplayerLocation)]; }, 40))
            << "the lobby's countdown loads the race";
        HoldTheThrottle();
        EXPECT_EQ(gm->userCoins, kStartCash - kBet);
        EXPECT_EQ(engine::Prefs::Get().GetInt("userCoins"), kStartCash - kBet);
        ASSERT_TRUE(Race([&] { return StatesSent().size() >= 3; }, 60)) << "RaceReady, then the server's start";
        EXPECT_TRUE(gm->canStartRace);
        EXPECT_FALSE(BlockerShown());
        EXPECT_FLOAT_EQ(gm->multiplayerTargetDistance, gm->userTravelledDistance + 3);
    }
    std::string PeerId() const {
        for (const std::string& id : client->userIDsArray)
            if (!id.empty() && id != NetworkClient::clientID) return id;
        return {};
    }
    // The PlayerNetStates this game reported (its connection is the first one).
    std::vector<int> StatesSent() {
        Json log = server.Log();
        Json own = Json::array();
        int ours = -1;
        for (const Json& e : log["log"]) {
            if (ours < 0 && e.value("event", "") == "connection") ours = e.value("client", -1);
            if (ours >= 0 && e.value("client", -1) == ours) own.push_back(e);
        }
        std::vector<int> out;
        for (const Json& s : Emitted(Json{{"log", own}}, "ChangeLobbyState")) out.push_back(s["l"].get<int>());
        return out;
    }
    std::unique_ptr<SocketTestPeer> peer;
};

TEST_F(TwoPlayerRace, ThePeerWinsAndTheBetIsLost) {
    SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS();
    RaceUntilStarted({"--race", "2", "--time", "41.25"});
    // Our positions reach the peer about ten times a game second.
    const float from = engine::Time::time();
    const size_t before = peer->Events("updatePosition").size();
    ASSERT_TRUE(Until([&] { return engine::Time::time() - from >= 3; }, 30));
    ASSERT_TRUE(Until([&] { return peer->Events("updatePosition").size() >= before + 25; }, 5));
    EXPECT_LE(peer->Events("updatePosition").size(), before + 40);
    // And the peer's positions move its car here.
    EXPECT_GT(client->numberOfServerSync, 0);

    ASSERT_TRUE(Until([&] { return ToastsSaying("Ann completed the race!") == 1; }, 20));
    ASSERT_TRUE(Race([&] { return gm->gameOver; }, 90)) << "the server's result";
    // StartLocked at the lobby countdown's 5 s, then the race's states in order.
    EXPECT_EQ(StatesSent(), (std::vector<int>{6, 1, 2, 3, 4, 5}));
    const int own = client->OwnSlot(), rival = client->SlotOf(PeerId());
    EXPECT_EQ(gm->multiPlayerPlayersRankIndex, (std::vector<int>{rival, own}));
    EXPECT_EQ(gm->playerRankIndexGlobal, 1);
    EXPECT_FLOAT_EQ(gm->multiplayer_playerCompletedRaceTime_Global[0], 41.25f);
    EXPECT_GT(gm->multiplayer_playerCompletedRaceTime_Global[1], 41.25f);
    ASSERT_TRUE(Until([&] { return peer->SawEvent("calculateTheResult"); }, 5));
    h.Seconds(3);
    EXPECT_EQ(gm->userCoins, kStartCash - kBet);
    EXPECT_EQ(engine::Prefs::Get().GetInt("userCoins"), kStartCash - kBet);
}

TEST_F(TwoPlayerRace, ThePeerLeavesMidRaceAndTheWinnerIsCreditedTheRoom) {
    SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS();
    RaceUntilStarted({"--leave-after", "1"});
    const std::string rivalId = PeerId();
    ASSERT_TRUE(Until([&] { return client->networkStatusCodeArray[size_t(client->SlotOf(rivalId))] == -1; }, 30));
    EXPECT_EQ(client->SlotOf(rivalId) >= 0, true) << "a leaver in a race keeps its slot";
    ASSERT_TRUE(Race([&] { return gm->gameOver; }, 90)) << "the result after our finish";
    const int own = client->OwnSlot(), rival = client->SlotOf(rivalId);
    EXPECT_EQ(gm->multiPlayerPlayersRankIndex, (std::vector<int>{own, rival}));
    EXPECT_EQ(gm->playerRankIndexGlobal, 0);
    EXPECT_FLOAT_EQ(gm->multiplayer_playerCompletedRaceTime_Global[1], 10000);
    h.Seconds(3);
    // The result screen pays the bet times the room's players.
    EXPECT_EQ(gm->userCoins, kStartCash - kBet + 2 * kBet);
    EXPECT_EQ(engine::Prefs::Get().GetInt("userCoins"), kStartCash - kBet + 2 * kBet);
}

TEST_F(TwoPlayerRace, EqualFinishTimesRankBothRacers) {
    SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS();
    RaceUntilStarted({"--race", "100000"});
    // The peer finishes after us with exactly our time.
    ASSERT_TRUE(Race([&] { return peer->Events("RaceCompleted").size() == 1; }, 90)) << "our finish";
    const Json ours = peer->Events("RaceCompleted")[0];
    peer->Send({{"cmd", "finish"}, {"record", {{"rt", ours["r"]}, {"m", 30}, {"p", 0}, {"pt", 0}, {"c", "Y"}, {"o", 0}}}});
    ASSERT_TRUE(Until([&] { return gm->gameOver; }, 30));
    const int own = client->OwnSlot(), rival = client->SlotOf(PeerId());
    auto ranks = gm->multiPlayerPlayersRankIndex;
    std::sort(ranks.begin(), ranks.end());
    EXPECT_EQ(ranks, (std::vector<int>{std::min(own, rival), std::max(own, rival)}));
    EXPECT_FLOAT_EQ(gm->multiplayer_playerCompletedRaceTime_Global[0], ours["r"].get<float>());
    EXPECT_FLOAT_EQ(gm->multiplayer_playerCompletedRaceTime_Global[1], ours["r"].get<float>());
}

TEST_F(TwoPlayerRace, ADropAfterOpenLosesNoCashAndLeavesNoBlocker) {
    // The socket opens and then the server goes silent and drops it, before any "register".
    server.Command({{"cmd", "handshake"}, {"on", false}});
    TapAt(kGlobalRace);
    ASSERT_TRUE(Until([&] { return client->wsConnected.load(); }, 15));
    server.Command({{"cmd", "drop"}});
    ASSERT_TRUE(Until([&] { return !client->IsConnected() || !BlockerShown(); }, 40));
    h.Seconds(31);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(gm->userCoins, kStartCash);
    EXPECT_EQ(engine::Prefs::Get().GetInt("userCoins"), kStartCash);
    // The player can come back into the room.
    server.Command({{"cmd", "handshake"}, {"on", true}});
    // The room panel's Back (the garage ignores it within 1.5 s of the room entry), then Global Race.
    TapAt("Canvas/BackBUttonPanelBG/BackButton");
    h.Seconds(1);
    TapAt(kGlobalRace);
    ASSERT_TRUE(Until([&] { return gm->lobbyState == LobbyState::InLobby && Present() == 1; }, 20));
}

// The result screen's rematch after a global race: the garage asks for the configuration and,
// on its answer, opens the lobby with the room left; the player chooses the room again there.
TEST_F(TwoPlayerRace, TheRematchOpensTheLobbyWhereTheGlobalRoomIsChosenAgain) {
    SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS();
    RaceUntilStarted({"--race", "2", "--time", "41.25"});
    ASSERT_TRUE(Race([&] { return gm->gameOver; }, 90)) << "the server's result";
    const size_t configs = Requests("/multiplayer_config").size();
    ASSERT_TRUE(Until([&] { return h.Tap(kResultRematch); }, 20)) << "the result screen's rematch, pressed on screen";
    ASSERT_TRUE(Until([&] {
        return engine::SceneManager::ActiveSceneName() == kGarageScene && !engine::SceneObject::Find(kLoadingScreenPath);
    }, 20));
    ASSERT_TRUE(Until([&] { return GameHarness::Shown(kGlobalRace) && !BlockerShown(); }, 20)) << "the lobby";
    EXPECT_EQ(Requests("/multiplayer_config").size(), configs + 1);
    EXPECT_FALSE(gm->globalGameOverToGarage);
    EXPECT_FALSE(gm->inGlobalRoom);
    EXPECT_FALSE(client->IsConnected()) << "the room was left";
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Lobby));
    EXPECT_EQ(gm->userCoins, kStartCash - kBet);

    TapAt(kGlobalRace);
    ASSERT_TRUE(Until([&] { return gm->inGlobalRoom && gm->lobbyState == LobbyState::InLobby && Present() >= 1; }, 20))
        << "a global room again";
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Room));
}

// A global room of three: one racer leaves once the start is locked, before the race; another
// leaves in the race. The race's map shows no pin for the first, and this player, who wins
// alone, gets the trophy with its burst of cash.
class ThreePlayerRace : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        server.Command({{"cmd", "roomConfig"}, {"limits", false}});
        OpenLobbyAsReturningGuest(3131, kStartCash, [](engine::PrefsStore& s) { s.SetInt("GlobalRulesShowed", 1); }, 3);
    }
    void TearDown() override {
        CloseConnection();
        OnlineTest::TearDown();
    }
};

TEST_F(ThreePlayerRace, ARacerWhoLeftBeforeTheRaceHasNoPinAndTheWinnersTrophyBurstsWithCash) {
    SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS();
    SocketTestPeer stayer(server.port(), {"--auto", "--name", "Ann", "--countdown", "1", "--load", "0.2", "--leave-after", "1"});
    SocketTestPeer leaver(server.port(), {"--room", "global", "--size", "3", "--name", "Bob"});
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Emitted(log, "joinGame").size() == 2; }, 15));
    TapAt(kGlobalRace);
    ASSERT_TRUE(Until([&] { return std::count(client->networkStatusCodeArray.begin(), client->networkStatusCodeArray.end(), 1) == 3; }, 20));
    int bob = -1;
    for (size_t s = 0; s < client->userNamesArray.size(); ++s)
        if (client->userNamesArray[s] == "Bob") bob = int(s);
    ASSERT_GE(bob, 0);
    const std::string bobId = client->userIDsArray[size_t(bob)];
    ASSERT_TRUE(Until([&] { return gm->multiplayerGameTimerStarted; }, 20)) << "the start locked by Ann";
    leaver.Send({{"cmd", "quit"}});
    ASSERT_TRUE(Until([&] { return client->networkStatusCodeArray[size_t(bob)] == -1; }, 20));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kGarageScene) << "Bob left before the race";
    EXPECT_EQ(client->userIDsArray[size_t(bob)], bobId) << "a leaver after the lock keeps its slot";

    ASSERT_TRUE(Until([&] { return engine::SceneManager::ActiveSceneName() == kRaceScenes[size_t(gm->multiplayerLocation)]; }, 40));
    HoldTheThrottle();
    ASSERT_TRUE(Until([&] { return GamePlayUI::instance && gm->canStartRace; }, 40));
    h.Seconds(0.5f);
    const auto& pins = GamePlayUI::instance->careerRaceModePin_GO;
    EXPECT_FALSE(pins[size_t(bob)]->activeInHierarchy()) << "no pin for a racer who left";
    EXPECT_TRUE(pins[size_t(client->OwnSlot())]->activeInHierarchy());

    ASSERT_TRUE(Race([&] { return gm->gameOver; }, 90)) << "the result after our finish";
    EXPECT_EQ(gm->playerRankIndexGlobal, 0);
    auto* result = engine::SceneObject::FindObjectOfType<CareerRaceModeUIGameOver>();
    ASSERT_TRUE(result);
    ASSERT_TRUE(Race([&] { return result->trophy_GO->activeInHierarchy(); }, 20)) << "the winner's trophy";
    ASSERT_TRUE(result->cash_Particles);
    EXPECT_TRUE(result->cash_Particles->IsAlive()) << "its cash bursts as it shows";
}
