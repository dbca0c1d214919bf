// The account pop-up in the garage against the stand-in game server: the player's taps and
// typing start the real requests, and the server's answers move the pop-up's steps.
#include <functional>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/garage/garage.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/account_steps.h"
#include "game/menus/qvid_ui.h"
#include "game/online/online_fixture.h"
#include "game/support/ui_tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// The account pop-up's steps against the stand-in, and what the stand-in was sent.
class AccountServerTest : public OnlineTest, public AccountSteps {
protected:
    // OnlineTest comes first in the base list, so its h is already built when AccountSteps is
    // handed it. Swapping the two bases would pass on an object that is not constructed yet.
    AccountServerTest() : AccountSteps{OnlineTest::h} {}
    // Dereferences the instance unchecked, so a test may call it only after asserting that
    // QVID_UI::instance is set.
    QVID_UI& Q() { return *QVID_UI::instance; }
    // The endpoint is named without its slash, which is added here. The answer stays in force for
    // later requests until it is replaced; an empty array given to server.Answer goes back to the
    // default.
    void AnswerWith(const char* endpoint, const Json& answer) { server.Answer(std::string("/") + endpoint, Json::array({answer})); }
    // Waits until the stand-in has had `n` requests to `endpoint` and the game has shown the answer.
    bool Answered(const char* endpoint, size_t n, const std::function<bool()>& shown) {
        const std::string path = std::string("/") + endpoint;
        // The count covers the whole test and not just the latest tap, so a second submit waits
        // for 2. Both conditions are needed: a request can have arrived while its answer is not on
        // screen yet. The screen is looked at only once the count is reached.
        return Until([&] { return Requests(path).size() >= n && shown(); });
    }
    Json LastData(const char* endpoint) {
        const auto list = Requests(std::string("/") + endpoint);
        // Gives the "data" member of the newest request, or a null Json when there was no request
        // or it had no such member. Call it after Answered, so that the newest request is the one
        // meant.
        return list.empty() ? Json() : list.back().value("data", Json());
    }
    // A null reference counts as not visible, and so does a step that is active itself but sits
    // under a closed parent. Use activeSelf instead to learn which step a closed pop-up is on.
    static bool Visible(const engine::Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
};

// A new player in the garage.
class AccountOnline : public AccountServerTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Boot();
        EnterGarage();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no body reaches Q()
        // without a pop-up.
        ASSERT_TRUE(QVID_UI::instance);
    }
};

}  // namespace

