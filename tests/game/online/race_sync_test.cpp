// The race side of a room against the stand-in: the application ping and its indicator, the
// opponents moved from their reports, the standings, the horn and the taunts.
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/online_fixture.h"
#include "game/online/network_identity.h"
#include "game/online/ping_script.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

// The events of `event` the game sent, in order.
std::vector<Json> Sent(const Json& log, const std::string& event) {
    std::vector<Json> out;
    for (const Json& e : log["log"]) {
        if (e.value("dir", "") != "in" || !e.contains("decoded")) continue;
        const Json& d = e["decoded"];
        if (!d.contains("socket") || !d["socket"].contains("data")) continue;
        const Json& array = d["socket"]["data"];
        if (array.is_array() && !array.empty() && array[0] == event) out.push_back(array.size() > 1 ? array[1] : Json());
    }
    return out;
}

}  // namespace

class RaceSync : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Boot();
        gm->multiplayer_base_url = server.Url();
        gm->qvid = 3131;
    }
    void TearDown() override {
        if (client) client->Close();
        if (client) Until([&] { return !client->wsConnected; }, 5);
        OnlineTest::TearDown();
    }
    void ConnectAndRegister() {
        client->ConnectToTheServer();
        ASSERT_TRUE(Until([&] { return gm->lobbyState == LobbyState::InLobby && !BlockerShown(); }));
    }
    // Sends `event` from the stand-in to the game and runs frames with real pauses until `done`.
    template <class F>
    bool Emit(const std::string& event, const Json& data, F done) {
        server.Command({{"cmd", "emit"}, {"event", event}, {"data", data}});
        return Until(done);
    }
    size_t SentCount(const std::string& event) { return Sent(server.Log(), event).size(); }
};

TEST_F(RaceSync, PingsAboutOncePerSecondAndMeasuresThePongOnTheGamesClock) {
    ConnectAndRegister();
    // A ping of the frame that opened the connection went nowhere; the next comes within a second.
    const float registered = engine::Time::unscaledTime();
    ASSERT_TRUE(Until([&] { return client->pingStartTime > registered; }));
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !Sent(log, "ping").empty(); }));
    const size_t before = SentCount("ping");
    h.Seconds(5);
    ASSERT_TRUE(server.WaitForLog([&](const Json& log) { return Sent(log, "ping").size() >= before + 4; }));
    GameHarness::PauseMilliseconds(200);
    const size_t pings = SentCount("ping") - before;
    EXPECT_GE(pings, 4u);
    EXPECT_LE(pings, 5u) << "never more often than once a second";

    // The ping goes out in some frame; the pong is handled 12 frames later, however long the
    // machine took in between.
    const float sentAt = client->pingStartTime;
    int frames = 0;
    while (client->pingStartTime == sentAt && frames < 120) {
        h.Frames(1);
        ++frames;
    }
    ASSERT_NE(client->pingStartTime, sentAt);
    h.Frames(11);
    server.Command({{"cmd", "emit"}, {"event", "pong"}});
    GameHarness::PauseMilliseconds(1000);
    h.Frames(1);
    EXPECT_NEAR(gm->serverPingTime, 12 * 1000.0f / 60, 0.5f);
    EXPECT_GT(gm->lastMultiplayerPongTime, 0);
}

struct PingShown {
    friend void PrintTo(const PingShown& c, std::ostream* os) { *os << c.ms << " ms"; }
    const char* name;
    float ms;
    int sprite;
    engine::Color colour;
    const char* text;
};

class PingIndicator : public RaceSync, public ::testing::WithParamInterface<PingShown> {};

