// The landing screen's second-base requests against the local test server: the referral code
// fetched and stored, a friend's code redeemed once, the referral bonus claimed, feedback
// sent with its fields; time-outs, late, unreadable and refused answers; the offline probe.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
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

// Sends the landing screen's requests to a local server and checks what was posted, what the game
// kept and what the player sees. A tap first runs the reachability probe and then the request,
// during which receivedResponseFromServer is false. It turns true again on an answer or a
// time-out. The base path selects the server's behaviour, such as refused, unreadable, slow or
// held, so a test switches it just before the request it concerns. Held answers go out only
// through Release, oldest first.
struct LandingRequests : ::testing::Test {
    // Declared before the fixture, so it is built first and destroyed last: the server outlives
    // the game that talks to it.
    TestServer server;
    LandingFixture f{LandingFixture::PastTheGuide};

    void SetUp() override { UseBase("/apps/api/"); }
    void UseBase(const std::string& path) {
        f.gm().apiUrl = server.Url(path);
        // An error status on purpose: the probe takes any answer as being online.
        f.gm().googleURL = server.Url("/status/405");
        // The request addresses are built from the two values above, so a new base takes effect
        // only after this call.
        f.menu().BuildSecondBaseAddresses();
    }
    // Presses and releases the pointer at the middle of the object, once what moves has settled.
    void Tap(engine::SceneObject& o) {
        f.h.Seconds(0.6f);
        TapOn(f.h, o);
    }
    void Tap(const engine::Ref<engine::Button>& button) { Tap(button->gameObject()); }
    void Type(engine::InputField& input, const std::string& text) {
        // The tap gives the field the focus, which the injected text needs. SetText would skip
        // this path.
        Tap(input.gameObject());
        engine::EventSystem::Get().InjectText(text);
        f.h.Frames(2);
    }
    // Opens the feedback form, fills it in with the keyboard and sends it.
    void SendFeedback(const std::string& text) {
        MainMenu& m = f.menu();
        Tap(m.feedBack_Button);
        Type(*m.feedBack_MailId_InputField, "racer@example.com");
        Type(*m.feedBack_Description_InputField, text);
        Tap(m.feedbackSubmit_Button);
    }
    // Runs until the request in flight has ended, its overlay gone.
    bool Settled() {
        // Gives the tap two frames to start its request. Without them the overlay would not be up
        // yet, and the wait below could end before anything had begun.
        f.h.Frames(2);
        return f.h.RunUntilReal([&] { return !f.menu().referAndEarnLoadingPanel->activeSelf() && f.gm().receivedResponseFromServer; });
    }
    std::string Posted(const std::string& script) {
        // Asks the server's own log what the script was sent, past the game's request code. The
        // body is empty when the script was never called.
        auto request = engine::Http::Get().Get(server.Url("/log/" + script), 5);
        f.h.RunUntilReal([&] { return request->IsDone(); });
        return request->result().body;
    }
    // Lets the oldest held request of `script` have its answer; true once it is written.
    bool Release(const std::string& script) {
        // Allows 40 s instead of the 5 s in Posted, because this reply has to wait for the held
        // answer to be written.
        auto request = engine::Http::Get().Get(server.Url("/release/" + script), 40);
        f.h.RunUntilReal([&] { return request->IsDone(); }, 40);
        return request->result().body == "released";
    }
    // With the request held, lets the server's 20 s pass from the end of the probe; true when
    // the time-out's notice shows then and not before.
    bool TimedOut() {
        // The flag drops when the probe is over and the request itself starts, which is where the
        // 20 s begin.
        if (!f.h.RunUntilReal([&] { return !f.gm().receivedResponseFromServer; })) return false;
        // Checks both sides of the limit: nothing at 19.5 s, the notice at 20.5 s. The half second
        // past the limit also lets the pop-up slide into place.
        f.h.Seconds(19.5f);
        if (MessageShown()) return false;
        f.h.Seconds(1);
        return MessageShown() && Message() == kTimeOutNotice && !f.menu().referAndEarnLoadingPanel->activeSelf();
    }
    static constexpr const char* kTimeOutNotice = "The server did not answer in time. Check your network and try again.";
    static std::string Shown(const engine::Ref<engine::Text>& text) { return text->text; }
    std::string Message() { return f.menu().internetMessage_Text->text; }
    // Compares with exactly 0, so a pop-up still sliding counts as not shown.
    bool MessageShown() { return f.menu().internetPopUp->anchoredPosition().x == 0; }
    void OpenReferral() {
        Tap(f.menu().referAndEarn_Button);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Settled());
        f.h.Seconds(0.5f);
    }
};

}  // namespace

