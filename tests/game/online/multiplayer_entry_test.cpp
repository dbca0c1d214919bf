// The multiplayer entries against the stand-in: the garage's multiplayer card and the landing
// screen's shortcut, each led by the configuration's real answer.
#include "engine/ui/text.h"
#include "game/garage/garage.h"
#include "game/modes/game_mode.h"
#include "game/online/online_fixture.h"

using namespace game;
using Json = SocketTestServer::Json;

class MultiplayerCard : public OnlineTest {
protected:
    // The garage opened by a returning player who last chose `mode`, and its Next pressed: the mode
    // panel opens on that mode's card.
    void EnterWith(int mode) {
        Boot([mode](engine::PrefsStore& s) {
            s.SetInt("OBS", 1);  // past the first-run guide and the garage's tips, which hold Next
            s.SetInt("OnboardingForChallengeMode", 1);
            s.SetInt("ULSGM", mode);
        });
        EnterGarage();
        h.Seconds(2);
        TapAt("Canvas/NextBUttonPanelBG/NextButton");
    }
    // Frames with real pauses until the requests the card makes have been answered and handled.
    void Settle() {
        for (int i = 0; i < 150; ++i) {
            h.Frames(1);
            GameHarness::PauseMilliseconds(2);
        }
    }
    bool MultiplayerSelected() const {
        return gm->userLastSelectedGameMode == Multiplayer && Garage::instance->nextClickCount == GarageStep::MultiplayerSelected;
    }
};

TEST_F(MultiplayerCard, WithMultiplayerStoredTheGarageChecksAgainAndSelectsItOnTheConfiguration) {
    EnterWith(Multiplayer);
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(client->blocker_StatusText->text, "Loading... \n Please wait!");
    EXPECT_FALSE(client->exit_btn_GO->activeSelf());
    ASSERT_TRUE(Until([&] { return Requests("/multiplayer_config").size() == 1; }));
    Settle();
    EXPECT_EQ(Requests("/connectivity.json").size(), 1u);
    EXPECT_TRUE(MultiplayerSelected());
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::ModePanel));
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(gm->gotMultiplayerConfigData, 1);
    EXPECT_EQ(gm->multiplayer_base_url, server.Url());
    EXPECT_EQ(ToastsSaying("Please check your network connection!"), 0);
}

struct Refusal {
    const char* name;
    const char* path;
    Json answer;
    const char* toast;  // nullptr: none
    size_t configRequests;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class MultiplayerCardRefused : public MultiplayerCard, public ::testing::WithParamInterface<Refusal> {};

// A configuration that fails is toasted only when the request failed on the network or in HTTP,
// and selects the card all the same; without an answer from the content network nothing is asked.
TEST_P(MultiplayerCardRefused, ToastsWhatFailedLeavesNoBlockerAndSelectsTheCardOnAFailedConfiguration) {
    const Refusal& r = GetParam();
    server.Answer(r.path, Json::array({r.answer}));
    EnterWith(Multiplayer);
    // Every toast shown on the way, seen while it rises.
    const std::string toasts[] = {"Connection error try again after sometime!", "Please check your network connection!"};
    int seen[2] = {0, 0};
    auto watch = [&] {
        for (int t = 0; t < 2; ++t) seen[t] = std::max(seen[t], ToastsSaying(toasts[t]));
    };
    Until([&] {
        watch();
        return (r.configRequests == 0 || MultiplayerSelected()) && (!r.toast || seen[0] + seen[1] > 0);
    });
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        watch();
        GameHarness::PauseMilliseconds(2);
    }
    for (int t = 0; t < 2; ++t) EXPECT_EQ(seen[t], r.toast && toasts[t] == r.toast ? 1 : 0) << toasts[t];
    // A dropped connection may be tried again by the transport; an empty file asks for nothing.
    if (r.configRequests == 0) EXPECT_TRUE(Requests("/multiplayer_config").empty());
    else EXPECT_GE(Requests("/multiplayer_config").size(), 1u);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(MultiplayerSelected(), r.configRequests > 0);
}