TEST_P(PingIndicator, ShowsTheLatencyInItsBand) {
    const PingShown& c = GetParam();
    const char* icon = "Multiplayer_NetworkClient/Toast_Canvas/Ping/PingIcon";
    h.Seconds(1.1f);
    EXPECT_FALSE(GameHarness::Shown(icon)) << "out of a room";
    gm->inGlobalRoom = true;
    gm->serverPingTime = c.ms;
    h.Seconds(1.1f);
    ASSERT_TRUE(GameHarness::Shown(icon));
    auto* ping = engine::SceneObject::Find("Multiplayer_NetworkClient/Toast_Canvas/Ping")->GetComponent<PingScript>();
    EXPECT_EQ(ping->pingLevel_Text->text, c.text);
    EXPECT_EQ(ping->ping_Image->sprite, ping->pingSprite[size_t(c.sprite)]);
    EXPECT_EQ(ping->ping_Image->color, c.colour);
    gm->inGlobalRoom = false;
    h.Frames(1);
    EXPECT_FALSE(GameHarness::Shown(icon));
}

const engine::Color kGreen{0.3372f, 0.7921f, 0.0039f, 1}, kOrange{1, 0.5627f, 0, 1}, kRed{1, 0.2311f, 0.4384f, 1};

INSTANTIATE_TEST_SUITE_P(Bands, PingIndicator,
                         ::testing::Values(PingShown{"Ms40", 40, 0, kGreen, "40"}, PingShown{"Ms150", 150, 0, kGreen, "150"},
                                           PingShown{"Ms151", 151, 1, kOrange, "151"},
                                           PingShown{"Ms250", 250, 1, kOrange, "250"},
                                           PingShown{"Ms251", 251, 2, kRed, "251"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a room race: the own player and opponents spawned by the stand-in, the race scene ----

namespace {

Json SpawnRecordFor(const std::string& id, int index, const std::string& name, int car) {
    return {{"i", id}, {"index", index}, {"un", name}, {"ci", car}, {"wi", 0}, {"coi", 1}, {"li", -1}, {"s", 0},
            {"np", "PLATE"}, {"sul", 1}, {"bul", 1}, {"hul", 1}, {"ali", 0}, {"uc", 50000}, {"h", 0}, {"pr", 0},
            {"mp", 3}, {"uls", 1}, {"trp", 0}, {"trw", 0}, {"lighting", 0}, {"l", 0}, {"ri", 0}, {"loi", "L1"}};
}

Json Report(const std::string& id, float x, float z, float l, float s = 0, float m = 0, float a = 0, float c = 0) {
    return {{"d", id}, {"p", {{"x", x}, {"z", z}}}, {"l", l}, {"s", s}, {"m", m}, {"a", a}, {"c", c}};
}

}  // namespace

class RoomRace : public RaceSync {
protected:
    // The own player "p1" in slot 0 and opponents in the next slots, then the race scene of
    // Green after its countdown and the server's start.
    void EnterRace(const std::vector<std::string>& opponents = {"p9"}) {
        ConnectAndRegister();
        gm->userLastSelectedGameMode = Multiplayer;
        gm->inGlobalRoom = true;  // as the lobby sets it when it joins
        server.Command({{"cmd", "emit"}, {"event", "spawn"}, {"data", SpawnRecordFor("p1", 0, "ZOE", 0)}});
        int slot = 1;
        for (const std::string& id : opponents)
            server.Command({{"cmd", "emit"}, {"event", "spawn"}, {"data", SpawnRecordFor(id, slot++, "RIVAL" + id, 3)}});
        ASSERT_TRUE(Until([&] { return client->serverObjects.size() == opponents.size() + 1; }));
        h.Seconds(0.6f);
        gm->multiplayerLocation = Green;
        gm->lobbyState = LobbyState::InGame;
        client->ResetThePositionIfTheOpponentPlayers();
        client->RotateTheOpponentsForGame();
        gm->currentScene = SceneName::GameScene;
        engine::SceneObject::Find("LoadScene")->GetComponent<LoadSceneController>()->LoadLevel(kRaceScenes[Green]);
        ASSERT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == kRaceScenes[Green]; }));
        ASSERT_TRUE(Until([&] { return gm->gameStarted || gm->multiplayerGameTimerStarted; }, 15));
        server.Command({{"cmd", "emit"}, {"event", "CanStartTheRace"}});
        ASSERT_TRUE(Until([&] { return gm->canStartRace; }));
    }
    engine::Transform& Car(const std::string& id) { return client->serverObjects.at(id)->transform(); }
    // Sends a report and steps one frame at a time until the frame that handled it; the car's
    // position just before that frame is in `before`.
    bool ReportHandled(const Json& report, engine::Vector3& before) {
        const int count = client->numberOfServerSync;
        const std::string id = report["d"];
        server.Command({{"cmd", "emit"}, {"event", "updatePosition"}, {"data", report}});
        for (int i = 0; i < 2000; ++i) {
            before = Car(id).position();
            h.Frames(1);
            if (client->numberOfServerSync != count) return true;
            GameHarness::PauseMilliseconds(2);
        }
        return false;
    }
};

