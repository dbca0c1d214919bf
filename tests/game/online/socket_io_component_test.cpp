// The socket client of the running game against the stand-in server over loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "engine/core/scene_object.h"
#include "engine/net/socket_test_server.h"
#include "engine/net/steady_clock.h"
#include "game/core/game_manager.h"
#include "game/core/toast_popup_message.h"
#include "game/online/network_client.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

using namespace game;
using Json = SocketTestServer::Json;
using namespace std::chrono_literals;

namespace {

// Counts the toasts present in the scene at this moment. One that has run its time no longer
// counts, so call it soon after the event that raises it.
int ToastsSaying(const std::string& text) {
    int n = 0;
    for (ToastPopupMessage* t : engine::SceneObject::FindObjectsOfType<ToastPopupMessage>()) n += t->message == text;
    return n;
}

// Counts exact matches, so "2" finds bare pings and not the event packets that begin with 42.
int Count(const std::vector<std::string>& texts, const std::string& text) {
    int n = 0;
    for (const auto& t : texts) n += t == text;
    return n;
}

class SocketClient : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the stand-in server did not start";
        // The transport alone: the game's handshake is answered elsewhere.
        server.Command({{"cmd", "handshake"}, {"on", false}});
        harness.Boot();
        // The landing screen closes any connection when it starts: connect once it stands.
        ASSERT_TRUE(harness.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == kLandingScene && !engine::SceneObject::Find(kLoadingScreenPath);
        }));
        harness.Frames(2);
        client = NetworkClient::instance.get();
        gm = GameManager::instance.get();
        ASSERT_TRUE(client && gm);
        // Set before any connection is made, so that no limit is ever measured from the real
        // clock.
        client->steadyClock = &clock;
        gm->multiplayer_base_url = server.Url();
        mainThread = std::this_thread::get_id();
        // The handlers count in plain integers because they are meant to run on the main thread;
        // `offMain` counts the calls that did not.
        client->On("open", [this](const SocketIOEvent&) {
            ++opens;
            offMain += std::this_thread::get_id() != mainThread;
        });
        client->On("disconnect", [this](const SocketIOEvent&) {
            ++disconnects;
            offMain += std::this_thread::get_id() != mainThread;
        });
    }

    // One connection raises "open" twice, and the wait is for exactly two, so `opens` must be 0 on
    // entry. A test that connects again has to reset it first.
    void ConnectAndOpen() {
        client->InitWS();
        client->Connect();
        ASSERT_TRUE(Until([&] { return opens == 2 && client->wsConnected; }));
    }

    // Frames with a real pause between them, until `test` holds.
    template <class F>
    bool Until(F test, float seconds = 10) {
        return harness.RunUntilReal(test, seconds);
    }
    // Frames for a while of real time.
    void FramesFor(int ms) {
        // Used mostly to show that something does not happen: it gives the network threads real
        // time to deliver whatever may still be under way.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            harness.Frames(1);
            GameHarness::PauseMilliseconds(2);
        }
    }
    std::vector<std::string> Received() { return SocketTestServer::Received(server.Log()); }

    // Members are destroyed in reverse order, so the game ends first, then the clock its threads
    // read, and the server last.
    SocketTestServer server;
    engine::ManualSteadyClock clock;  // before the game, whose threads read it until it ends
    GameHarness harness;
    NetworkClient* client = nullptr;
    GameManager* gm = nullptr;
    std::thread::id mainThread;
    int opens = 0, disconnects = 0, offMain = 0;
};

TEST_F(SocketClient, OpensTwiceOnTheMainThreadAndCarriesEventsBothWays) {
    std::vector<int> hellos;
    client->On("hello", [&](const SocketIOEvent& e) { hellos.push_back(e.data.value("a", -1)); });
    // The id goes out in the client's own "socketauth" packet, so it has to be set before
    // connecting.
    gm->qvid = 1234;
    ConnectAndOpen();
    EXPECT_EQ(offMain, 0);
    EXPECT_FALSE(client->sid().empty());
    EXPECT_TRUE(client->IsConnected());

    // The client authenticates by itself once open.
    client->Emit("getRaceDetails");
    std::vector<std::string> received;
    ASSERT_TRUE(server.WaitForLog([&](const Json& log) {
        received.clear();
        for (const auto& text : SocketTestServer::Received(log))
            if (text[0] == '4') received.push_back(text);  // the socket packets, without the pings
        return received.size() >= 2;
    }));
    // No CONNECT ever: the first packet is the event itself, written exactly so.
    EXPECT_EQ(received[0], R"(42["socketauth",{"t":"","qv_id":1234}])");
    EXPECT_EQ(received[1], R"(42["getRaceDetails"])");
    EXPECT_EQ(Count(received, "40"), 0);

    // Arrays of the wrong shape are dropped; the good event after them still arrives.
    for (const char* bad : {R"(42[1,{"a":9}])", R"(42["hello",[1]])", R"(42["hello",{"a":9},{}])"})
        server.Command({{"cmd", "send"}, {"text", bad}});
    // The three before it have a number for a name, an array for data and one argument too many.
    // Had one got through, `hellos` would hold a 9 or the fallback -1 next to the 2.
    server.Command({{"cmd", "emit"}, {"event", "hello"}, {"data", {{"a", 2}}}});
    ASSERT_TRUE(Until([&] { return !hellos.empty(); }));
    FramesFor(100);
    EXPECT_EQ(hellos, std::vector<int>{2});
}