TEST_F(LandingRequests, TheReferralCodeIsFetchedStoredOnceAndSentBackWithItsDigest) {
    OpenReferral();
    const std::string device = engine::Device::Get().uniqueId();
    // A new store holds no user id yet, so the field goes out empty and the device id stands
    // alone.
    EXPECT_EQ(Posted("getReferralCode.php"), "userUniqueId=&androidId=" + device);
    EXPECT_EQ(f.h.store.GetString("URC"), "TOVA501");
    EXPECT_EQ(f.h.store.GetInt("UUID"), 501);
    EXPECT_EQ(f.h.store.GetString("URB"), "100000");
    EXPECT_EQ(f.gm().yourReferalCode, "TOVA501");
    MainMenu& m = f.menu();
    EXPECT_EQ(Shown(m.referandEarCode), "TOVA501");
    EXPECT_EQ(m.inviteYourFriendsReferer_Key->CharacSelectionName->text, "Invite your friend & earn 100,000 TOVA NIX Cash");
    EXPECT_EQ(Shown(m.totalNumberOfFriendsRedeemed), "5");
    EXPECT_EQ(Shown(m.newlyRedeemedFriends_Text), "3 of your friend(s) redeemed your code recently");
    // Only the new redeems are paid: 3 friends at 100,000 each make 300,000, while the 5 above is
    // the total so far.
    EXPECT_EQ(Shown(m.claimYourReferalBonus), "Claim your referral bonus - 300,000 cash");
    EXPECT_TRUE(m.claimNewlyRedeemedCash_Go->activeInHierarchy());
    EXPECT_FALSE(MessageShown());

    Tap(m.referAndEarnClose_Button);
    OpenReferral();
    // The second request carries the id 501 stored from the first answer, and the device id now
    // has the digest after a hyphen.
    EXPECT_EQ(Posted("getReferralCode.php"), "userUniqueId=501&androidId=" + device + "-5b69b9cb83065d403869739ae7f0995e");
}

TEST_F(LandingRequests, TheReferralBonusPaysEveryNewRedeemOnce) {
    // A fixed start makes the sum exact: 1,000 + 3 x 100,000 = 301,000.
    f.gm().userCoins = 1000;
    OpenReferral();
    Tap(f.menu().claim_Button);
    ASSERT_TRUE(Settled());
    // The claim names how many redeems it covers, the same 3 that the panel showed.
    EXPECT_EQ(Posted("resetClaimCount.php"), "androidId=" + engine::Device::Get().uniqueId() + "&newRedeemCount=3&userUniqueId=501");
    EXPECT_EQ(f.gm().userCoins, 301000);
    EXPECT_EQ(f.h.store.GetInt("userCoins"), 301000);
    EXPECT_FALSE(f.menu().claimNewlyRedeemedCash_Go->activeSelf());

    Tap(f.menu().referAndEarnClose_Button);
    // Opening the panel again fetches the referral data anew; the claimed bonus must not be
    // offered a second time.
    OpenReferral();
    EXPECT_FALSE(f.menu().claimNewlyRedeemedCash_Go->activeSelf());
    EXPECT_EQ(f.gm().userCoins, 301000);
}