// Address, code and name are each refused once and then accepted, while the avatar is accepted at
// once. The counts passed to Answered follow from that: two registrations, two code checks, and
// three profile updates (refused name, accepted name, avatar).
TEST_F(AccountOnline, AnAddressACodeAndANameGoToTheServerAndItsAnswersMoveTheSteps) {
    // The searches at the end prove something only if the log is being written, so logging is
    // switched on and stderr captured before the first step.
    engine::Debug::SetLogEnabled(true);
    testing::internal::CaptureStderr();
    OpenFromProfile();
    ASSERT_TRUE(Answered("check_qv_id", 1, [] { return true; }));
    ASSERT_TRUE(Visible(Q().registrationOrLoginBlock_GO));

    // Only an address that the rule accepts is sent.
    for (const char* bad : {"Enter your e-mail", "racer@x.com", "racer@example.abcde", "racer example.com"}) {
        Type(Q().mailId_InputField, bad);
        Tap(Q().QVID_RegistrationSubmitButton);
        // Leaves time for a wrongly sent request to arrive. The expected count stays 0 for every
        // address, because none of them may send anything.
        h.Seconds(0.5f);
        EXPECT_EQ(Requests("/qv_id_registration").size(), 0u) << bad;
    }
    // Status "E" is a refusal. Its "msg" has to appear word for word under the address, and the
    // step must not change.
    AnswerWith("qv_id_registration", {{"json", {{"status", "E"}, {"msg", "This address cannot be used"}}}});
    Type(Q().mailId_InputField, "secret.racer@example.com");
    Tap(Q().QVID_RegistrationSubmitButton);
    ASSERT_TRUE(Answered("qv_id_registration", 1, [&] { return Shown(Q().invalidMailID_TextKey) == "This address cannot be used"; }));
    EXPECT_EQ(LastData("qv_id_registration").value("email_id", ""), "secret.racer@example.com");
    EXPECT_TRUE(Visible(Q().registrationOrLoginBlock_GO));

    server.Answer("/qv_id_registration", Json::array());  // back to the stand-in's acceptance
    // The address is not typed again: a refusal leaves it in the field, and the next step's text
    // quotes it. The refused request still counts, hence the 2 below.
    Tap(Q().QVID_RegistrationSubmitButton);
    ASSERT_TRUE(Answered("qv_id_registration", 2, [&] { return Visible(Q().verificationCodeBlock_GO); }));
    EXPECT_EQ(Shown(Q().information_TextKey),
              "A verification code has been sent to secret.racer@example.com. Please enter code to continue.");
    // Resend is locked from the moment the code step appears, since a code has just been sent.
    EXPECT_FALSE(Q().resendCode_Button->interactable());

    // This refusal carries no "msg", so the text checked below is the pop-up's own.
    AnswerWith("verify_otp", {{"json", {{"status", "E"}}}});
    Type(Q().verificationCode_InputField, "987654");
    Tap(Q().submitVerificationCode_Button);
    ASSERT_TRUE(Answered("verify_otp", 1, [&] { return Shown(Q().invalidOTP_TextKey) == "Invalid verification code"; }));
    // The code typed as text is compared as a number in the request.
    EXPECT_EQ(LastData("verify_otp").value("otp", 0), 987654);
    EXPECT_TRUE(Visible(Q().verificationCodeBlock_GO));

    // The stand-in's "check_qv_id" made this a first sign-in: a name is asked for.
    AnswerWith("verify_otp", {{"json", {{"status", "S"}, {"displayname", ""}, {"maintenance", "N"}, {"forced_update", "N"}}}});
    // The same code goes out again and only the server's answer differs. Success with an empty
    // "displayname" leads to the name step and sets validated.
    Tap(Q().submitVerificationCode_Button);
    ASSERT_TRUE(Answered("verify_otp", 2, [&] { return Visible(Q().displayNameBlock_GO); }));
    EXPECT_EQ(gm->validated, 1);

    AnswerWith("update_profile", {{"json", {{"status", "E"}, {"msg", "Name already taken"}}}});
    Type(Q().userUniqueName_InputField, "SPEEDY");
    Tap(Q().submitUserName_Button);
    // Exactly one toast is expected, so a refusal that was announced twice would fail here.
    ASSERT_TRUE(Answered("update_profile", 1, [] { return ToastsSaying("Name already taken") == 1; }));
    EXPECT_EQ(LastData("update_profile").value("displayname", ""), "SPEEDY");
    EXPECT_TRUE(Visible(Q().displayNameBlock_GO));  // the step stays for another name
    // The blocker has to be gone after a refusal too, not just after a success.
    EXPECT_FALSE(BlockerShown());

    server.Answer("/update_profile", Json::array());
    Tap(Q().submitUserName_Button);
    ASSERT_TRUE(Answered("update_profile", 2, [&] { return Visible(Q().avatarLogo_GO); }));
    Tap(*Q().avatarLogos_QVID_Button[3]);
    Tap(Q().avatarSubmit_Button);
    // The avatar goes to the same endpoint as the name. The answer to the name moved the pop-up on
    // to the avatars; the answer to the avatar closes it.
    ASSERT_TRUE(Answered("update_profile", 3, [&] { return !Q().multiplayer_Getinfo_GO->activeSelf(); }));
    // The default of -1 makes an absent field fail, where a default of 0 could be taken for the
    // first avatar.
    EXPECT_EQ(LastData("update_profile").value("avatar_index", -1), 3);

    // Ends the capture. The search is for the part before the @, so an address logged without its
    // domain is found as well.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("secret.racer"), std::string::npos);
    EXPECT_EQ(err.find("987654"), std::string::npos);
}