TEST_F(SocketClient, AnEventOrAnswerNestedAMillionDeepIsDroppedAndTheConnectionGoesOn) {
    // Acknowledgements are left to the test, which sends its own answers below.
    server.Command({{"cmd", "autoAck"}, {"on", false}});
    ConnectAndOpen();
    std::vector<int> hellos;
    client->On("hello", [&](const SocketIOEvent& e) { hellos.push_back(e.data.value("a", -1)); });
    std::vector<nlohmann::json> answers;
    client->Emit("ask", "{}", [&](const nlohmann::json& j) { answers.push_back(j); });
    // The first acknowledgement asked for gets id 1, written between the packet type 42 and the
    // array. The answers below carry it after their type 43, hence "431".
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Count(SocketTestServer::Received(log), R"(421["ask",{}])") == 1; }));
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    server.Command({{"cmd", "send"}, {"text", R"(42["hello",{"a":)" + deep + "}]"}});
    // Both deep packets go out ahead of good ones of the same kind. If the first "431" used up the
    // id although it was dropped, the real answer would find nobody waiting.
    server.Command({{"cmd", "send"}, {"text", "431" + deep}});
    server.Command({{"cmd", "send"}, {"text", R"(431[{"ok":true}])"}});
    server.Command({{"cmd", "emit"}, {"event", "hello"}, {"data", {{"a", 2}}}});
    ASSERT_TRUE(Until([&] { return !hellos.empty(); }));
    FramesFor(100);
    EXPECT_EQ(hellos, std::vector<int>{2});
    ASSERT_EQ(answers.size(), 1u);  // the deep answer did not take the acknowledgement
    EXPECT_EQ(answers[0], nlohmann::json::parse(R"([{"ok":true}])"));
    EXPECT_TRUE(client->socket()->IsOpen());
    EXPECT_EQ(disconnects, 0);
}

// A bare "2" is a ping and a bare "3" a pong. The first half shows the client pinging repeatedly,
// the second that it answers the server's ping exactly once.
TEST_F(SocketClient, PingsAndPongsGoBothWays) {
    client->pingInterval = 0.2f;
    ConnectAndOpen();
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Count(SocketTestServer::Received(log), "2") >= 3; }));
    EXPECT_TRUE(client->socket()->IsOpen());

    server.Command({{"cmd", "ping"}});
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Count(SocketTestServer::Received(log), "3") == 1; }));
    FramesFor(50);
    EXPECT_EQ(disconnects, 0);
}

TEST_F(SocketClient, AHeldBackPongClosesTheTransportAfterSixtySeconds) {
    server.Command({{"cmd", "holdPongs"}, {"on", true}});
    ConnectAndOpen();
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Count(SocketTestServer::Received(log), "2") == 1; }));
    // The clock stands at 59 seconds after the ping, just within the limit, and the real half
    // second gives the client's threads time to act wrongly. The next step makes it 60.5, past the
    // limit.
    clock.Advance(59);
    FramesFor(500);
    EXPECT_TRUE(client->socket()->IsOpen());
    EXPECT_EQ(disconnects, 0);

    clock.Advance(1.5);
    ASSERT_TRUE(Until([&] { return disconnects > 0; }, 5));
    // More frames after the first disconnect would bring out a second one.
    FramesFor(100);
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(ToastsSaying("You got Disconnected"), 1);
    EXPECT_FALSE(client->IsConnected());
}

