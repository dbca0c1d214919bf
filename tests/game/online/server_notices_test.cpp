// Remote configuration at launch and the garage's server pop-ups, against the stand-in.
#include "engine/device/device.h"
#include "engine/device/permissions_bridge.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/garage/garage.h"
#include "game/online/online_fixture.h"
#include "game/online/server_time_out_popup_control.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

Json Config(Json fields) {
    Json base = {{"adDuration", 90}, {"maxAd", 4}, {"status", "S"}, {"maxRewardedAds", 7}, {"mediation", 2},
                 {"sendChallengeData", 1}, {"quiz", 1}, {"offerWall", 1}, {"rewards_banner_url", ""},
                 {"rewards_banner_ver", 0}, {"can_show_rewards_banner", "N"}, {"enableAds", 0}, {"sm_ver", 0},
                 {"sm_title", "T"}, {"sm_content", "C"}, {"sm_btn_text", "B"}, {"sm_url", "https://example.com/m"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) base[it.key()] = it.value();
    return {{"json", base}};
}

}  // namespace

// Boots the game against one prepared answer. Each test seeds the store first, so that a value
// kept can be told from a value taken.
class RemoteConfiguration : public OnlineTest {
protected:
    // The launch's request answered by `answer`, from a store seeded by `seed`.
    template <class Seed>
    void Launch(const Json& answer, Seed seed) {
        // The answer has to be in place before Boot, since the launch itself sends the request.
        server.Answer("/remote_config", Json::array({answer}));
        Boot(seed);
        // CRT is stored after a failed request as well as after a good one, so its arrival ends
        // the wait in both. A seed must not set it, or the wait would end before the answer was
        // handled.
        ASSERT_TRUE(Until([&] { return h.store.HasKey("CRT"); }));
    }
};

TEST_F(RemoteConfiguration, IsPostedOnceAtLaunchAndItsValuesStored) {
    Launch(Config({{"sm_ver", 4}}), [](engine::PrefsStore& s) { s.SetInt("userCoins", 1234); });
    const auto requests = Requests("/remote_config");
    ASSERT_EQ(requests.size(), 1u);
    std::vector<std::string> keys;
    // The keys are gathered in the order they were sent, so the comparison below fixes their order
    // as well as their names.
    for (auto it = requests[0]["data"].begin(); it != requests[0]["data"].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"appVer", "androidId", "pseudoId", "xpLevel", "cash", "os", "time_zone",
                                              "game_code", "platform"}));
    EXPECT_EQ(requests[0]["data"]["appVer"], 161);
    EXPECT_EQ(requests[0]["data"]["cash"], 1234);
    EXPECT_EQ(requests[0]["data"]["os"], 1);
    EXPECT_EQ(requests[0]["data"]["pseudoId"], "");
    EXPECT_EQ(gm->maxRewardedVideoAds, 7);
    EXPECT_EQ(gm->maxIntersitialAds, 4);
    EXPECT_EQ(gm->minimumTimeToShowInterstitialAds, 90);
    EXPECT_FALSE(gm->initializeAdSdk);
    // The fallback of -1 differs from each expected value, so a key that was never written fails
    // here.
    for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
             {"maxRAds", 7}, {"maxIAds", 4}, {"minAdDuration", 90}, {"mediation", 2}, {"SCDTS", 1}, {"quiz", 1},
             {"offerWall", 1}, {"smVer", 4}})
        EXPECT_EQ(h.store.GetInt(key, -1), value) << key;
    EXPECT_EQ(h.store.GetString("smTitle", ""), "T");
    EXPECT_EQ(h.store.GetString("sm_Url", ""), "https://example.com/m");
    // The harness's clock: 2026-06-01 09:00:00 UTC, local the same.
    EXPECT_EQ(h.store.GetString("CRT", ""), "26:06:01:09:00:00");
}

// The stored version 3 equals the one sent, so the message is passed over as a whole: the title
// stays "old" rather than "T", and smContent is not even created.
TEST_F(RemoteConfiguration, AnUnchangedSpecialMessageVersionLeavesItsKeys) {
    Launch(Config({{"sm_ver", 3}}), [](engine::PrefsStore& s) {
        s.SetInt("smVer", 3);
        s.SetString("smTitle", "old");
    });
    EXPECT_EQ(h.store.GetString("smTitle", ""), "old");
    EXPECT_EQ(gm->smTitle, "old");
    EXPECT_FALSE(h.store.HasKey("smContent"));
}