TEST_F(LandingRequests, AFriendsCodeIsUpperCasedRedeemedOnceAndTheOwnCodeIsRefusedLocally) {
    OpenReferral();
    MainMenu& m = f.menu();
    Tap(m.redeemTab_Button);
    Type(*m.redeemCodeInputField_Text, "tova501");
    // The text is upper-cased as it is typed, so "tova501" equals the player's own code and is
    // refused without a request.
    EXPECT_EQ(f.gm().redeemCodeInputText, "TOVA501");
    Tap(m.redeemCodeSubmit_Button);
    // A few frames suffice here, as the refusal is local and there is no answer to wait for.
    f.h.Frames(2);
    EXPECT_EQ(Shown(m.redeemCodeInformation_Text), "Please Input valid code!");
    EXPECT_EQ(Posted("claimReferral.php"), "");  // nothing was sent

    const int before = f.gm().userCoins;
    // Empties the field, so that the friend's code is not typed onto the refused one.
    m.redeemCodeInputField_Text->SetText("");
    Type(*m.redeemCodeInputField_Text, "friend7");
    Tap(m.redeemCodeSubmit_Button);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Posted("claimReferral.php"), "androidId=" + engine::Device::Get().uniqueId() + "&userUniqueId=501&friendCode=FRIEND7");
    EXPECT_EQ(f.gm().userCoins, before + 100000);
    // Records that a code has been redeemed, which is what closes the redeem page further down.
    EXPECT_EQ(f.h.store.GetInt("URCA"), 1);
    EXPECT_TRUE(m.redeemHighlight_GO->activeSelf());
    EXPECT_EQ(m.onBoardingRedeemCash_Key->CharacSelectionName->text,
              "Your friend's code Successfully Redeemed! You got <color=#FDBA12>100,000</color> cash.");
    f.h.Seconds(0.5f);
    EXPECT_LT(m.referandEarn_Panel->anchoredPosition().x, -1000);  // the panel closed
    Tap(m.redeemGotIt_Button);
    EXPECT_FALSE(m.redeemHighlight_GO->activeSelf());

    // Once redeemed, the redeem page offers no input any more.
    OpenReferral();
    Tap(m.redeemTab_Button);
    EXPECT_FALSE(m.enterRedeemCode_Go->activeSelf());
    EXPECT_FALSE(m.submitRedeemCode_Go->activeSelf());
    EXPECT_EQ(m.enterFriendsCode_Key->CharacSelectionName->text,
              "You have already redeemed \n (Note : Only one valid code is redeemable)");
    EXPECT_EQ(f.gm().userCoins, before + 100000);
}

TEST_F(LandingRequests, ARefusedCodeShowsTheServersMessage) {
    OpenReferral();
    // Switched only after the panel has opened, so the code is fetched normally and just the
    // redeem is refused.
    UseBase("/refused/apps/api/");
    MainMenu& m = f.menu();
    Tap(m.redeemTab_Button);
    Type(*m.redeemCodeInputField_Text, "FRIEND7");
    Tap(m.redeemCodeSubmit_Button);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Shown(m.redeemCodeInformation_Text), "Service closed!");
    // A refusal leaves no redeemed mark and the button usable, so the player can try another code.
    EXPECT_FALSE(f.h.store.HasKey("URCA"));
    EXPECT_TRUE(m.redeemCodeSubmit_Button->interactable());
}

TEST_F(LandingRequests, AnUnreadableReferralAnswerStoresNothingAndSaysSo) {
    // Set before the panel is opened, so here the fetch of the code itself gets the unreadable
    // answer.
    UseBase("/nonjson/apps/api/");
    OpenReferral();
    EXPECT_FALSE(f.h.store.HasKey("URC"));
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Message(), "Something went wrong. Please try again later.");
    Tap(f.menu().internetPopup_Gotit_Button);
    f.h.Seconds(0.5f);
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(f.gm().popUp);
}

