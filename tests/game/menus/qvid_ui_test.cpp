// The account pop-up in the garage, driven by the player's taps and typing, with the online
// client's answers delivered to its handlers: the e-mail check, the code and its resend lock,
// the name, avatar and guest paths, the refused name, and nothing secret in the log.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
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

// Watches the pop-up from both ends: the counters record the request events it raises, and the
// tests call its handlers, such as VerificationCodeSentSuccessfully, to play the answers.
struct Account : GarageTest, AccountSteps {
    Account() : AccountSteps{GarageTest::h} {}
    // Two of these count more than one thing. mails rises for a submitted address, a resend and a
    // guest's registration; names rises for the name and again for the avatar.
    int checks = 0, mails = 0, codes = 0, names = 0;
    void SetUp() override {
        // The garage is entered first because the pop-up must exist before its events can be
        // subscribed to. Whatever it raises while entering is therefore not counted.
        Enter(1000);
        ASSERT_TRUE(QVID_UI::instance);
        Q().requestCheckQvId.Subscribe([this] { ++checks; });
        Q().requestSendEmail.Subscribe([this] { ++mails; });
        Q().requestVerifyOtp.Subscribe([this] { ++codes; });
        Q().requestUserUniqueName.Subscribe([this] { ++names; });
    }
    QVID_UI& Q() { return *QVID_UI::instance; }
    // Without a client this gives an empty text, so a toast check fails instead of crashing.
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
        // Only the change within a row is compared, so the rows do not depend on what earlier ones
        // sent.
        const int before = mails;
        Type(Q().mailId_InputField, c.address);
        Tap(Q().QVID_RegistrationSubmitButton);
        h.Seconds(0.5f);
        EXPECT_EQ(mails - before, c.sent ? 1 : 0) << c.address;
        // The image is opaque after a refused address and fully transparent after an accepted one.
        EXPECT_EQ(Q().confirmationMail_Image->color.a, c.sent ? 0 : 1) << c.address;
    }
}

TEST_F(Account, TheCodeStepLocksResendForThirtySecondsAndReadsOnlyWholeNumbers) {
    OpenFromProfile();
    Type(Q().mailId_InputField, "racer@example.com");
    Tap(Q().QVID_RegistrationSubmitButton);
    // Calling the handler starts the 30 second lock and takes the address for the text from what
    // was typed.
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
    // The code is read while it is being typed, with no submit. "42a" must give 0, neither the 42
    // in front of the letter nor the 428 from before.
    EXPECT_EQ(GM().otpToVerify, 428);  // the leading zero goes
    Type(Q().verificationCode_InputField, "42a");
    EXPECT_EQ(GM().otpToVerify, 0);    // no stale code is kept
    Type(Q().verificationCode_InputField, "");
    EXPECT_EQ(Shown(Q().invalidOTP_TextKey), "Please input OTP");
    Type(Q().verificationCode_InputField, "123456");
    Tap(Q().submitVerificationCode_Button);
    EXPECT_EQ(codes, 1);
    // Plays the server's refusal; the message replaces the prompt for an empty field.
    Q().InvalidOTPInputed();
    EXPECT_EQ(Shown(Q().invalidOTP_TextKey), "Invalid verification code");

    // With the 10 seconds waited above this makes the full 30, so the lock has just run out.
    h.Seconds(20);
    EXPECT_TRUE(Q().resendCode_Button->interactable());
    Tap(Q().resendCode_Button);
    // One for the address and one for the resend. The tap itself locks the button again: the test
    // calls no handler in between.
    EXPECT_EQ(mails, 2);
    EXPECT_FALSE(Q().resendCode_Button->interactable());
}