// The stored version already equals the one sent, so the address has to be taken without a version
// change to prompt it.
TEST_F(RemoteConfiguration, TheRewardsBannerTakesItsUrlButAVersionOnlyWithOne) {
    Launch(Config({{"can_show_rewards_banner", "Y"}, {"rewards_banner_url", "https://example.com/b.png"}, {"rewards_banner_ver", 2}}),
           [](engine::PrefsStore& s) { s.SetInt("RBV", 2); });
    EXPECT_EQ(gm->promotionalImageUrl, "https://example.com/b.png");
    EXPECT_EQ(gm->rewardsBannerVersion, 2);
}

// The answer offers version 5 with an empty address. Both the live value and the stored RBV have
// to stay at 2.
TEST_F(RemoteConfiguration, ANewBannerVersionWithoutAUrlIsNotTaken) {
    Launch(Config({{"can_show_rewards_banner", "Y"}, {"rewards_banner_url", ""}, {"rewards_banner_ver", 5}}),
           [](engine::PrefsStore& s) { s.SetInt("RBV", 2); });
    EXPECT_EQ(gm->promotionalImageUrl, "");
    EXPECT_EQ(gm->rewardsBannerVersion, 2);
    EXPECT_EQ(h.store.GetInt("RBV", 0), 2);
}

// One way for the request to go wrong; `name` becomes the suffix of the test's name, so it must be
// unique and alphanumeric.
struct ConfigFailure {
    const char* name;
    Json answer;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// bytes.
void PrintTo(const ConfigFailure& c, std::ostream* os) { *os << c.name; }

class RemoteConfigurationFailure : public RemoteConfiguration, public ::testing::WithParamInterface<ConfigFailure> {};

// The seeded 6 is what a failure must leave alone. Two of the answers carry maxAd 1, so taking
// even part of them would show as 1. The time is checked inside Launch, which does not get past
// its wait until CRT is stored.
TEST_P(RemoteConfigurationFailure, KeepsTheStoredValuesAndStillNotesTheTime) {
    Launch(GetParam().answer, [](engine::PrefsStore& s) { s.SetInt("maxIAds", 6); });
    EXPECT_EQ(gm->maxIntersitialAds, 6);
    EXPECT_EQ(h.store.GetInt("maxIAds", 0), 6);
    EXPECT_FALSE(h.store.HasKey("maxRAds"));
}

// From the transport upwards: a dropped connection, an HTTP error, a body that is not JSON, one
// nested deeply enough to exhaust the stack of code that recurses per level, and a well-formed
// answer whose status is a refusal.
INSTANTIATE_TEST_SUITE_P(Failures, RemoteConfigurationFailure,
                         ::testing::Values(ConfigFailure{"Dropped", {{"drop", true}}},
                                           ConfigFailure{"HttpError", {{"code", 500}, {"body", "down"}}},
                                           ConfigFailure{"NotJson", {{"body", "<html>"}}},
                                           ConfigFailure{"NestedAMillionDeep",
                                                         {{"body", R"({"status":"S","maxAd":1,"deep":)" +
                                                                       std::string(1000000, '[') +
                                                                       std::string(1000000, ']') + "}"}}},
                                           ConfigFailure{"Refused", {{"json", {{"status", "E"}, {"maxAd", 1}}}}}),
                         [](const ::testing::TestParamInfo<ConfigFailure>& i) { return std::string(i.param.name); });

// Stands in the garage with its pop-ups found and settled, and counts the notices the client
// raises, so that a test can tell when an account check has been answered.
class ServerPopups : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Boot();
        EnterGarage();
        popups = engine::SceneObject::FindObjectOfType<ServerTimeOutPopupControl>();
        ASSERT_TRUE(popups);
        // Each of the three events bumps the same counter, as Check needs to know that an answer
        // came, not which one. The tokens are kept for StopCounting.
        for (engine::Event* e : {&client->OnLobbyPosterInfoReceived, &client->OnForcedUpdate, &client->OnMaintenanceMode})
            tokens.emplace_back(e, e->Subscribe([this] { ++answers; }));
        h.Seconds(1.5f);  // the garage's opening moves have settled
    }
    // Takes off the fixture's own handlers, after which an event's Count() speaks for the game's
    // subscribers alone. Check cannot be used afterwards, as its wait depends on the counter.
    void StopCounting() {
        for (auto& [event, token] : tokens) event->Unsubscribe(token);
        tokens.clear();
    }
    std::vector<std::pair<engine::Event*, engine::Event::Token>> tokens;
    // A check of the account answered with `fields`, as the lobby's buttons start it.
    void Check(Json fields) {
        Json answer = {{"status", "S"}, {"maintenance", "N"}, {"forced_update", "N"}, {"unclaimed", "N"}};
        for (auto it = fields.begin(); it != fields.end(); ++it) answer[it.key()] = it.value();
        server.Answer("/check_qv_id", Json::array({{{"json", answer}}}));
        // Read before the routine starts, so an answer that comes at once is still seen as a rise.
        const int before = answers;
        client->StartRoutine(client->MultiplayerFirstPingToTheServer());
        // Every answer raises one of them: the poster for a plain one or a refusal, else its notice.
        ASSERT_TRUE(Until([&] { return answers > before; }));
        h.Seconds(0.5f);  // the pop-up has slid in
    }
    int answers = 0;
    // A pop-up is shown by sliding its anchor to x = 0 and hidden by moving it elsewhere, so its
    // active flag would not tell.
    static bool OnScreen(const engine::Ref<engine::RectTransform>& r) { return r->anchoredPosition().x == 0; }
    std::string Timer() const { return popups->serverTimeOut_Timer_Text->text; }
    ServerTimeOutPopupControl* popups = nullptr;
};