TEST_F(LandingRequests, ATimedOutRequestShowsItsNoticeAndItsLateAnswerChangesNothing) {
    UseBase("/slow/apps/api/");  // answers after 3 s
    // Far below the server's 3 s, so the time-out comes first.
    f.gm().serverRequestTimeOutDuration = 0.5f;
    Tap(f.menu().referAndEarn_Button);
    ASSERT_TRUE(f.h.RunUntilReal([&] { return !f.gm().receivedResponseFromServer; }));  // the probe is over
    // It is the time-out that raises the flag here, as the server has not answered yet.
    ASSERT_TRUE(f.h.RunUntil([&] { return f.gm().receivedResponseFromServer; }, 3));
    f.h.Seconds(0.5f);
    EXPECT_EQ(Message(), "The server did not answer in time. Check your network and try again.");
    EXPECT_TRUE(MessageShown());
    EXPECT_LT(f.menu().referandEarn_Panel->anchoredPosition().x, -1000);
    // The late answer arrives and is dropped.
    f.h.RunUntilReal([] { return false; }, 4);
    EXPECT_FALSE(f.h.store.HasKey("URC"));
    EXPECT_EQ(f.gm().yourReferalCode, "");
}

TEST_F(LandingRequests, AnAnswerBeforeTheTimeOutLeavesNoTimeOutBehind) {
    f.gm().serverRequestTimeOutDuration = 1;
    OpenReferral();
    // Runs past the 1 s limit: a timer still alive after the answer would show its notice by now.
    f.h.Seconds(2);
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(f.gm().popUp && Message() == "The server did not answer in time. Check your network and try again.");
}

TEST_F(LandingRequests, WithoutAnAnswerFromTheProbeTheRequestGoesOnAndThePlayerIsTold) {
    f.gm().googleURL = "http://127.0.0.1:1/";  // nothing listens there
    // Only the probe's address is dead; the request base still points to the test server.
    f.menu().BuildSecondBaseAddresses();
    OpenReferral();
    // The failed probe clears the online flag and puts up the notice, but does not stop the
    // request: the code still arrives and is stored.
    EXPECT_FALSE(f.gm().userOnline);
    EXPECT_EQ(f.h.store.GetString("URC"), "TOVA501");
    EXPECT_EQ(Message(), "Please check your network connection.");
}

TEST_F(LandingRequests, FeedbackIsSentWithItsFieldsInOrder) {
    MainMenu& m = f.menu();
    SendFeedback("  Great road & cars  ");
    ASSERT_TRUE(Settled());
    const engine::Device& d = engine::Device::Get();
    // The text is trimmed and then escaped: spaces become %20, "&" becomes %26 and the mail's "@"
    // becomes %40. A bare "&" would split the feedback into two form fields. Comparing the whole
    // body also fixes the order of the fields.
    EXPECT_EQ(Posted("appFeedback.php"),
              "platform=Android&appVer=161&feedback=Great%20road%20%26%20cars&emailId=racer%40example.com&osLevel=" +
                  std::to_string(d.apiLevel()) + "&deviceModel=" + d.model() + "&deviceWidth=1280&deviceHeight=720&timeZone=" +
                  d.timeZone() + "&androidId=" + d.uniqueId() + "&networkType=WIFI&ram=8192");
    EXPECT_EQ(m.feedbackFormPopUp_TextKey->CharacSelectionName->text, "Thank you for your feedback!");
    Tap(m.feedbackErrorPopup_Ok_Button);
    f.h.Seconds(0.5f);
    EXPECT_LT(m.feedbackFormPopUp_Recttransform->anchoredPosition().x, -1000);
    EXPECT_FALSE(f.gm().popUp);
}