// Each case sets what the player was doing when the server vanished. Outside the lobby one toast
// shows, in the lobby a second toast and the lobby's event come too, and on the way back to the
// garage after a race the loss stays silent.
TEST_F(SocketClient, ALostServerGivesOneDisconnectAndOneToastAndNoReconnection) {
    struct Case {
        LobbyState state;
        bool backToGarage;
        int droppedToasts, lobbyToasts, lobbyEvents;
    };
    const Case cases[] = {{LobbyState::Empty, false, 1, 0, 0}, {LobbyState::InLobby, false, 1, 1, 1}, {LobbyState::InGameOver, true, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        int lobbyEvents = 0;
        // The handler refers to a variable of this round of the loop, so it is unsubscribed before
        // the round ends.
        auto token = client->OnUserDisconnectedInLobby.Subscribe([&] { ++lobbyEvents; });
        disconnects = 0;
        // Clears the earlier rounds' connection attempts, so that the single attempt expected
        // below belongs to this round.
        server.Command({{"cmd", "clearLog"}});
        ConnectAndOpen();
        gm->lobbyState = c.state;
        gm->globalGameOverToGarage = c.backToGarage;
        harness.Seconds(3);  // earlier toasts have gone
        server.Command({{"cmd", "drop"}});
        ASSERT_TRUE(Until([&] { return disconnects > 0; }));
        harness.Frames(5);
        EXPECT_EQ(ToastsSaying("You got Disconnected"), c.droppedToasts);
        EXPECT_EQ(ToastsSaying("You got disconnected!"), c.lobbyToasts);
        // The pause is real because a retry would follow real time; 1.2 seconds outlast both the
        // half-second and the one-second retry delay.
        GameHarness::PauseMilliseconds(1200);  // time enough for a reconnection that must not come
        harness.Frames(5);
        EXPECT_EQ(disconnects, 1);
        EXPECT_EQ(lobbyEvents, c.lobbyEvents);
        EXPECT_EQ(gm->lobbyState, LobbyState::Empty);
        EXPECT_FALSE(client->IsConnected());
        EXPECT_EQ(server.Log()["attempts"].size(), 1u);
        client->OnUserDisconnectedInLobby.Unsubscribe(token);
        opens = 0;
    }
    EXPECT_EQ(offMain, 0);
}

// With no delay in the network the attempts would fall at about 0, 500, 1500 and 2500
// milliseconds. The bounds allow 50 less and 350 more for timers and slow machines.
TEST_F(SocketClient, FailedConnectsAreRetriedAfterAHalfToOneSecondPause) {
    server.Command({{"cmd", "rejectUpgrades"}, {"on", true}});
    client->InitWS();
    client->Connect();
    std::vector<double> times;
    ASSERT_TRUE(server.WaitForLog([&](const Json& log) {
        times.clear();
        for (const auto& t : log["attempts"]) times.push_back(t.get<double>());
        return times.size() >= 4;
    }));
    // Half a second after the first failure, then a second after each.
    EXPECT_GE(times[1] - times[0], 450);
    EXPECT_LE(times[1] - times[0], 850);
    for (size_t i = 2; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 950) << i;
        EXPECT_LE(times[i] - times[i - 1], 1350) << i;
    }

    // No new Connect is made: the retrying client has to get in by itself once the server accepts.
    server.Command({{"cmd", "rejectUpgrades"}, {"on", false}});
    ASSERT_TRUE(Until([&] { return opens == 2; }));
    client->Close();
}

TEST_F(SocketClient, CloseReturnsPromptlyFromAServerThatNeverAnswers) {
    // A negative delay leaves the upgrade unanswered for good, so Close has to break off a
    // connection attempt in progress instead of waiting for it.
    server.Command({{"cmd", "handshakeDelay"}, {"ms", -1}});
    client->InitWS();
    client->Connect();
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !log["attempts"].empty(); }));
    auto start = std::chrono::steady_clock::now();
    client->Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_FALSE(client->IsConnected());
    FramesFor(100);
    EXPECT_EQ(disconnects, 0);  // never seen open, so no drop handling
    // The component's threads end with it, at once.
    start = std::chrono::steady_clock::now();
    // The next frame carries the destruction out, and `client` dangles from then on. The time
    // limit covers the joining of the component's threads, still without an answer from the
    // server.
    engine::SceneObject::Destroy(&client->gameObject());
    harness.Frames(1);
    EXPECT_FALSE(NetworkClient::instance);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(SocketClient, AThrowingHandlerDoesNotStopTheOthers) {
    int second = 0, other = 0;
    // The throwing handler is registered first, so the second on the same event runs only if the
    // exception is contained. The later "ev2" shows that dispatch goes on, and since it is sent
    // last, its arrival means "ev" is over.
    client->On("ev", [](const SocketIOEvent&) { throw std::runtime_error("handler failed"); });
    client->On("ev", [&](const SocketIOEvent&) { ++second; });
    client->On("ev2", [&](const SocketIOEvent&) { ++other; });
    ConnectAndOpen();
    server.Command({{"cmd", "emit"}, {"event", "ev"}});
    server.Command({{"cmd", "emit"}, {"event", "ev2"}});
    ASSERT_TRUE(Until([&] { return other == 1; }));
    EXPECT_EQ(second, 1);
}