// 3726 seconds are 1 hour, 2 minutes and 6 seconds. The text is blanked or overwritten between the
// steps, so each expectation proves a fresh write or the lack of one.
TEST_F(ServerPopups, TheMaintenanceCountdownIsWrittenOnceASecond) {
    Check({{"maintenance", "Y"}, {"maintenance_time", 3726}});
    ASSERT_TRUE(popups->maintenanceTimerCanUpdate);
    EXPECT_TRUE(OnScreen(popups->serverTimeOut_Transform));
    EXPECT_TRUE(gm->multiplayerMaintenance);
    // Half a second into a second of the countdown, so that frame steps never cross it.
    gm->maintanenceModeRemainingTime = 3726.5f;
    popups->intervalTimeToUpdateTime = 0;
    popups->serverTimeOut_Timer_Text->text = "";
    // From 3726.5 this leaves about 3725.49, written as 05S. The next 0.9 seconds end at 1.91,
    // short of the second write; another 0.15 make 2.06, leaving about 3724.44, written as 04S.
    h.Seconds(1.01f);
    EXPECT_EQ(Timer(), "01H : 02M : 05S");
    popups->serverTimeOut_Timer_Text->text = "unchanged";
    h.Seconds(0.9f);
    EXPECT_EQ(Timer(), "unchanged");
    h.Seconds(0.15f);
    EXPECT_EQ(Timer(), "01H : 02M : 04S");
}

TEST_F(ServerPopups, TheCountdownsEndInTheLobbyLeavesItWithEndlessSelected) {
    Check({{"maintenance", "Y"}, {"maintenance_time", 2}});
    ASSERT_TRUE(popups->maintenanceTimerCanUpdate);
    // Check has used about half a second of the two, so the lobby and the chosen mode are in place
    // before the countdown runs out. They decide what its end does: the player is moved out of the
    // lobby and the mode falls back to Endless.
    gm->userLastSelectedGameMode = GameModeId::Multiplayer;
    Garage::instance->backClickCount = int(GarageBackStep::Lobby);
    h.Seconds(2.5f);
    EXPECT_FALSE(popups->maintenanceTimerCanUpdate);
    EXPECT_FALSE(gm->multiplayerMaintenance);
    EXPECT_EQ(Timer(), "- : - : -");
    EXPECT_EQ(gm->userLastSelectedGameMode, GameModeId::Endless);
    EXPECT_FALSE(OnScreen(popups->serverTimeOut_Transform));
    EXPECT_FALSE(BlockerShown());
}