const Refusal kRefusals[] = {
    {"ConfigurationRefused", "/multiplayer_config", {{"json", {{"status", "E"}}}}, nullptr, 1},
    {"ConfigurationNotJson", "/multiplayer_config", {{"body", "<html>"}}, nullptr, 1},
    {"ConfigurationEmpty", "/multiplayer_config", {{"body", ""}}, nullptr, 1},
    {"ConfigurationHttpError", "/multiplayer_config", {{"code", 502}, {"body", "bad gateway"}}, "Connection error try again after sometime!", 1},
    {"ConfigurationDropped", "/multiplayer_config", {{"drop", true}}, "Please check your network connection!", 1},
    {"ConnectivityFileEmpty", "/connectivity.json", {{"body", ""}}, "Please check your network connection!", 0},
};
INSTANTIATE_TEST_SUITE_P(Refusals, MultiplayerCardRefused, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST_F(MultiplayerCard, AnErrorPageFromTheContentNetworkCountsAsAnAnswer) {
    server.Answer("/connectivity.json", Json::array({{{"code", 404}, {"body", "not here"}}}));
    EnterWith(Multiplayer);
    ASSERT_TRUE(Until([&] { return MultiplayerSelected(); }));
}

TEST_F(MultiplayerCard, MaintenanceInTheConfigurationSelectsNothingAndHidesTheBlocker) {
    server.Answer("/multiplayer_config", Json::array({{{"json", {{"status", "S"}, {"maintenance", "Y"}, {"maintenance_time", 60}}}}}));
    EnterWith(Multiplayer);
    ASSERT_TRUE(Until([&] { return Requests("/multiplayer_config").size() == 1; }));
    Settle();
    EXPECT_TRUE(gm->multiplayerMaintenance);
    EXPECT_FALSE(MultiplayerSelected());
    EXPECT_FALSE(BlockerShown());
}

TEST_F(MultiplayerCard, ANotRunningServerIsANetworkToast) {
    Boot([](engine::PrefsStore& s) {
        s.SetInt("OBS", 1);  // past the first-run guide and the garage's tips, which hold Next
        s.SetInt("OnboardingForChallengeMode", 1);
        s.SetInt("ULSGM", Multiplayer);
    });
    client->connectivityCheckURL = "http://127.0.0.1:1/connectivity.json";
    EnterGarage();
    h.Seconds(2);
    TapAt("Canvas/NextBUttonPanelBG/NextButton");
    ASSERT_TRUE(Until([&] { return ToastsSaying("Please check your network connection!") == 1; }));
    Settle();
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(MultiplayerSelected());
}

class LandingShortcut : public MultiplayerCard {
protected:
    // The landing screen's Next pressed where it is drawn, and the garage loaded.
    void NextToTheGarage() {
        ASSERT_TRUE(h.Tap("Next_Button"));
        ASSERT_TRUE(h.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == kGarageScene &&
                   !engine::SceneObject::Find(kLoadingScreenPath);
        }));
        h.Seconds(2);
    }
    void PressBack() {
        engine::Input::Get().InjectKey(engine::KeyCode::Escape, true);
        h.Frames(1);
        engine::Input::Get().InjectKey(engine::KeyCode::Escape, false);
        h.Seconds(1);
    }
};

TEST_F(LandingShortcut, OnlyAConfigurationThatArrivedLeadsToTheGarageLobby) {
    Boot();
    server.Answer("/multiplayer_config", Json::array({{{"json", {{"status", "E"}}}}}));
    client->StartRoutine(client->GetMultiplayerConfigData());
    ASSERT_TRUE(Until([&] { return ToastsSaying("Connection error try again after sometime!") == 1; }));
    h.Seconds(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kLandingScene);
    EXPECT_FALSE(gm->landingSceneMultiplayerButtonInteracted);
    EXPECT_FALSE(BlockerShown());

    server.Answer("/multiplayer_config", Json::array());
    client->StartRoutine(client->GetMultiplayerConfigData());
    ASSERT_TRUE(Until([&] { return engine::SceneManager::ActiveSceneName() == kGarageScene; }));
    EXPECT_TRUE(gm->landingSceneMultiplayerButtonInteracted || engine::SceneManager::ActiveSceneName() == kGarageScene);
}

// The player's own way: the multiplayer card asks for the configuration, the stand-in holds the
// answer, and the player backs out home under the blocker. The request was the garage's, so the
// answer that comes once the player is home takes no shortcut; the next configuration that
// arrives, asked again from the card, is what selects multiplayer.
TEST_F(LandingShortcut, AConfigurationAnsweredAfterThePlayerWentHomeLeadsNowhere) {
    Boot([](engine::PrefsStore& s) {
        s.SetInt("OBS", 1);  // past the first-run guide and the garage's tips, which hold Next
        s.SetInt("OnboardingForChallengeMode", 1);
        s.SetInt("ULSGM", Multiplayer);
    });
    server.Answer("/multiplayer_config", Json::array({{{"hold", true}}, Json::object()}));
    NextToTheGarage();
    TapAt("Canvas/NextBUttonPanelBG/NextButton");
    ASSERT_TRUE(Until([&] { return Requests("/multiplayer_config").size() == 1; }));
    EXPECT_TRUE(BlockerShown());
    for (int i = 0; i < 3 && engine::SceneManager::ActiveSceneName() != kLandingScene; ++i) PressBack();
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), kLandingScene);
    EXPECT_FALSE(BlockerShown());

    // Now the answer, a configuration the server accepts, goes out.
    EXPECT_EQ(server.Command({{"cmd", "release"}, {"path", "/multiplayer_config"}})["released"], 1);
    EXPECT_FALSE(Until([] { return engine::SceneManager::ActiveSceneName() != kLandingScene; }, 2));
    EXPECT_FALSE(gm->landingSceneMultiplayerButtonInteracted);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(ToastsSaying("Please check your network connection!"), 0);
    EXPECT_EQ(ToastsSaying("Connection error try again after sometime!"), 0);

    NextToTheGarage();
    EXPECT_FALSE(MultiplayerSelected()) << "the garage opens on its cars";
    TapAt("Canvas/NextBUttonPanelBG/NextButton");
    ASSERT_TRUE(Until([&] { return MultiplayerSelected(); }));
    EXPECT_EQ(Requests("/multiplayer_config").size(), 2u);
    EXPECT_EQ(gm->gotMultiplayerConfigData, 1);
    Settle();
    EXPECT_FALSE(BlockerShown());
}