// The handler blocks the main thread for 800 milliseconds right after asking for a ping. A pong
// that depended on the main thread would come after that, so one within 400 must have come from
// another thread.
TEST_F(SocketClient, ASlowHandlerDoesNotHoldUpTheReceiveThread) {
    int others = 0;
    client->On("slow", [&](const SocketIOEvent&) {
        // While this runs on the main thread, more arrives and the server pings.
        server.Command({{"cmd", "emit"}, {"event", "other"}});
        server.Command({{"cmd", "ping"}});
        GameHarness::PauseMilliseconds(800);
    });
    client->On("other", [&](const SocketIOEvent&) { ++others; });
    ConnectAndOpen();
    server.Command({{"cmd", "emit"}, {"event", "slow"}});
    ASSERT_TRUE(Until([&] { return others == 1; }));
    Json log = server.Log();
    double pinged = -1, ponged = -1;
    for (const auto& e : log["log"]) {
        std::string text = e.value("text", "");
        // Directions are the server's: its own ping is "2" going out, the client's pong "3" coming
        // in. The client's pings are also "2" but come in, so they are not mistaken for it. The -1
        // means not seen yet, which keeps the first of each.
        if (e["dir"] == "out" && text == "2" && pinged < 0) pinged = e["t"].get<double>();
        if (e["dir"] == "in" && text == "3" && ponged < 0) ponged = e["t"].get<double>();
    }
    ASSERT_GE(pinged, 0);
    ASSERT_GE(ponged, pinged);
    EXPECT_LT(ponged - pinged, 400);
}

TEST_F(SocketClient, AcknowledgementsMatchTheirIdOnceAndExpireOnePerFrame) {
    server.Command({{"cmd", "autoAck"}, {"on", false}});
    ConnectAndOpen();
    std::vector<nlohmann::json> answers;
    client->Emit("ask", "{}", [&](const nlohmann::json& j) { answers.push_back(j); });
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Count(SocketTestServer::Received(log), R"(421["ask",{}])") == 1; }));
    // Id 99 was never given out, so it must match nothing. The two answers with id 1 that follow
    // show that the first takes the callback and the second finds none.
    server.Command({{"cmd", "send"}, {"text", R"(4399[{"stray":true}])"}});
    server.Command({{"cmd", "send"}, {"text", R"(431[{"ok":true}])"}});
    server.Command({{"cmd", "send"}, {"text", R"(431[{"again":true}])"}});
    server.Command({{"cmd", "emit"}, {"event", "marker"}});
    bool marker = false;
    // Registering after the server was told to send is in time, because events are dispatched
    // during frames and none has run since. The marker is sent last, so all three answers are in
    // when it arrives.
    client->On("marker", [&](const SocketIOEvent&) { marker = true; });
    ASSERT_TRUE(Until([&] { return marker; }));
    FramesFor(50);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], nlohmann::json::parse(R"([{"ok":true}])"));
    EXPECT_EQ(client->PendingAcks(), 0u);

    client->Emit("a", [](const nlohmann::json&) {});
    client->Emit("b", [](const nlohmann::json&) {});
    // One second short of the limit both requests stay. The step to 1800 reaches it exactly, which
    // is enough to expire them, yet each frame removes one: 2, then 1, then 0.
    clock.Advance(1799);
    harness.Frames(1);
    EXPECT_EQ(client->PendingAcks(), 2u);
    clock.Advance(1);
    harness.Frames(1);
    EXPECT_EQ(client->PendingAcks(), 1u);
    harness.Frames(1);
    EXPECT_EQ(client->PendingAcks(), 0u);
}

