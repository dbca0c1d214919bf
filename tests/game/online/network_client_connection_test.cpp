// The socket connection's life against the stand-in: connect, authenticate, register, the
// connect watchdog and the clean-up after a lost connection by the room state.
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/online/online_fixture.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

// The Engine.IO PONGs the client sent, in answer to the server's PINGs.
size_t EnginePongs(const Json& log) {
    size_t n = 0;
    // Entries differ in shape, so the direction is read with a default and "decoded" is tested
    // before it is indexed; an entry without it is passed over.
    for (const Json& e : log["log"])
        if (e.value("dir", "") == "in" && e.contains("decoded") && e["decoded"].value("engineType", "") == "pong") ++n;
    return n;
}

}  // namespace

class Connection : public SocketTest {
protected:
    Json Log() { return server.Log(); }
    std::string Status() const { return client->blocker_StatusText->text; }
};

TEST_F(Connection, AuthenticatesOnceRegistersAndSendsThePlayer) {
    gm->userLastSelectedCar = 2;
    gm->playerName = "ZOE";
    gm->avatarLogo_Index = 3;
    client->ConnectToTheServer();
    h.Frames(1);
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(Status(), "Making connection... \n Please wait!");
    client->ConnectToTheServer();  // while the first attempt runs: nothing
    // Registration and the blocker going away are awaited together, since the checks below need
    // both. The racer count is awaited separately.
    ASSERT_TRUE(Until([&] { return gm->lobbyState == LobbyState::InLobby && !BlockerShown(); }));
    ASSERT_TRUE(Until([&] { return gm->totalNumberofRacersOnline == 3; }));
    client->ConnectToTheServer();  // while connected: nothing
    h.Frames(5);

    // The log is read after the repeated calls have had their frames, so a second attempt or
    // authentication caused by them would be counted here.
    const Json log = Log();
    EXPECT_EQ(log["attempts"].size(), 1u);
    const auto auths = Emitted(log, "socketauth");
    ASSERT_EQ(auths.size(), 1u);  // two "open"s, one authentication
    // The payload is compared as serialized text, which pins the key order, the empty token and
    // the id's type: 3131 is a number, not a string.
    EXPECT_EQ(auths[0].dump(), R"({"t":"","qv_id":3131})");
    EXPECT_EQ(NetworkClient::clientID, "p1");
    EXPECT_EQ(ToastsSaying("You are connected to the server!"), 1);
    EXPECT_EQ(gm->maximumPlayersAllowedInMultiplayer, 5);
    EXPECT_EQ(gm->maxNumberOfPlayersInTheRoom, 5);
    EXPECT_EQ(gm->multiplayerCurrentWeekId, 7);
    EXPECT_FALSE(client->AttemptedToConnectToMultiplayerServer);
    EXPECT_FALSE(client->invalidSocketAuthFromUser);
    const auto players = Emitted(log, "getPlayerInfo");
    ASSERT_EQ(players.size(), 1u);
    std::vector<std::string> keys;
    for (auto it = players[0].begin(); it != players[0].end(); ++it) keys.push_back(it.key());
    // The list is compared in the order the keys were sent, so adding, dropping or moving a field
    // of the player message fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"un", "np", "coi", "ci", "wi", "li", "s", "sul", "bul", "hul", "ali"}));
    EXPECT_EQ(players[0]["un"], "ZOE");
    EXPECT_EQ(players[0]["ci"], 2);
    EXPECT_EQ(players[0]["ali"], 3);
}

TEST_F(Connection, TheRoomSizeOfRegisterFitsTheFiveSeatTables) {
    // The size may come as text or as a number and is held to 1 to 5: "4" and 4 both give 4, 9 is
    // cut to 5, and 0 and -3 are raised to 1.
    const std::pair<Json, int> cases[] = {{"4", 4}, {4, 4}, {9, 5}, {0, 1}, {-3, 1}};
    for (const auto& [m, expected] : cases) {
        SCOPED_TRACE(m.dump());
        server.Command({{"cmd", "handshake"}, {"roomSize", m}});
        ConnectAndRegister();
        EXPECT_EQ(gm->maximumPlayersAllowedInMultiplayer, expected);
        EXPECT_EQ(gm->maxNumberOfPlayersInTheRoom, expected);
        // Emptied by hand before the close, so that InLobby on the next pass can come only from
        // that pass's own registration.
        gm->lobbyState = LobbyState::Empty;
        client->Close();
        ASSERT_TRUE(Until([&] { return !client->wsConnected && !client->IsConnected(); }));
        h.Frames(3);
    }
}

