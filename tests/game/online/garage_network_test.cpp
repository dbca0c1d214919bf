// The garage listening to the game-server client against the stand-in: a refused socket
// authentication and Back in a room, the winnings pop-up, and the return after a multiplayer
// race led by the configuration's answer.
#include "engine/core/clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/garage/garage.h"
#include "game/online/online_fixture.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

class GarageOnline : public OnlineTest {
protected:
    template <class Before>
    void EnterTheGarage(Before before) {
        // A player past the guide: no garage tip holds the back key.
        Boot([](engine::PrefsStore& s) {
            s.SetInt("OnboardingForChallengeMode", 1);
            s.SetInt("OBS", 1);
        });
        gm->multiplayer_base_url = server.Url();
        gm->qvid = 3131;
        before();
        EnterGarage();
        h.Seconds(1);
    }
    void EnterTheGarage() {
        EnterTheGarage([] {});
    }
    void TearDown() override {
        if (client) client->Close();
        if (client) Until([&] { return !client->wsConnected; }, 5);
        OnlineTest::TearDown();
    }
    // In a room, as the lobby screen leaves the garage when it seats the player (that screen
    // comes later: its state is set here).
    void SeatInARoom() {
        Garage::instance->backClickCount = int(GarageBackStep::Room);
        gm->inGlobalRoom = true;
        client->userInterestedInVoice = true;
        client->lobbyInteractedTime = engine::Time::time();
    }
    static int Back() { return Garage::instance->backClickCount; }
    // The back key, as the player's Back.
    void PressBack() {
        engine::Input::Get().InjectKey(engine::KeyCode::Escape, true);
        h.Frames(1);
        engine::Input::Get().InjectKey(engine::KeyCode::Escape, false);
        h.Frames(1);
    }
};

}  // namespace

TEST_F(GarageOnline, ARefusedAuthenticationTakesThePlayerOutOfTheRoomAtOnce) {
    EnterTheGarage();
    int& refused = Count(client->OnInvalidTokenAccessFromServer);
    server.Command({{"cmd", "handshake"}, {"auth", "E"}});
    client->ConnectToTheServer();
    SeatInARoom();
    ASSERT_TRUE(Until([&] { return refused == 1; }));
    h.Frames(2);
    EXPECT_EQ(Back(), int(GarageBackStep::Lobby));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_FALSE(client->userInterestedInVoice);
    EXPECT_FALSE(gm->inGlobalRoom);
    // The drop that the close brings leaves the garage at the lobby step.
    ASSERT_TRUE(Until([&] { return !client->wsConnected; }, 5));
    h.Frames(3);
    EXPECT_EQ(Back(), int(GarageBackStep::Lobby));
}

TEST_F(GarageOnline, BackInARoomWaitsOneAndAHalfSecondsAfterTheLastRoomEntry) {
    EnterTheGarage();
    client->ConnectToTheServer();
    ASSERT_TRUE(Until([&] { return gm->lobbyState == LobbyState::InLobby && !BlockerShown(); }));
    SeatInARoom();
    h.Seconds(1.2f);
    PressBack();
    EXPECT_EQ(Back(), int(GarageBackStep::Room));
    EXPECT_TRUE(client->IsConnected());
    EXPECT_TRUE(client->userInterestedInVoice);
    h.Seconds(0.4f);
    PressBack();
    EXPECT_EQ(Back(), int(GarageBackStep::Lobby));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_FALSE(client->userInterestedInVoice);
}

TEST_F(GarageOnline, TheWinningsPopUpComesWithTheAnswerAndGoesWhenTheClaimEnds) {
    EnterTheGarage();
    Garage& garage = *Garage::instance;
    Json ping = {{"status", "S"}, {"usertype", 1}, {"maintenance", "N"}, {"forced_update", "N"}, {"unclaimed", "Y"},
                 {"unclaimed_cash", 1200}, {"week_id", 31}, {"pWeekWin", {{"winners", Json::array()}, {"dataExist", "N"}}}};
    server.Answer("/check_qv_id", Json::array({{{"json", ping}}}));
    client->StartRoutine(client->MultiplayerFirstPingToTheServer());
    ASSERT_TRUE(Until([&] { return garage.userUnlaimedCashPopup_Transform->anchoredPosition().x == 0; }));
    auto* message = garage.unclaimedCashPopup_Text->gameObject().GetComponent<DynamicLocalizationKey>();
    EXPECT_EQ(message->stringRef.key(), "unclaimed_cash_won");
    EXPECT_EQ(message->stringValues, "1200");

    // A refused claim closes it too.
    server.Answer("/update_unclaimed_data", Json::array({{{"json", {{"status", "E"}}}}}));
    client->StartRoutine(client->ClaimUnclaimedMultiplayerCash());
    ASSERT_TRUE(Until([&] { return Requests("/update_unclaimed_data").size() == 1 && !BlockerShown(); }));
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(garage.userUnlaimedCashPopup_Transform->anchoredPosition().x, 3000);
}

// Back in the garage after a global room's race, the garage asks for the configuration, whose
// answer (or its failure) opens the lobby once, with no blocker left over it.
class GarageReturn : public GarageOnline, public ::testing::WithParamInterface<bool> {};

TEST_P(GarageReturn, TheConfigurationAnswerTakesTheReturnOnce) {
    const bool answered = GetParam();
    EnterTheGarage([&] {
        gm->globalGameOverToGarage = true;
        if (!answered) server.Answer("/multiplayer_config", Json::array({{{"json", {{"status", "E"}}}}}));
    });
    ASSERT_TRUE(Until([&] { return Requests("/multiplayer_config").size() == 1; }));
    ASSERT_TRUE(Until([&] { return !gm->globalGameOverToGarage; }));
    h.Seconds(1.5f);
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Lobby));
    EXPECT_FLOAT_EQ(engine::GetRectTransform(*engine::SceneObject::Find("FX_Canvas/Multiplayer"))->anchoredPosition().x, 0);
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(Garage::instance->nextButton_GO->activeSelf());
    EXPECT_EQ(Requests("/multiplayer_config").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ByAnswer, GarageReturn, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Received" : "Failed"; });
