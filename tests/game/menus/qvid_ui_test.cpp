// The account pop-up in the garage, driven by the player's taps and typing, with the online
// client's answers delivered to its handlers: the e-mail check, the code and its resend lock,
// the name, avatar and guest paths, the refused name, and nothing secret in the log.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/garage/garage_fixture.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/account_steps.h"
#include "game/menus/qvid_ui.h"
#include "game/online/network_client.h"
#include "game/support/ui_tap.h"

using namespace game;
using engine::SceneObject;

namespace {

struct Account : GarageTest, AccountSteps {
    Account() : AccountSteps{GarageTest::h} {}
    int checks = 0, mails = 0, codes = 0, names = 0;
    void SetUp() override {
        Enter(1000);
        ASSERT_TRUE(QVID_UI::instance);
        Q().requestCheckQvId.Subscribe([this] { ++checks; });
        Q().requestSendEmail.Subscribe([this] { ++mails; });
        Q().requestVerifyOtp.Subscribe([this] { ++codes; });
        Q().requestUserUniqueName.Subscribe([this] { ++names; });
    }
    QVID_UI& Q() { return *QVID_UI::instance; }
    std::string Toast() { return NetworkClient::instance ? NetworkClient::instance->ToastMessage_String : ""; }
};

}  // namespace

TEST_F(Account, TheProfilesSignInOpensTheMailStepAndOnlyAGoodAddressIsSent) {
    OpenFromProfile();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(Q().multiplayer_Getinfo_GO->activeSelf());
    EXPECT_TRUE(Q().registrationOrLoginBlock_GO->activeInHierarchy());
    const struct {
        const char* address;
        bool sent;
    } cases[] = {
        {"Enter your e-mail", false},  // the placeholder counts as no address
        {"racer@x.com", false},        // a one-letter domain label
        {"racer@example.abcde", false},
        {"racer@example.com", true},
    };
    for (const auto& c : cases) {
        const int before = mails;
        Type(Q().mailId_InputField, c.address);
        Tap(Q().QVID_RegistrationSubmitButton);
        h.Seconds(0.5f);
        EXPECT_EQ(mails - before, c.sent ? 1 : 0) << c.address;
        EXPECT_EQ(Q().confirmationMail_Image->color.a, c.sent ? 0 : 1) << c.address;
    }
}

TEST_F(Account, TheCodeStepLocksResendForThirtySecondsAndReadsOnlyWholeNumbers) {
    OpenFromProfile();
    Type(Q().mailId_InputField, "racer@example.com");
    Tap(Q().QVID_RegistrationSubmitButton);
    Q().VerificationCodeSentSuccessfully();  // the server mailed a code
    h.Frames(1);
    EXPECT_TRUE(Q().verificationCodeBlock_GO->activeInHierarchy());
    EXPECT_EQ(Shown(Q().information_TextKey),
              "A verification code has been sent to racer@example.com. Please enter code to continue.");
    EXPECT_FALSE(Q().resendCode_Button->interactable());
    EXPECT_EQ(Shown(Q().resendCodeButton_TextKey), "Button will be active in 30 seconds");
    h.Seconds(10);
    EXPECT_EQ(Shown(Q().resendCodeButton_TextKey), "Button will be active in 20 seconds");

    Type(Q().verificationCode_InputField, "0428");
    EXPECT_EQ(GM().otpToVerify, 428);  // the leading zero goes
    Type(Q().verificationCode_InputField, "42a");
    EXPECT_EQ(GM().otpToVerify, 0);    // no stale code is kept
    Type(Q().verificationCode_InputField, "");
    EXPECT_EQ(Shown(Q().invalidOTP_TextKey), "Please input OTP");
    Type(Q().verificationCode_InputField, "123456");
    Tap(Q().submitVerificationCode_Button);
    EXPECT_EQ(codes, 1);
    Q().InvalidOTPInputed();
    EXPECT_EQ(Shown(Q().invalidOTP_TextKey), "Invalid verification code");

    h.Seconds(20);
    EXPECT_TRUE(Q().resendCode_Button->interactable());
    Tap(Q().resendCode_Button);
    EXPECT_EQ(mails, 2);
    EXPECT_FALSE(Q().resendCode_Button->interactable());
}

TEST_F(Account, AFirstSignInAsksForANameThenAnAvatarAndATakenNameIsToasted) {
    OpenFromProfile();
    GM().userTypeForLogin = 1;
    GM().validated = 1;
    GM().playerName = "TOVA NIX";
    Q().OTPverifiedSuccessfully();
    h.Frames(1);
    ASSERT_TRUE(Q().displayNameBlock_GO->activeInHierarchy());
    Tap(Q().submitUserName_Button);
    EXPECT_EQ(names, 0);
    EXPECT_EQ(Toast(), "Please input a name");

    Type(Q().userUniqueName_InputField, "SPEEDY");
    EXPECT_EQ(h.store.GetString("playerName"), "SPEEDY");
    Tap(Q().submitUserName_Button);
    EXPECT_EQ(names, 1);
    Q().UserNameRefused("Name already taken");
    EXPECT_EQ(Toast(), "Name already taken");
    EXPECT_TRUE(Q().displayNameBlock_GO->activeInHierarchy());  // the step stays

    Q().UserNameSettedSuccessfully();
    h.Frames(1);
    ASSERT_TRUE(Q().avatarLogo_GO->activeInHierarchy());
    Tap(*Q().avatarLogos_QVID_Button[3]);
    EXPECT_EQ(GM().avatarLogo_Index, 3);
    EXPECT_EQ(h.store.GetInt("LogoIndex"), 3);
    Tap(Q().avatarSubmit_Button);
    EXPECT_EQ(names, 2);
    Q().UserNameSettedSuccessfully();
    EXPECT_FALSE(Q().multiplayer_Getinfo_GO->activeSelf());
}

TEST_F(Account, AGuestRegistersWithANameOnly) {
    OpenFromProfile();
    Tap(Q().notNow_Button);
    EXPECT_TRUE(Q().notNowPopup_GO->activeInHierarchy());
    EXPECT_FALSE(Q().QVID_popup->activeSelf());
    Tap(Q().guestSubmit_Button);  // still the default name
    EXPECT_EQ(mails, 0);
    Type(Q().userUniqueNameInGuest_InputField, "GHOST");
    Tap(Q().guestSubmit_Button);
    EXPECT_EQ(mails, 1);
    EXPECT_EQ(GM().isGuestUser, 1);
    EXPECT_EQ(h.store.GetInt("GU"), 1);
    EXPECT_EQ(GM().userMailAddress, "");
    Q().VerificationCodeSentSuccessfully();  // the server accepted the guest
    EXPECT_FALSE(Q().notNowPopup_GO->activeSelf());
    EXPECT_FALSE(Q().multiplayer_Getinfo_GO->activeSelf());

    // A guest passes the garage's multiplayer step without the pop-up.
    Q().DefaultGenderToggleAction();
    EXPECT_FALSE(Q().multiplayer_Getinfo_GO->activeSelf());
}

TEST_F(Account, NeitherTheAddressNorTheCodeReachesTheLog) {
    engine::Debug::SetLogEnabled(true);
    testing::internal::CaptureStderr();
    OpenFromProfile();
    Type(Q().mailId_InputField, "secret.racer@example.com");
    Tap(Q().QVID_RegistrationSubmitButton);
    Q().VerificationCodeSentSuccessfully();
    Type(Q().verificationCode_InputField, "987654");
    Tap(Q().submitVerificationCode_Button);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("secret.racer"), std::string::npos);
    EXPECT_EQ(err.find("987654"), std::string::npos);
}
