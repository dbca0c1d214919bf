// The race side of a room against the stand-in: the application ping and its indicator, the
// opponents moved from their reports, the standings, the horn and the taunts.
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/online_fixture.h"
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