TEST_F(RoomRace, AFreshFarReportIsApproachedByATenthOfTheGapEachFrame) {
    EnterRace();
    const float z0 = Car("p9").position().z;
    engine::Vector3 before;
    ASSERT_TRUE(ReportHandled(Report("p9", 1.75f, z0 + 100, 20), before));
    // Aimed half a second ahead: 100 + 0.5 x 20.
    const float target = z0 + 110, height = gm->carHeightAdjust[3];
    for (int frame = 0; frame < 5; ++frame) {
        const engine::Vector3 now = Car("p9").position();
        EXPECT_NEAR(now.z, before.z + (target - before.z) * 0.1f, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(now.x, before.x + (1.75f - before.x) * 0.1f, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(now.y, height, 1e-4f);
        before = now;
        h.Frames(1);
    }
}

TEST_F(RoomRace, AStaleReportOrANearOneIsDeadReckoned) {
    EnterRace();
    engine::Vector3 before;
    // Far, but older than 0.1 s from the seventh frame on: from then on speed and steering only.
    ASSERT_TRUE(ReportHandled(Report("p9", 0, Car("p9").position().z + 200, 20, 0.5f, 3), before));
    h.Seconds(0.2f);
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 20; ++frame) {
        before = Car("p9").position();
        h.Frames(1);
        const engine::Vector3 now = Car("p9").position();
        EXPECT_NEAR(now.z - before.z, 20 * dt, 1e-3f) << "the reported speed, once the correction window closed";
        EXPECT_NEAR(now.x - before.x, 0.5f * dt * 3, 1e-4f) << "steering x multiplier per second";
    }
    // Fresh but within 2 m of the car (and not the 20th report): dead reckoning too.
    h.Seconds(0.3f);
    const float z = Car("p9").position().z;
    ASSERT_NE((client->numberOfServerSync + 1) % 20, 0);
    ASSERT_TRUE(ReportHandled(Report("p9", 0, z - 9.5f, 20), before));  // aims at z + 0.5
    const engine::Vector3 now = Car("p9").position();
    EXPECT_NEAR(now.z - before.z, 20 * dt, 1e-3f);
}

TEST_F(RoomRace, OutOfFormReportsAndReportsForNoOpponentChangeNothing) {
    EnterRace();
    struct Case { const char* name; Json report; };
    Json noSpeed = Report("p9", 0, 500, 20);
    noSpeed.erase("l");
    Json quoted = Report("p9", 0, 500, 20);
    quoted["p"]["z"] = "500";
    const Case cases[] = {
        {"unknown id", Report("p7", 0, 500, 20)},
        {"own id", Report("p1", 0, 500, 20)},
        {"speed missing", noSpeed},
        {"position as text", quoted},
        {"no position", {{"d", "p9"}, {"l", 20}, {"s", 0}, {"m", 0}, {"a", 0}, {"c", 0}}},
    };
    for (const Case& c : cases) {
        const int count = client->numberOfServerSync;
        server.Command({{"cmd", "emit"}, {"event", "updatePosition"}, {"data", c.report}});
        Until([&] { return false; }, 0.3f);
        EXPECT_EQ(client->numberOfServerSync, count) << c.name;
        EXPECT_LT(Car("p9").position().z, 400) << c.name;
        EXPECT_LT(Car("p1").position().z, 400) << c.name;
    }
}