TEST_F(LandingRequests, AFeedbackFormIsCheckedBeforeItIsSent) {
    // The first row pairs a passing address with an empty text, so only the text check can object.
    // In the others the text is filled in and the address is at fault.
    const struct {
        const char* mail;
        const char* text;
        const char* shown;
    } cases[] = {
        {"racer@10.0.0.1", "", "Please type your feedback."},            // a dotted address passes the mail check
        {"racer@a.com", "hi", "Please enter a valid e-mail address."},   // one-letter label
        {"racer@example.travel", "hi", "Please enter a valid e-mail address."},
        {"racer.@example.com", "hi", "Please enter a valid e-mail address."},
        {"racer@localhost", "hi", "Please enter a valid e-mail address."},
        {"", "hi", "Please enter a valid e-mail address."},
    };
    MainMenu& m = f.menu();
    for (const auto& c : cases) {
        Tap(m.feedBack_Button);
        m.feedBack_MailId_InputField->SetText(c.mail);
        m.feedBack_Description_InputField->SetText(c.text);
        f.h.Frames(1);
        Tap(m.feedbackSubmit_Button);
        EXPECT_EQ(m.feedbackFormPopUp_TextKey->CharacSelectionName->text, c.shown) << c.mail;
        // The pop-up has to be closed before the next round can tap the feedback button again.
        Tap(m.feedbackErrorPopup_Ok_Button);
    }
    // None of the six forms reached the server.
    EXPECT_EQ(Posted("appFeedback.php"), "");
}

TEST_F(LandingRequests, AnUnreadableFeedbackAnswerIsAServerIssue) {
    UseBase("/nonjson/apps/api/");
    MainMenu& m = f.menu();
    SendFeedback("text");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m.feedbackFormPopUp_TextKey->CharacSelectionName->text,
              "Due to a server issue your feedback could not be sent. Please try again later.");
}

TEST_F(LandingRequests, ARedeemAnsweredAfterItsTimeOutIsStillPaidOnce) {
    OpenReferral();
    // From here on answers are held until released; the referral data was already fetched from the
    // normal base.
    UseBase("/held/apps/api/");
    MainMenu& m = f.menu();
    const int before = f.gm().userCoins;
    Tap(m.redeemTab_Button);
    Type(*m.redeemCodeInputField_Text, "FRIEND7");
    Tap(m.redeemCodeSubmit_Button);
    ASSERT_TRUE(TimedOut());
    EXPECT_EQ(f.gm().userCoins, before);
    ASSERT_TRUE(Release("claimReferral.php"));
    // Unlike a late referral code, a late redeem answer is not dropped: the friend's code is used
    // up at the service by then, so the player still gets the cash.
    ASSERT_TRUE(f.h.RunUntilReal([&] { return f.gm().userCoins != before; }));
    EXPECT_EQ(f.gm().userCoins, before + 100000);
    EXPECT_EQ(f.h.store.GetInt("userCoins"), before + 100000);
    EXPECT_EQ(f.h.store.GetInt("URCA"), 1);
    EXPECT_TRUE(m.redeemHighlight_GO->activeSelf());
    EXPECT_TRUE(m.redeemCodeSubmit_Button->interactable());
    Tap(m.redeemGotIt_Button);

    // The service now says the code is redeemed: the page offers no input and nothing is paid again.
    UseBase("/apps/api/");
    OpenReferral();
    Tap(m.redeemTab_Button);
    EXPECT_FALSE(m.enterRedeemCode_Go->activeSelf());
    EXPECT_EQ(f.gm().userCoins, before + 100000);
    // Memory and store are both compared, so a second payment would show in either of them.
    EXPECT_EQ(f.h.store.GetInt("userCoins"), before + 100000);
}