TEST_F(Account, AFirstSignInAsksForANameThenAnAvatarAndATakenNameIsToasted) {
    OpenFromProfile();
    // These fields are set by hand to what a first sign-in leaves behind, since no server answers
    // here. They have to be in place before OTPverifiedSuccessfully, which picks the next step.
    GM().userTypeForLogin = 1;
    GM().validated = 1;
    GM().playerName = "TOVA NIX";
    Q().OTPverifiedSuccessfully();
    h.Frames(1);
    ASSERT_TRUE(Q().displayNameBlock_GO->activeInHierarchy());
    // Nothing has been typed yet. The name already held in playerName does not count, so no
    // request goes out and the player is asked for one.
    Tap(Q().submitUserName_Button);
    EXPECT_EQ(names, 0);
    EXPECT_EQ(Toast(), "Please input a name");

    Type(Q().userUniqueName_InputField, "SPEEDY");
    // The name is stored as it is typed, before it is submitted or accepted.
    EXPECT_EQ(h.store.GetString("playerName"), "SPEEDY");
    Tap(Q().submitUserName_Button);
    EXPECT_EQ(names, 1);
    Q().UserNameRefused("Name already taken");
    EXPECT_EQ(Toast(), "Name already taken");
    EXPECT_TRUE(Q().displayNameBlock_GO->activeInHierarchy());  // the step stays

    // What this handler does depends on the step: after the name it opens the avatars, and after
    // the avatar, further down, it closes the pop-up.
    Q().UserNameSettedSuccessfully();
    h.Frames(1);
    ASSERT_TRUE(Q().avatarLogo_GO->activeInHierarchy());
    Tap(*Q().avatarLogos_QVID_Button[3]);
    EXPECT_EQ(GM().avatarLogo_Index, 3);
    // The choice is stored on the tap and does not wait for the submit.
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
    // The guest panel takes the place of the sign-in panel; the two are not shown together.
    EXPECT_FALSE(Q().QVID_popup->activeSelf());
    Tap(Q().guestSubmit_Button);  // still the default name
    EXPECT_EQ(mails, 0);
    Type(Q().userUniqueNameInGuest_InputField, "GHOST");
    Tap(Q().guestSubmit_Button);
    // The guest's registration goes out through the same event as a mailed address, with the
    // address emptied and the guest flag set both in memory and in the store.
    EXPECT_EQ(mails, 1);
    EXPECT_EQ(GM().isGuestUser, 1);
    EXPECT_EQ(h.store.GetInt("GU"), 1);
    EXPECT_EQ(GM().userMailAddress, "");
    // For a mailed address this handler opens the code step. A guest has no code to enter, so the
    // pop-up closes instead.
    Q().VerificationCodeSentSuccessfully();  // the server accepted the guest
    EXPECT_FALSE(Q().notNowPopup_GO->activeSelf());
    EXPECT_FALSE(Q().multiplayer_Getinfo_GO->activeSelf());

    // A guest passes the garage's multiplayer step without the pop-up.
    Q().DefaultGenderToggleAction();
    EXPECT_FALSE(Q().multiplayer_Getinfo_GO->activeSelf());
}

TEST_F(Account, NeitherTheAddressNorTheCodeReachesTheLog) {
    // Without logging the two searches at the end would pass whatever the pop-up did.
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

TEST_F(Account, TheGuestsNameKeepsOnlyLettersDigitsAndSpaces) {
    OpenFromProfile();
    Tap(Q().notNow_Button);
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abc!", "abc"},          // a typed sign goes at once
        {"abc#def", "abc"},       // a pasted text keeps what stood before the sign
        {"", ""},
        {"Ab 9z", "Ab 9z"},       // either case, digits and spaces pass
        {"GHOST\xC3\xA9", "GHOST"},  // an accented letter goes whole
    };
    // The text is cut at the first sign and not filtered: "abc#def" gives "abc", where a filter
    // would give "abcdef". The last row's accented letter is two bytes in UTF-8, and both must go,
    // or half a character would remain.
    for (const auto& c : cases) {
        Type(Q().userUniqueNameInGuest_InputField, c.typed);
        EXPECT_EQ(Q().userUniqueNameInGuest_InputField->text(), c.kept) << c.typed;
        // The field, the game manager and the store must agree after each entry. In the empty row
        // this means the earlier name is cleared from all three.
        EXPECT_EQ(GM().playerName, c.kept) << c.typed;
        EXPECT_EQ(h.store.GetString("playerName"), c.kept) << c.typed;
    }
}