TEST_F(AccountOnline, AnExistingAccountIsAnnouncedWithTheServersMessage) {
    // Has to be set before the profile is opened, because opening is what sends "check_qv_id".
    // Usertype 2 with status "S" brings up the notice about an existing account in place of the
    // address step.
    AnswerWith("check_qv_id", {{"json", {{"status", "S"}, {"usertype", 2}, {"qv_id", 77}, {"msg", "Welcome back, racer"},
                                         {"maintenance", "N"}, {"forced_update", "N"}, {"unclaimed", "N"},
                                         {"display_name", "OLDHAND"}, {"avatar_index", 2}, {"gender", "F"}}}});
    OpenFromProfile();
    ASSERT_TRUE(Answered("check_qv_id", 1, [&] { return Visible(Q().userHasAccountBlock_GO); }));
    EXPECT_EQ(Shown(Q().userHasAccount_Info_TextKey), "Welcome back, racer");
    // OK only puts the notice away: the player still has to go through the address step.
    Tap(Q().userTypeTwo_HasAccount_OKButton);
    EXPECT_TRUE(Visible(Q().registrationOrLoginBlock_GO));
}

TEST_F(AccountOnline, AGuestIsRegisteredWithANameOnly) {
    OpenFromProfile();
    ASSERT_TRUE(Answered("check_qv_id", 1, [] { return true; }));
    Tap(Q().notNow_Button);
    ASSERT_TRUE(Visible(Q().notNowPopup_GO));
    Type(Q().userUniqueNameInGuest_InputField, "GHOST");
    Tap(Q().guestSubmit_Button);
    // A guest uses the same endpoint as a mail sign-in. What tells the two apart is guest 1 with
    // an empty address, and the answer closes the pop-up without a code step.
    ASSERT_TRUE(Answered("qv_id_registration", 1, [&] { return !Q().notNowPopup_GO->activeSelf(); }));
    const Json sent = LastData("qv_id_registration");
    EXPECT_EQ(sent.value("guest", 0), 1);
    // With "?" as the default, the field must really be sent and be empty; leaving it out would
    // fail.
    EXPECT_EQ(sent.value("email_id", "?"), "");
    EXPECT_EQ(sent.value("displayname", ""), "GHOST");
    EXPECT_FALSE(Q().multiplayer_Getinfo_GO->activeSelf());
    EXPECT_EQ(h.store.GetInt("GU", 0), 1);
    // Checks that some id was stored, not which one.
    EXPECT_NE(h.store.GetInt("QVID", 0), 0);
}

TEST_F(AccountOnline, AGuestsGenderAndAvatarGoToTheServerWithTheName) {
    OpenFromProfile();
    ASSERT_TRUE(Answered("check_qv_id", 1, [] { return true; }));
    Tap(Q().notNow_Button);
    ASSERT_TRUE(Visible(Q().notNowPopup_GO));
    EXPECT_EQ(Q().gender_Guest_Text->text, "MALE");
    Tap(Q().gender_Toggle_Guest_Button);
    EXPECT_EQ(Q().gender_Guest_Text->text, "FEMALE");
    Tap(Q().playerProfileEdit_Button);
    Tap(*Q().avatarLogo_Button_NotNowPopup[4]);
    // The picker is closed before the name is typed, and the avatar chosen in it must survive
    // until the submit.
    Tap(Q().playerProfileCloseButton);
    Type(Q().userUniqueNameInGuest_InputField, "GHOST");
    Tap(Q().guestSubmit_Button);
    ASSERT_TRUE(Answered("qv_id_registration", 1, [&] { return !Q().notNowPopup_GO->activeSelf(); }));
    const Json sent = LastData("qv_id_registration");
    // The gender travels as a letter but is stored as a number: FEMALE is "F" in the request and 1
    // under "Gender".
    EXPECT_EQ(sent.value("gender", ""), "F");
    EXPECT_EQ(sent.value("avatar_index", -1), 4);
    EXPECT_EQ(h.store.GetInt("Gender", -1), 1);
    EXPECT_EQ(h.store.GetInt("LogoIndex", -1), 4);
}

