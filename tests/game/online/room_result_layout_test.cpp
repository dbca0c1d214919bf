// The room result as the loser of a two-player global race sees it, raced through the
// stand-in: the title, the winner's stamp and cash and the new-best-time stamp each show
// whole, nothing drawn over them, and the cash total is grouped as the header writes it.
#include <string>
#include <vector>

#include "engine/net/socket_test_peer.h"
#include "engine/ui/text.h"
#include "game/online/online_fixture.h"
#include "game/results/career_race_mode_ui_game_over.h"
#include "game/support/painted_ui.h"

using namespace game;

namespace {

constexpr const char* kGlobalRace = "FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button";
constexpr const char* kPanel = "GameOver_FX_Canvas/CareerRace_GameOver/CareerRace_GameOver_Panel";

}  // namespace

class RoomResultLayout : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        server.Command({{"cmd", "roomConfig"}, {"limits", false}});
        OpenLobbyAsReturningGuest(3141, 12000);
    }
    void TearDown() override {
        peer.reset();
        CloseConnection();
        OnlineTest::TearDown();
    }
    int Present() const { return int(std::count(client->networkStatusCodeArray.begin(), client->networkStatusCodeArray.end(), 1)); }
    std::unique_ptr<SocketTestPeer> peer;
};

TEST_F(RoomResultLayout, TheLosersResultShowsEachPartWhole) {
    SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS();
    peer = std::make_unique<SocketTestPeer>(
        server.port(), std::vector<std::string>{"--auto", "--name", "Ann", "--countdown", "1", "--load", "0.2", "--race", "2",
                                                "--time", "41.25"});
    ASSERT_TRUE(Until([&] { return peer->SawStatus("open"); }, 15));
    TapAt(kGlobalRace);
    ASSERT_TRUE(Until([&] { return Present() == 2; }, 20));
    ASSERT_TRUE(Until([&] { return engine::SceneManager::ActiveSceneName() == kRaceScenes[size_t(gm->multiplayerLocation)]; }, 40));
    HoldTheThrottle();
    ASSERT_TRUE(Race([&] { return gm->gameOver; }, 90));
    ASSERT_TRUE(Until([&] { return peer->SawEvent("calculateTheResult"); }, 5));
    h.Seconds(4);
    ASSERT_EQ(gm->playerRankIndexGlobal, 1) << "the peer won";

    const std::string panel = kPanel;
    for (const char* part : {"/Header/Title", "/WinnerStamp_Public", "/CashEarned", "/MultiplayerTimer_Stamp", "/Status",
                             "/CashLine/YourCash"}) {
        engine::SceneObject* o = engine::SceneObject::Find(panel + part);
        ASSERT_TRUE(o) << part;
        EXPECT_TRUE(painted_ui::Painted(*o)) << part;
        EXPECT_EQ(painted_ui::PaintedOver(*o), std::vector<std::string>{}) << part;
        const engine::Rect r = painted_ui::ScreenRect(*o);
        EXPECT_GE(r.yMin(), 0) << part;
        EXPECT_LE(r.yMax(), float(engine::Screen::Get().height())) << part;
    }
    // Nothing drawn over the latency badge either, nor it over the result.
    if (engine::SceneObject* ping = engine::SceneObject::Find("Ping/PingIcon")) {
        for (const char* part : {"/MultiplayerTimer_Stamp", "/CashEarned"})
            EXPECT_FALSE(painted_ui::Overlap(painted_ui::ScreenRect(*ping),
                                             painted_ui::ScreenRect(*engine::SceneObject::Find(panel + part))))
                << part;
    }
    // 12,000 less the 2,000 bet, written as the header writes cash.
    EXPECT_EQ(engine::SceneObject::Find(panel + "/CashLine/YourCash")->GetComponent<engine::Text>()->text, "10,000");
}