TEST_F(Account, TheGuestsSwitchNamesTheGenderItStoresAndTheAvatarPickerSlidesInAndOut) {
    OpenFromProfile();
    Tap(Q().notNow_Button);
    ASSERT_TRUE(Q().notNowPopup_GO->activeInHierarchy());
    EXPECT_TRUE(Q().QVID_notnow_BG_GO->activeInHierarchy());
    // A new player is male until the switch is flipped; each flip is stored and named alike.
    const struct {
        const char* label;
        int stored;
        // The knob is on the left at -50 for male and on the right at 50 for female.
        float knobX;
        engine::Color colour;
    } shown[] = {
        {"MALE", 0, -50, {0.0901f, 0.5294f, 0.745f, 1}},
        {"FEMALE", 1, 50, {0.898f, 0.5098f, 0.5725f, 1}},
        {"MALE", 0, -50, {0.0901f, 0.5294f, 0.745f, 1}},
        {"FEMALE", 1, 50, {0.898f, 0.5098f, 0.5725f, 1}},
    };
    for (size_t i = 0; i < std::size(shown); ++i) {
        // The first row is the state before any tap; each later row is one flip. Four rows go
        // round twice, so flipping back is covered as well.
        if (i > 0) Tap(Q().gender_Toggle_Guest_Button);
        h.Seconds(0.3f);
        const auto& s = shown[i];
        EXPECT_EQ(Q().gender_Guest_Text->text, s.label) << i;
        // The default of -1 differs from both genders, so in the first row a 0 must already have
        // been written before any flip.
        EXPECT_EQ(h.store.GetInt("Gender", -1), s.stored) << i;
        EXPECT_EQ(GM().genderButtonToggle, s.stored) << i;
        EXPECT_NEAR(Q().toggle_Guest_Tranform->anchoredPosition().x, s.knobX, 0.01f) << i;
        // The knob is compared by red and the label by green. The greens are close, 0.5294 against
        // 0.5098, but their distance of about 0.02 is well above the tolerance of 0.001.
        EXPECT_NEAR(Q().toggle_Guest_Image->color.r, s.colour.r, 0.001f) << i;
        EXPECT_NEAR(Q().gender_Guest_Text->color.g, s.colour.g, 0.001f) << i;
    }

    Tap(Q().playerProfileEdit_Button);
    h.Seconds(0.4f);
    // The picker is at 0 when open and at 2000 when put away; the 0.4 s give it time for the
    // slide. Its background goes on and off with it.
    EXPECT_NEAR(Q().avatarSelectionPanel_RectTransform->anchoredPosition().x, 0, 0.01f);
    EXPECT_TRUE(Q().QVID_notnow_ChooseAvatar_BG_GO->activeInHierarchy());
    Tap(*Q().avatarLogo_Button_NotNowPopup[4]);
    // One tap has to reach four places: the game manager, the store, the pop-up's own selection
    // and the picture in the guest panel.
    EXPECT_EQ(GM().avatarLogo_Index, 4);
    EXPECT_EQ(h.store.GetInt("LogoIndex"), 4);
    EXPECT_EQ(Q().selectedLogoButton_NotNowPopup, 4);
    EXPECT_EQ(Q().notnowPopup_PlayerProfile_Image->sprite, engine::Resources::Load<engine::Sprite>("ProfileLogo/4"));
    Tap(Q().playerProfileCloseButton);
    h.Seconds(0.4f);
    EXPECT_NEAR(Q().avatarSelectionPanel_RectTransform->anchoredPosition().x, 2000, 0.01f);
    EXPECT_FALSE(Q().QVID_notnow_ChooseAvatar_BG_GO->activeInHierarchy());

    // Closing the guest panel closes the whole pop-up and does not lead back to the address step.
    Tap(Q().notNow_Close_Button);
    EXPECT_FALSE(Q().QVID_notnow_BG_GO->activeInHierarchy());
    EXPECT_FALSE(Q().multiplayer_Getinfo_GO->activeSelf());
}