namespace {

// The account pop-up as the garage's multiplayer step opens it over the lobby.
class AccountAtTheLobby : public AccountServerTest {};

}  // namespace

TEST_F(AccountAtTheLobby, AValidatedPlayerWithoutANameIsAskedForOneWithTheStoredGenderAndAvatar) {
    // GU 0 takes away the guest mark, with which the pop-up would be passed over. The id 77
    // together with VU 1 opens it on the name step; the test further down that passes 0 and sets
    // no VU gets the address step.
    OpenLobbyAsReturningGuest(77, 5000, [](engine::PrefsStore& s) {
        s.SetInt("GU", 0);
        s.SetInt("VU", 1);
        s.SetInt("Gender", 1);
        s.SetInt("LogoIndex", 5);
        s.SetInt("GlobalRulesShowed", 1);
    });
    ASSERT_TRUE(QVID_UI::instance);
    ASSERT_TRUE(Visible(Q().displayNameBlock_GO));
    h.Seconds(0.3f);
    EXPECT_EQ(Q().gender_Registration_Text->text, "FEMALE");
    // The knob stands at 50 for FEMALE and at -50 for MALE. It is read 0.3 s later so that it has
    // time to get there.
    EXPECT_NEAR(Q().toggle_Registration_Tranform->anchoredPosition().x, 50, 0.01f);
    Tap(Q().genderToggle_Button);
    h.Seconds(0.3f);
    // Before the flip the _Registration_ label and knob were read, now the other pair, so both
    // have to follow the gender. The store goes from 1 to 0 with them.
    EXPECT_EQ(Q().gender_Text->text, "MALE");
    EXPECT_NEAR(Q().toggle_Tranform->anchoredPosition().x, -50, 0.01f);
    EXPECT_EQ(h.store.GetInt("Gender", -1), 0);

    Type(Q().userUniqueName_InputField, "SPEEDY");
    Tap(Q().submitUserName_Button);
    ASSERT_TRUE(Answered("update_profile", 1, [&] { return Visible(Q().avatarLogo_GO); }));
    EXPECT_EQ(LastData("update_profile").value("gender", ""), "M");
    // The strip was scrolled to the stored avatar when the pop-up opened: it stands in the middle.
    EXPECT_NEAR(ScreenCentre(Q().avatarLogos[5]->gameObject()).x, ScreenCentre(Q().logoSelectionRect->gameObject()).x, 1);
    // Picks the avatar that was already stored, so the request must carry 5 even though the choice
    // has not changed.
    Tap(*Q().avatarLogos_QVID_Button[5]);
    Tap(Q().avatarSubmit_Button);
    ASSERT_TRUE(Answered("update_profile", 2, [&] { return !Q().multiplayer_Getinfo_GO->activeSelf(); }));
    EXPECT_EQ(LastData("update_profile").value("avatar_index", -1), 5);
}

TEST_F(AccountAtTheLobby, TheNameStepsCloseButtonClosesThePopUpWithoutSendingAName) {
    OpenLobbyAsReturningGuest(77, 5000, [](engine::PrefsStore& s) {
        s.SetInt("GU", 0);
        s.SetInt("VU", 1);
        s.SetInt("GlobalRulesShowed", 1);
    });
    ASSERT_TRUE(QVID_UI::instance);
    ASSERT_TRUE(Visible(Q().displayNameBlock_GO));
    ASSERT_TRUE(Q().gender_Popup_Close_Button);
    // A name is typed first so that there is something that could be sent by mistake; the half
    // second after the tap lets such a request arrive.
    Type(Q().userUniqueName_InputField, "SPEEDY");
    Tap(Q().gender_Popup_Close_Button);
    h.Seconds(0.5f);
    EXPECT_FALSE(Q().multiplayer_Getinfo_GO->activeSelf());
    EXPECT_TRUE(Requests("/update_profile").empty());
}