TEST_F(Connection, ARefusedAuthenticationIsToldAndTheConnectionStays) {
    // A reference to a running counter: it goes on counting across both passes and is not reset
    // between them.
    int& refused = Count(client->OnInvalidTokenAccessFromServer);
    int cases = 0;
    // The refusal is tried as a bare E and as an E wrapped in quotation marks; both have to be
    // recognised.
    for (const char* refusal : {"E", "\"E\""}) {
        SCOPED_TRACE(refusal);
        // Each case opens a connection of its own: the previous case's one is closed first.
        if (client->wsConnected) {
            client->Close();
            ASSERT_TRUE(Until([&] { return !client->wsConnected; }, 5));
        }
        server.Command({{"cmd", "handshake"}, {"auth", refusal}});
        client->ConnectToTheServer();
        // The counter is cumulative, so the first pass waits for 1 and the second for 2.
        ASSERT_TRUE(Until([&] { return refused == cases + 1; }));
        ++cases;
        // Whatever the server sent after its answer has been handled once a PING sent now is answered.
        const size_t pongs = EnginePongs(Log());
        server.Command({{"cmd", "ping"}});
        ASSERT_TRUE(Until([&] { return EnginePongs(Log()) > pongs; }));
        h.Frames(5);
        // Still equal after the round trip: one refusal raises the event once.
        EXPECT_EQ(refused, cases);
        EXPECT_TRUE(client->invalidSocketAuthFromUser);
        EXPECT_FALSE(client->sentAuthToken);
        EXPECT_TRUE(client->IsConnected());
        EXPECT_EQ(gm->lobbyState, LobbyState::Empty);  // no "register"
        client->Close();
        ASSERT_TRUE(Until([&] { return !client->wsConnected; }));
        h.Frames(3);
    }
}

// One row is a state to lose the connection in, followed by what the player must then see: how
// often each toast and the lobby event come, and whether the blocker and its exit button stay up.
struct DropCase {
    const char* name;
    LobbyState state;
    bool globalGameOverToGarage;
    int droppedToasts, lobbyToasts, gameToasts, lobbyEvents;
    bool blockerShown, exitShown;
};
// Lets a failing case be reported by its name instead of by the bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class ConnectionDrop : public Connection, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ConnectionDrop, CleansUpByTheRoomState) {
    const DropCase& c = GetParam();
    int& lobby = Count(client->OnUserDisconnectedInLobby);
    int& game = Count(client->OnUserDisconnectedInGame);
    ConnectAndRegister();
    // The state is written straight over the registered one, so the in-game rows need no race to
    // be played.
    gm->lobbyState = c.state;
    gm->globalGameOverToGarage = c.globalGameOverToGarage;
    gm->inGlobalRoom = true;
    // A leftover racer name and the room flag are planted so that the checks below can see the
    // clean-up reset them; "-" is the name of an empty seat.
    gm->playerNameInGlobal[2] = "RIVAL";
    h.Seconds(2.5f);  // the connection's own toast has gone
    server.Command({{"cmd", "drop"}});
    // The socket being down is not enough to go on: the state turning Empty shows that the
    // clean-up has run too.
    ASSERT_TRUE(Until([&] { return !client->IsConnected() && gm->lobbyState == LobbyState::Empty; }));
    h.Frames(3);
    // This text and the lobby's differ in the capital D and the exclamation mark, and are counted
    // as two toasts: a drop in the lobby shows both, one in a race only this one.
    EXPECT_EQ(ToastsSaying("You got Disconnected"), c.droppedToasts);
    EXPECT_EQ(ToastsSaying("You got disconnected!"), c.lobbyToasts);
    EXPECT_EQ(ToastsSaying("You have been disconnected from the Game!"), c.gameToasts);
    EXPECT_EQ(lobby, c.lobbyEvents);
    // The game event is tied to InGame alone; a drop in InGameOver shows the same toast and
    // blocker without raising it.
    EXPECT_EQ(game, c.state == LobbyState::InGame ? 1 : 0);
    EXPECT_EQ(BlockerShown(), c.blockerShown);
    EXPECT_EQ(client->exit_btn_GO->activeSelf(), c.exitShown);
    if (c.blockerShown) {
        EXPECT_EQ(Status(), "You have been disconnected from the Game!");
    }
    EXPECT_FALSE(gm->inGlobalRoom);
    EXPECT_EQ(gm->playerNameInGlobal[2], "-");
    if (c.state == LobbyState::InGame) {
        EXPECT_TRUE(gm->stopGameMovements);
        EXPECT_FALSE(gm->gameStarted);
        // The exit button under the finger takes the player to the garage.
        TapAt("Multiplayer_NetworkClient/Toast_Canvas/Blocker/Blocker_Panel/exit_btn");
        ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == kGarageScene; }, 10));
        EXPECT_TRUE(gm->navigateFromDisconnectToGarage || engine::SceneManager::ActiveSceneName() == kGarageScene);
        h.Seconds(3);
        EXPECT_FALSE(client->exit_btn_GO->activeSelf());
    }
    EXPECT_EQ(Log()["attempts"].size(), 1u);  // never reconnected
}

