// The profile's edits: the e-mail rule, and the name, avatar, gender and e-mail stored under
// their keys as the player makes them.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/landing_fixture.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// Drives the header's profile panel with taps and field edits, then checks the places where an
// edit lands: the game manager, the preferences store and the texts, sprites or colours shown. The
// address rule is tested as a plain static call without a scene. The other tests boot a
// LandingFixture first, because Header() finds the panel in the live scene. Where controls are
// tapped, the profile is opened first and has time to slide in.
HeaderPanelUI& Header() { return *SceneObject::Find("HeaderpanelCanvas/Header_Panel")->GetComponent<HeaderPanelUI>(); }

// The header's profile button taps the profile open; it is ready once it has slid in.
void OpenTheProfile(LandingFixture& f) {
    TapControl(f.h, Header().playerProfile_Button->gameObject());
    f.h.Seconds(0.4f);
}

}  // namespace

TEST(HeaderProfile, TheEmailRule) {
    // Neighbouring rows mark the rule's limits. The last part may have two to four letters: "co"
    // and "info" pass, "c" and "abcde" fail. The row with a trailing space shows that the whole
    // text must match, not just a part of it.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"a@example.com", true},           // one letter before the at sign
        {"1@example.com", false},          // one digit
        {"ab@example.com", true},
        {"first.last@example.com", true},  // dot-joined groups
        {"a+b@example.com", false},        // a plus sign
        {"ab@x.com", false},               // a one-character domain label
        {"ab@example.co", true},
        {"ab@example.info", true},
        {"ab@example.abcde", false},       // a last part of five letters
        {"ab@example.c", false},
        {"ab@192.168.0.255", true},        // four numbers up to 255
        {"ab@192.168.0.256", false},
        {"ab@192.168.0", false},
        {"Ab_C-d@mail.example.org", true},
        {"ab@example.com ", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HeaderPanelUI::validateEmail(c.text), c.valid) << '"' << c.text << '"';
}

TEST(HeaderProfile, TheNameIsStoredAsTypedAndAnEmptyOkKeepsTheShownName) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    OpenTheProfile(f);
    TapControl(f.h, header.playerNameEdit_Button->gameObject());
    EXPECT_TRUE(header.playerEditInputField_GO->activeSelf());
    EXPECT_FALSE(header.playerNameText_GO->activeSelf());
    // The field opens holding the current name, so an OK without typing changes nothing.
    EXPECT_EQ(header.playerName_InputField->text(), f.gm().playerName);
    header.playerName_InputField->SetText("SPEEDY");
    // Read before OK is tapped: the change event of SetText has already stored the name, and OK
    // only refreshes the shown texts and ends the edit.
    EXPECT_EQ(f.h.store.GetString("playerName"), "SPEEDY");
    TapControl(f.h, header.playerNameEditOK_Button->gameObject());
    EXPECT_EQ(header.playerNameInPlayerProfile_Text->text, "SPEEDY");
    EXPECT_EQ(header.playerName_Text->text, "SPEEDY");
    EXPECT_TRUE(header.editedPlayerProfileInfo);

    TapControl(f.h, header.playerProfile_CloseButton->gameObject());
    // Closing the profile clears the flag, so the check at the end of the test can only see what
    // the second edit set.
    EXPECT_FALSE(header.editedPlayerProfileInfo);
    f.h.Seconds(0.4f);
    OpenTheProfile(f);
    TapControl(f.h, header.playerNameEdit_Button->gameObject());
    // Empties the field without its change event, which would otherwise handle the empty text
    // first. OK thus meets an empty field while the manager still holds "SPEEDY".
    header.playerName_InputField->SetTextWithoutNotify("");
    TapControl(f.h, header.playerNameEditOK_Button->gameObject());
    EXPECT_EQ(header.playerNameInPlayerProfile_Text->text, "SPEEDY");
    EXPECT_EQ(f.gm().playerName, "SPEEDY");
    // The flag is raised again although the second edit left the name as it was.
    EXPECT_TRUE(header.editedPlayerProfileInfo);
}

TEST(HeaderProfile, AnAvatarButtonPicksTheIndexInItsName) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    OpenTheProfile(f);
    TapControl(f.h, header.profilePictureEdit_Button->gameObject());
    f.h.Seconds(0.3f);
    // The avatar panel slides along x: it rests at 0 when open and at 2000 when closed, and each
    // move needs the wait before its check.
    EXPECT_FLOAT_EQ(header.avatarSelectionPannel->anchoredPosition().x, 0);
    EXPECT_TRUE(header.chooseAvatarBGBlocker_GO->activeSelf());
    engine::Button& third = *SceneObject::Find("AvatarSelectionPannel/Avatar3")->GetComponent<engine::Button>();
    TapControl(f.h, third.gameObject());
    EXPECT_EQ(f.gm().avatarLogo_Index, 3);
    EXPECT_EQ(f.h.store.GetInt("LogoIndex"), 3);
    // The number in the object's name indexes the sprites directly, with no shift by one:
    // "Avatar3" gives index 3, stored as 3 and shown as sprite 3.
    EXPECT_EQ(header.profileImagePlayerProfile_Sprite->sprite, header.profilePicturesSprites[3]);
    TapControl(f.h, header.profilePictureClose_Button->gameObject());
    f.h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(header.avatarSelectionPannel->anchoredPosition().x, 2000);
    EXPECT_FALSE(header.chooseAvatarBGBlocker_GO->activeSelf());
    EXPECT_TRUE(header.editedPlayerProfileInfo);
}