TEST_F(AccountAtTheLobby, TheSendCodeButtonMakesRoomForResendAndLeavingTheLobbyBringsBackTheAddressStep) {
    // With id 0 and no VU the player has no account yet, so the pop-up opens on the address step.
    OpenLobbyAsReturningGuest(0, 5000, [](engine::PrefsStore& s) {
        s.SetInt("GU", 0);
        s.SetInt("GlobalRulesShowed", 1);
    });
    ASSERT_TRUE(QVID_UI::instance);
    ASSERT_TRUE(Visible(Q().registrationOrLoginBlock_GO));
    Type(Q().mailId_InputField, "racer@example.com");
    Tap(Q().QVID_RegistrationSubmitButton);
    ASSERT_TRUE(Answered("qv_id_registration", 1, [&] { return Visible(Q().verificationCodeBlock_GO); }));
    h.Seconds(0.4f);
    EXPECT_NEAR(Q().sendVerificationCode_Btn_Recttransform->anchoredPosition().x, 8.400024f, 0.001f);
    engine::Vector3 submit[4], resend[4];
    Q().sendVerificationCode_Btn_Recttransform->GetWorldCorners(submit);
    engine::GetRectTransform(Q().resendCode_Button->gameObject())->GetWorldCorners(resend);
    // Corner 0 lies on a button's left edge and corner 2 on its right edge, so submit has to begin
    // beyond the point where resend ends.
    EXPECT_GT(submit[0].x, resend[2].x);  // side by side, not over each other

    Tap(Q().emailEditButton);
    ASSERT_TRUE(Visible(Q().registrationOrLoginBlock_GO));
    Tap(Q().submitCodeButtonInFirst_Button);  // a code already mailed
    h.Seconds(0.4f);
    ASSERT_TRUE(Visible(Q().verificationCodeBlock_GO));
    // No code was requested on this way into the step, so resend is hidden and submit moves from
    // 8.4 to -198. The screen centres compared below show that -198 is the middle of the block.
    EXPECT_FALSE(Visible(&Q().resendCode_Button->gameObject()));
    EXPECT_NEAR(Q().sendVerificationCode_Btn_Recttransform->anchoredPosition().x, -198, 0.001f);
    EXPECT_NEAR(ScreenCentre(Q().submitVerificationCode_Button->gameObject()).x, ScreenCentre(*Q().verificationCodeBlock_GO).x, 1);

    // Closed on the code step, then the lobby left: the form is back on the address.
    Tap(Q().QVID_Close_Button);
    TapAt("Canvas/BackBUttonPanelBG/BackButton");
    h.Seconds(0.5f);
    // The pop-up is closed here, which would make activeInHierarchy false for each step, so the
    // steps' own flags are read. Resend and the submit button's place must be restored along with
    // the step.
    EXPECT_TRUE(Q().registrationOrLoginBlock_GO->activeSelf());
    EXPECT_FALSE(Q().verificationCodeBlock_GO->activeSelf());
    EXPECT_TRUE(Q().resendCode_Button->gameObject().activeSelf());
    EXPECT_NEAR(Q().sendVerificationCode_Btn_Recttransform->anchoredPosition().x, 8.400024f, 0.001f);

    // One tap on Next may not reach the pop-up, so a second is allowed. The loop stops once it is
    // open, because a further tap would act on whatever comes next, and the assert below catches
    // two taps that did not open it.
    for (int i = 0; i < 2 && !Q().multiplayer_Getinfo_GO->activeSelf(); ++i) {
        h.Seconds(1);
        TapAt("Canvas/NextBUttonPanelBG/NextButton");
        Until([&] { return !BlockerShown(); });
    }
    ASSERT_TRUE(Q().multiplayer_Getinfo_GO->activeSelf());
    EXPECT_TRUE(Visible(Q().registrationOrLoginBlock_GO));
    EXPECT_FALSE(Visible(Q().verificationCodeBlock_GO));
    Tap(Q().submitCodeButtonInFirst_Button);
    ASSERT_TRUE(Visible(Q().verificationCodeBlock_GO));
    // An address was mailed earlier in this test, but the form has been reset since, so the text
    // must not name it.
    EXPECT_EQ(Shown(Q().information_TextKey), "Please enter the code to continue.");
}