TEST_F(LandingRequests, AClaimAnsweredAfterItsTimeOutIsPaidAndTheRetrysAnswerPaysNothingMore) {
    OpenReferral();
    UseBase("/held/apps/api/");
    MainMenu& m = f.menu();
    const int before = f.gm().userCoins;
    Tap(m.claim_Button);
    ASSERT_TRUE(TimedOut());
    Tap(m.internetPopup_Gotit_Button);
    Tap(m.claim_Button);  // the player tries again while the first answer is still on its way
    // Waits until the retry is in flight, so that two answers are held and the first release
    // belongs to the first claim.
    ASSERT_TRUE(f.h.RunUntilReal([&] { return !f.gm().receivedResponseFromServer; }));
    ASSERT_TRUE(Release("resetClaimCount.php"));  // the first claim's answer, late
    ASSERT_TRUE(f.h.RunUntilReal([&] { return f.gm().userCoins != before; }));
    EXPECT_EQ(f.gm().userCoins, before + 300000);
    ASSERT_TRUE(Release("resetClaimCount.php"));  // the retry's, in time
    ASSERT_TRUE(Settled());
    // The first claim's answer already paid 3 x 100,000 = 300,000; the retry's answer covers the
    // same redeems and only ends the wait.
    EXPECT_EQ(f.gm().userCoins, before + 300000);
    EXPECT_EQ(f.h.store.GetInt("userCoins"), before + 300000);
    EXPECT_FALSE(m.claimNewlyRedeemedCash_Go->activeSelf());
}

TEST_F(LandingRequests, AFeedbackAnsweredAfterItsTimeOutStillFinishesItsResult) {
    UseBase("/held/apps/api/");
    MainMenu& m = f.menu();
    SendFeedback("late");
    ASSERT_TRUE(TimedOut());
    // After the time-out the result pop-up is still unfinished: its text and OK button stay hidden
    // until the real answer comes.
    EXPECT_FALSE(m.feedbackFormPopupOkButton_GO->activeSelf());
    EXPECT_FALSE(m.feedbackPopup_Text_GO->activeSelf());
    Tap(m.internetPopup_Gotit_Button);
    ASSERT_TRUE(Release("appFeedback.php"));
    ASSERT_TRUE(f.h.RunUntilReal([&] { return m.feedbackFormPopupOkButton_GO->activeSelf(); }));
    EXPECT_TRUE(m.feedbackPopup_Text_GO->activeSelf());
    EXPECT_EQ(m.feedbackFormPopUp_TextKey->CharacSelectionName->text, "Thank you for your feedback!");
    f.h.Seconds(0.5f);
    // The late answer completes the pop-up, which now lies on screen and can be closed as usual.
    EXPECT_EQ(m.feedbackFormPopUp_Recttransform->anchoredPosition().x, 0);
    Tap(m.feedbackErrorPopup_Ok_Button);
    f.h.Seconds(0.5f);
    EXPECT_LT(m.feedbackFormPopUp_Recttransform->anchoredPosition().x, -1000);
    EXPECT_FALSE(f.gm().popUp);
}

TEST_F(LandingRequests, AFailedFeedbackSendShowsOnePopUp) {
    f.gm().googleURL = "http://127.0.0.1:1/";  // nothing listens there
    // Both the probe and the send now fail, which gives two possible reasons for a pop-up.
    f.gm().apiUrl = "http://127.0.0.1:1/";
    f.menu().BuildSecondBaseAddresses();
    MainMenu& m = f.menu();
    SendFeedback("text");
    ASSERT_TRUE(Settled());
    f.h.Seconds(0.5f);
    EXPECT_EQ(m.feedbackFormPopUp_TextKey->CharacSelectionName->text,
              "Due to a server issue your feedback could not be sent. Please try again later.");
    EXPECT_EQ(m.feedbackFormPopUp_Recttransform->anchoredPosition().x, 0);
    // The feedback's own result is the only one shown; the network notice stays away.
    EXPECT_FALSE(MessageShown()) << Message();
    Tap(m.feedbackErrorPopup_Ok_Button);
    f.h.Seconds(0.5f);
    // Checked again after closing, as a second pop-up could have been waiting behind the first.
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(f.gm().popUp);
}