// Ten minutes cannot run out during the test, so it is the tap that stops the countdown and lifts
// the blocker.
TEST_F(ServerPopups, TheMaintenancePopUpClosesUnderTheFinger) {
    Check({{"maintenance", "Y"}, {"maintenance_time", 600}});
    EXPECT_TRUE(BlockerShown());  // under the pop-up
    TapAt("ServerTimeOut_Canvas/serverTimeOut_Transform/serverTimeOutPopup_Close_Button");
    h.Seconds(0.5f);
    EXPECT_FALSE(popups->maintenanceTimerCanUpdate);
    EXPECT_FALSE(OnScreen(popups->serverTimeOut_Transform));
    EXPECT_FALSE(BlockerShown());
}

TEST_F(ServerPopups, AForcedUpdateOffersTheStoreOrNotNow) {
    Check({{"forced_update", "Y"}});
    EXPECT_TRUE(OnScreen(popups->forceUpdate_Transform));
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(client->blocker_StatusText->text, "Please wait!");
    TapAt("ServerTimeOut_Canvas/forceUpdate_Transform/forceUpdate_NotNow_Button");
    h.Seconds(0.5f);
    EXPECT_FALSE(OnScreen(popups->forceUpdate_Transform));
    EXPECT_FALSE(BlockerShown());
    EXPECT_TRUE(engine::Device::Get().openedUrls().empty());

    // The notice is raised again after being put off. Nothing had been opened until now, so a list
    // holding just the store page shows that Ok opened it, and once.
    Check({{"forced_update", "Y"}});
    TapAt("ServerTimeOut_Canvas/forceUpdate_Transform/forceUpdate_Ok_Button");
    h.Seconds(0.5f);
    EXPECT_EQ(engine::Device::Get().openedUrls(), std::vector<std::string>{popups->storePageURL});
    EXPECT_FALSE(OnScreen(popups->forceUpdate_Transform));
    EXPECT_FALSE(BlockerShown());
}

// The error box is switched on and off as an object instead of sliding, so the tap's effect is
// checked without waiting.
TEST_F(ServerPopups, ARefusalShowsTheServerErrorUntilOk) {
    Check({{"status", "N"}});
    EXPECT_TRUE(popups->serverErrorPopup->activeSelf());
    TapAt("ServerTimeOut_Canvas/serverErrorPopup/serverErrorPopup_OK_Button");
    EXPECT_FALSE(popups->serverErrorPopup->activeSelf());
}

TEST_F(ServerPopups, OnceTheGarageIsGoneNoPopUpHearsTheNotices) {
    server.Answer("/check_qv_id", Json::array({{{"json", {{"status", "S"}, {"forced_update", "Y"}}}}}));
    gm->currentScene = SceneName::LandingScreen;
    engine::SceneObject::Find("LoadScene")->GetComponent<LoadSceneController>()->LoadLevel(kLandingScene);
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == kLandingScene; }));
    h.Seconds(2);
    // The fixture itself listens to two of the events below, so its handlers must go before a
    // count of zero can mean that the garage's pop-ups let go.
    StopCounting();
    EXPECT_EQ(client->OnForcedUpdate.Count(), 0u);
    EXPECT_EQ(client->OnMaintenanceMode.Count(), 0u);
    EXPECT_EQ(client->OnErrorFromServer.Count(), 0u);
    client->StartRoutine(client->MultiplayerFirstPingToTheServer());
    // With the counter detached, the manager's flag is the sign that the answer was handled. It is
    // set although no pop-up listens, and the blocker must stay down.
    ASSERT_TRUE(Until([&] { return gm->forcedUpdate; }));
    h.Frames(1);
    EXPECT_FALSE(BlockerShown());
}

// SetUp has already entered the garage, so the recorded calls are searched afterwards; the exact
// count also fails if the status is asked for twice.
TEST_F(ServerPopups, TheGarageAsksThePhonesPlugInForTheNetworkStatus) {
    const auto& calls = engine::PermissionsBridge::Get().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), engine::PermissionsBridge::Call{"PermissionsClass", "NetworkStatus"}), 1);
}