TEST(HeaderProfile, TheGenderToggleFlipsAndStoresEachTime) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    // The steps below assume this start: the first tap must give 1 and the second must bring back
    // 0.
    ASSERT_EQ(f.gm().genderButtonToggle, 0);
    OpenTheProfile(f);
    const struct {
        int gender;
        float knobX;
        const char* text;
        engine::Color colour;
    } steps[] = {
        {1, 50, "FEMALE", {0.898f, 0.5098f, 0.5725f, 1}},
        {0, -50, "MALE", {0.0901f, 0.5294f, 0.745f, 1}},
    };
    for (const auto& s : steps) {
        // With the key removed, the HasKey check proves that this very tap wrote it. The second
        // step expects 0, which a missing key could also read as.
        f.h.store.DeleteKey("Gender");
        TapControl(f.h, header.gender_Toggle_Button->gameObject());
        f.h.Seconds(0.3f);
        EXPECT_EQ(f.gm().genderButtonToggle, s.gender);
        EXPECT_TRUE(f.h.store.HasKey("Gender"));
        EXPECT_EQ(f.h.store.GetInt("Gender"), s.gender);
        EXPECT_FLOAT_EQ(header.toggle_Tranform->anchoredPosition().x, s.knobX);
        EXPECT_EQ(header.gender_Text->text, s.text);
        // One channel is enough for each colour, as the steps lie far apart in it: red 0.898
        // against 0.0901 on the knob, blue 0.5725 against 0.745 on the text.
        EXPECT_NEAR(header.toggle_Image->color.r, s.colour.r, 1e-3f);
        EXPECT_NEAR(header.gender_Text->color.b, s.colour.b, 1e-3f);
    }
    EXPECT_TRUE(header.editedPlayerProfileInfo);
}

TEST(HeaderProfile, OnlyAPassingAddressIsStoredAndAConfirmedOneFlipsBackWhenBroken) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    engine::InputField& input = *header.mailId_InputField;
    input.SetText("ab@example.com");  // not in edit mode: ignored
    EXPECT_FALSE(f.h.store.HasKey("UEMA"));

    // Enters edit mode, without which the field's changes are ignored, as the step above showed.
    header.EditMailIdButtonAction();
    EXPECT_TRUE(header.mailFormClicked);
    EXPECT_TRUE(header.mailId_InputField_GO->activeSelf());
    EXPECT_FALSE(header.mailIdText_GO->activeSelf());
    input.SetText("ab@");
    EXPECT_FALSE(f.h.store.HasKey("UEMA"));
    // The first text that passes the rule is stored at once, with no OK, and this also ends edit
    // mode and shows the confirmed sprite.
    input.SetText("ab@example.com");
    EXPECT_EQ(f.h.store.GetString("UEMA"), "ab@example.com");
    EXPECT_EQ(f.gm().userMailAddress, "ab@example.com");
    EXPECT_EQ(header.mailId_PlayerProfile->text, "ab@example.com");
    EXPECT_EQ(f.h.store.GetInt("GenderPopup"), 1);
    EXPECT_FALSE(header.mailFormClicked);
    EXPECT_TRUE(header.mailIdText_GO->activeSelf());
    EXPECT_EQ(header.confirmationMail_Image->sprite, header.confirmation_sprite[1]);

    // The accepted address ended edit mode, so it has to be entered again before the next texts
    // count.
    header.EditMailIdButtonAction();
    input.SetText("");  // an empty input keeps the last candidate: still confirmed
    EXPECT_EQ(header.feedBackConstants.emailId, "ab@example.com");
    EXPECT_EQ(header.confirmationMail_Image->sprite, header.confirmation_sprite[1]);
    input.SetText("ab@example.abcde");
    EXPECT_EQ(header.confirmationMail_Image->sprite, header.confirmation_sprite[0]);
    // A failing address changes only the sprite: the stored one stays, and edit mode goes on so
    // that the player can correct it.
    EXPECT_EQ(f.h.store.GetString("UEMA"), "ab@example.com");
    EXPECT_TRUE(header.mailFormClicked);
}