// The last two rows differ in globalGameOverToGarage: with it set, a drop after the race shows no
// toast, yet the blocker and the exit button still come up.
const DropCase kDropCases[] = {
    {"InLobby", LobbyState::InLobby, false, 1, 1, 0, 1, false, false},
    {"InGame", LobbyState::InGame, false, 1, 0, 1, 0, true, true},
    {"InGameOver", LobbyState::InGameOver, false, 1, 0, 1, 0, true, true},
    {"InGameOverBackInTheGarage", LobbyState::InGameOver, true, 0, 0, 0, 0, true, true},
};
INSTANTIATE_TEST_SUITE_P(ByLobbyState, ConnectionDrop, ::testing::ValuesIn(kDropCases),
                         [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

TEST_F(Connection, AVoluntaryCloseFromTheLobbyTellsBothAndEndsWithTheBlockerHidden) {
    int& lobby = Count(client->OnUserDisconnectedInLobby);
    ConnectAndRegister();
    h.Seconds(2.5f);
    // The stand-in answers the close only once released, so the frames before see it under way.
    server.Command({{"cmd", "holdReads"}, {"on", true}});
    // Closed by the client this time. The lobby event must wait for the close to complete, so it
    // is still 0 while the reads are held and becomes 1 after their release.
    client->CloseTheConnectionToTheServer();
    h.Frames(1);
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(Status(), "Please wait!");
    EXPECT_EQ(lobby, 0);
    server.Command({{"cmd", "holdReads"}, {"on", false}});
    ASSERT_TRUE(Until([&] { return lobby == 1; }));
    h.Frames(3);
    EXPECT_EQ(ToastsSaying("You got Disconnected"), 1);
    EXPECT_EQ(ToastsSaying("You got disconnected!"), 1);
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(client->exit_btn_GO->activeSelf());
    EXPECT_EQ(gm->lobbyState, LobbyState::Empty);
}

TEST_F(Connection, AServerThatNeverAnswersIsGivenUpAfterThirtySeconds) {
    int& lobby = Count(client->OnUserDisconnectedInLobby);
    // A delay of -1 means the handshake is never answered, so the attempt can end only by the
    // client's own time limit.
    server.Command({{"cmd", "handshakeDelay"}, {"ms", -1}});
    client->ConnectToTheServer();
    // The limit is bracketed: at 29.5 s the attempt is still waiting, at 30.5 s it has been given
    // up.
    h.Seconds(29.5f);
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(lobby, 0);
    h.Seconds(1);
    EXPECT_EQ(lobby, 1);
    EXPECT_EQ(ToastsSaying("Connection error please try again later!"), 1);
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(client->IsConnected());
    // Longer than another whole limit, so a watchdog left running, or a silent new attempt, would
    // raise the event a second time.
    h.Seconds(31);
    EXPECT_EQ(lobby, 1);
}
