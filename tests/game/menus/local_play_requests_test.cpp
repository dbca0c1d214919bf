// The landing screen's requests to the second base in local play: the game started with the
// second base and the probe's address in the environment, as scripts/server.sh prints them,
// reaches the local server (the one scripts/server.sh starts) on the player's path: referral
// code, claim, redeem and feedback. A plain address outside this machine is not used.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/device/device.h"
#include "engine/net/http.h"
#include "engine/net/test_server.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/menus/landing_fixture.h"
#include "game/support/ui_tap.h"

using namespace game;

namespace {

// Set before the game starts, unset after it has gone.
struct Environment {
    // The last argument of setenv, 1, replaces a value already set in the shell that runs the
    // tests, so the game sees these two addresses. setenv copies the strings, so temporaries may
    // be passed.
    Environment(const std::string& secondBase, const std::string& probe) {
        setenv("OVERLANE_API_URL", secondBase.c_str(), 1);
        setenv("OVERLANE_PROBE_URL", probe.c_str(), 1);
    }
    ~Environment() {
        unsetenv("OVERLANE_API_URL");
        unsetenv("OVERLANE_PROBE_URL");
    }
};

struct LocalPlayRequests : ::testing::Test {
    // The member order matters. The server must exist before its addresses can be put in the
    // environment, and both variables must be set before the fixture starts the game. Destruction
    // runs in reverse, so the game goes first.
    TestServer server;
    Environment env{server.Url("/apps/api/"), server.Url("/status/405")};
    LandingFixture f{LandingFixture::PastTheGuide};

    void Tap(const engine::Ref<engine::Button>& button) {
        f.h.Seconds(0.6f);
        TapOn(f.h, button->gameObject());
    }
    // InjectText names no field, so the tap has to select the input first.
    void Type(engine::InputField& input, const std::string& text) {
        f.h.Seconds(0.6f);
        TapOn(f.h, input.gameObject());
        engine::EventSystem::Get().InjectText(text);
        f.h.Frames(2);
    }
    // The two frames let the tap take effect before the first look; otherwise the state left by
    // the previous request could already satisfy the condition. False means the wait ran out.
    bool Settled() {
        f.h.Frames(2);
        return f.h.RunUntilReal([&] { return !f.menu().referAndEarnLoadingPanel->activeSelf() && f.gm().receivedResponseFromServer; });
    }
    std::string Ask(const std::string& path) {
        auto request = engine::Http::Get().Get(server.Url(path), 5);
        f.h.RunUntilReal([&] { return request->IsDone(); });
        return request->result().body;
    }
    // Counts requests for the same path the game was given as its probe. The answer must be a bare
    // number, since std::stoi throws on anything else.
    int Probes() { return std::stoi(Ask("/seen/status/405")); }
};

}  // namespace

TEST_F(LocalPlayRequests, ReferralClaimRedeemAndFeedbackReachTheLocalServer) {
    MainMenu& m = f.menu();
    const int64_t cash = f.gm().userCoins;
    const std::string device = engine::Device::Get().uniqueId();

    // Taken before the first tap, so the checks compare differences and probes made during
    // start-up do not matter.
    const int probes = Probes();
    Tap(m.referAndEarn_Button);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Probes(), probes + 1);
    // userUniqueId is still empty here because the player has no id yet; the later requests carry
    // 501.
    EXPECT_EQ(Ask("/log/getReferralCode.php"), "userUniqueId=&androidId=" + device);
    EXPECT_EQ(f.h.store.GetString("URC"), "TOVA501");
    EXPECT_EQ(m.referandEarCode->text, "TOVA501");
    EXPECT_TRUE(f.gm().userOnline);
    EXPECT_NE(m.internetPopUp->anchoredPosition().x, 0);  // no network notice

    Tap(m.claim_Button);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Ask("/log/resetClaimCount.php"), "androidId=" + device + "&newRedeemCount=3&userUniqueId=501");
    EXPECT_EQ(f.gm().userCoins, cash + 300000);

    Tap(m.redeemTab_Button);
    Type(*m.redeemCodeInputField_Text, "friend7");
    Tap(m.redeemCodeSubmit_Button);
    ASSERT_TRUE(Settled());
    // The code is typed as "friend7" and sent in capitals. The reward is 100000 on top of the
    // claimed 300000, hence cash + 400000 below.
    EXPECT_EQ(Ask("/log/claimReferral.php"), "androidId=" + device + "&userUniqueId=501&friendCode=FRIEND7");
    EXPECT_EQ(f.gm().userCoins, cash + 400000);
    Tap(m.redeemGotIt_Button);

    Tap(m.feedBack_Button);
    Type(*m.feedBack_MailId_InputField, "racer@example.com");
    Type(*m.feedBack_Description_InputField, "Local roads");
    Tap(m.feedbackSubmit_Button);
    ASSERT_TRUE(Settled());
    // rfind with position 0 can match only at the very start, so this tests a prefix and leaves
    // the fields after emailId unchecked.
    EXPECT_EQ(Ask("/log/appFeedback.php").rfind("platform=Android&appVer=161&feedback=Local%20roads&emailId=racer%40example.com&", 0), 0u);
    EXPECT_EQ(m.feedbackFormPopUp_TextKey->CharacSelectionName->text, "Thank you for your feedback!");
    // Four requests, four probes: referral code, claim, redeem and feedback.
    EXPECT_EQ(Probes(), probes + 4);  // each request probed first
}

TEST(LocalPlaySettings, APlainAddressOutsideThisMachineLeavesTheBuiltInSecondBase) {
    // Names under .invalid are reserved and never resolve. The variables must again be set before
    // the fixture is built.
    Environment env{"http://game.example.invalid/apps/api/", "http://game.example.invalid/status/405"};
    ::testing::internal::CaptureStderr();
    LandingFixture f{LandingFixture::PastTheGuide};
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.menu().getReferalCodeUrl, "https://127.0.0.1:3000/apps/api/getReferralCode.php");
    EXPECT_NE(f.menu().googleURL, "http://game.example.invalid/status/405");
}