TEST_F(SocketClient, BackgroundStaysEndTheConnectionAfterTwentyFiveSecondsInTheLobbyAndFiveElsewhere) {
    struct Case {
        LobbyState state;
        double away;
        bool kept;
    };
    // The lobby's limit of 25 seconds is tried with 20 and 26, the limit of 5 elsewhere with 6 and
    // 4, so each is met from both sides.
    const Case cases[] = {{LobbyState::InLobby, 20, true}, {LobbyState::InLobby, 26, false},
                          {LobbyState::InGame, 6, false}, {LobbyState::Empty, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.state)) + " away " + std::to_string(c.away));
        opens = disconnects = 0;
        ConnectAndOpen();
        gm->lobbyState = c.state;
        harness.Frames(1);
        harness.runtime->SendApplicationPause(true);
        // The client must have noted the pause before the clock moves, or the time away would be
        // counted from the later reading and come out as nothing.
        ASSERT_TRUE(Until([&] { return bool(client->applicationOnPausedInSockect); }));
        clock.Advance(c.away);
        FramesFor(300);
        EXPECT_EQ(client->IsConnected(), c.kept);
        EXPECT_EQ(disconnects > 0, !c.kept);
        harness.runtime->SendApplicationPause(false);
        // Ends the connections that outlived their stay, so that the next case starts without one.
        client->Close();
        ASSERT_TRUE(Until([&] { return !client->wsConnected; }));
        FramesFor(50);
    }
    EXPECT_EQ(offMain, 0);
}

TEST_F(SocketClient, CloseSaysGoodbyeWithDisconnectThenCloseAndTheDropHandlingRunsOnce) {
    ConnectAndOpen();
    gm->lobbyState = LobbyState::InLobby;
    client->Close();
    // The client counts as disconnected at once, but the event and its toasts come with later
    // frames.
    EXPECT_FALSE(client->IsConnected());
    ASSERT_TRUE(Until([&] { return disconnects == 1; }));
    harness.Frames(2);
    EXPECT_EQ(ToastsSaying("You got Disconnected"), 1);
    EXPECT_EQ(ToastsSaying("You got disconnected!"), 1);
    std::vector<std::string> sent;
    // The test may be run on several states of the log, so the list is rebuilt each time. Pings
    // and the authentication are left out; what remains is the Socket.IO disconnect "41" and then
    // the Engine.IO close "1".
    ASSERT_TRUE(server.WaitForLog([&](const Json& log) {
        sent.clear();
        for (const auto& text : SocketTestServer::Received(log))
            if (text != "2" && text.rfind(R"(42["socketauth")", 0) != 0) sent.push_back(text);
        return sent.size() >= 2;
    }));
    EXPECT_EQ(sent, (std::vector<std::string>{"41", "1"}));
}

// The refusal is reported through "error", which is what the test waits for. As no connection was
// ever open, Close must not produce a disconnect.
TEST_F(SocketClient, AnUnencryptedAddressOffThisMachineIsNeverConnected) {
    int errors = 0;
    client->On("error", [&](const SocketIOEvent&) { ++errors; });
    gm->multiplayer_base_url = "ws://game.example.invalid:52400/socket.io/?EIO=4&transport=websocket";
    client->InitWS();
    client->Connect();
    ASSERT_TRUE(Until([&] { return errors > 0; }));
    FramesFor(200);
    EXPECT_EQ(opens, 0);
    EXPECT_FALSE(client->socket()->IsOpen());
    client->Close();
    FramesFor(50);
    EXPECT_EQ(disconnects, 0);
}

TEST_F(SocketClient, OverTlsOnlyTheTrustedCaOpens) {
    // The process id in the name keeps test runs at the same time out of each other's
    // certificates.
    auto dir = std::filesystem::temp_directory_path() / ("overlane-socket-tls-" + std::to_string(getpid()));
    SocketTestServer tls({dir.string(), ""});
    ASSERT_TRUE(tls.running());
    gm->multiplayer_base_url = tls.Url();

    // The server and its address are right and only the authority is wrong, so a connection that
    // opened here would mean the certificate went unchecked.
    client->transportOptions.extraCaFile = (dir / "other-ca.pem").string();
    client->InitWS();
    client->Connect();
    FramesFor(700);
    EXPECT_EQ(opens, 0);
    // Stops the retries before the authority is changed. `opens` is still 0, as ConnectAndOpen
    // needs, and its InitWS starts the client anew with the right file.
    client->Close();
    FramesFor(50);

    client->transportOptions.extraCaFile = (dir / "ca.pem").string();
    ConnectAndOpen();
    client->Emit("overTls", R"({"ok":true})");
    EXPECT_TRUE(tls.WaitForLog([](const Json& log) {
        return Count(SocketTestServer::Received(log), R"(42["overTls",{"ok":true}])") == 1;
    }));
    client->Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
