// The header's credits with the maker's pages, the sign-in label, the promotion's shine and the
// hand-over of profile edits and winnings claims to the online client.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/landing_fixture.h"
#include "game/support/ui_tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// The header is looked up on each call, because every test builds its own scene and a kept
// reference would outlive it.
HeaderPanelUI& Header() { return *SceneObject::Find("HeaderpanelCanvas/Header_Panel")->GetComponent<HeaderPanelUI>(); }

void Tap(LandingFixture& f, SceneObject& o) {
    f.h.Seconds(1);  // what slides in has arrived
    TapOn(f.h, o);
}


}  // namespace

TEST(HeaderCredits, TheLogoOpensTheCreditsWhoseIconsOpenTheMakersPagesAndCloseAgain) {
    // The fixture starts beyond the guide here, as this test taps the screen like a player.
    LandingFixture f{LandingFixture::PastTheGuide};
    HeaderPanelUI& header = Header();
    Tap(f, header.gameLogo_Button->gameObject());
    EXPECT_TRUE(header.gameLogoPanel->activeSelf());
    EXPECT_TRUE(f.gm().popUp);
    f.h.Seconds(1);
    EXPECT_FLOAT_EQ(header.gameCreditsCloseButton->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(header.gameCreditsMask->color.a, 1);

    // The device's list of opened pages may already hold entries, so the test remembers its size
    // and looks only at what is added.
    const size_t opened = engine::Device::Get().openedUrls().size();
    for (const char* icon : {"Facebook_Icon", "Twitter_Icon", "Instagram_Icon", "Youtube_Icon", "LinkedIn_Icon"})
        TapOn(f.h, *SceneObject::Find((std::string("HeaderpanelCanvas/GameLogoPanel/GameCreditsMask/") + icon).c_str()));
    const auto& urls = engine::Device::Get().openedUrls();
    ASSERT_EQ(urls.size(), opened + 5);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    for (size_t i = opened; i < urls.size(); ++i) EXPECT_EQ(urls[i].rfind("https://", 0), 0u) << urls[i];
    // The pages come in the order of the taps, so the first new one belongs to the first icon and
    // opened + 4 to the fifth.
    EXPECT_NE(urls[opened].find("facebook"), std::string::npos);
    EXPECT_NE(urls[opened + 4].find("linkedin"), std::string::npos);

    TapOn(f.h, header.gameCreditsCloseButton->gameObject());
    // The panel is off at once, yet its button and mask reach their resting values only after the
    // second waited below.
    EXPECT_FALSE(header.gameLogoPanel->activeSelf());
    EXPECT_FALSE(f.gm().popUp);
    f.h.Seconds(1);
    EXPECT_FLOAT_EQ(header.gameCreditsCloseButton->anchoredPosition().y, -70);
    EXPECT_FLOAT_EQ(header.gameCreditsMask->color.a, 0);
}

TEST(HeaderCredits, TheSignInLabelFollowsTheLoginState) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    // Only values above 0 count as signed in: 0 and -1 both give the signed-out label, 1 and 5 the
    // signed-in one.
    for (int value : {0, -1, 1, 5}) {
        header.CheckForUserLogin(value);
        const bool signedIn = value > 0;
        // The button works only while there is something to sign in to; once signed in it is a
        // plain label.
        EXPECT_EQ(header.signOut_Button->interactable(), !signedIn) << value;
        EXPECT_EQ(header.signOutButton_TextKey->CharacSelectionName->text, signedIn ? "SIGNED IN" : "SIGN IN") << value;
        EXPECT_EQ(header.logOutYourAccount_Text->activeSelf(), !signedIn) << value;
    }
}

TEST(HeaderCredits, TheProfileShowsTheReferralCodeAndTheLevelCaption) {
    LandingFixture f;
    f.gm().yourReferalCode = "TOVA77";
    HeaderPanelUI& header = Header();
    Tap(f, header.playerProfile_Button->gameObject());
    EXPECT_EQ(header.yourReferalCode_Text->text, "TOVA77");
    EXPECT_EQ(header.playerProfileUserXPlevel_TextKey->CharacSelectionName->text, "LEVEL 1");
}

TEST(HeaderCredits, AClosedProfileHandsAnEditToTheServerOnlyForAnAccountHolder) {
    // An edit without an account and an account without an edit both send nothing; it takes the
    // two together.
    const struct {
        int qvid;
        bool edit;
        bool sent;
    } cases[] = {{0, true, false}, {42, false, false}, {42, true, true}};
    for (const auto& c : cases) {
        // Each case gets a fresh scene, so neither the subscription nor a flag from the previous
        // case carries over.
        LandingFixture f{LandingFixture::PastTheGuide};
        HeaderPanelUI& header = Header();
        int sent = 0;
        header.onProfileUpdate.Subscribe([&] { ++sent; });
        // Set before the profile opens and closes, since the decision to send depends on this id:
        // 0 stands for no account.
        f.gm().qvid = c.qvid;
        Tap(f, header.playerProfile_Button->gameObject());
        // Switching the gender is the edit here; the other route opens and closes the profile
        // untouched.
        if (c.edit) Tap(f, header.gender_Toggle_Button->gameObject());
        Tap(f, header.playerProfile_CloseButton->gameObject());
        EXPECT_EQ(sent, c.sent ? 1 : 0) << c.qvid << c.edit;
        EXPECT_EQ(f.gm().playerProfileUpdatedInHeaderPanel, c.sent) << c.qvid << c.edit;
        // The edit mark is cleared on closing even when nothing was sent, so an old edit cannot be
        // sent by a later visit.
        EXPECT_FALSE(header.editedPlayerProfileInfo);
    }
}

TEST(HeaderCredits, WinningsAreClaimedOnlyWhenThereAreSome) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    int claims = 0;
    header.onUnclaimedCashClaim.Subscribe([&] { ++claims; });
    // The first press comes with no winnings flagged and must stay silent; the same press with the
    // flag set raises the event once.
    header.UnclaimedCashClaimButtonAction();
    EXPECT_EQ(claims, 0);
    f.gm().userHasMultiplayerUnclaimedCash = true;
    header.UnclaimedCashClaimButtonAction();
    EXPECT_EQ(claims, 1);
}

TEST(HeaderCredits, ThePromotionsShineSweepsEveryEightSecondsAndNoPromotionRemovesTheButton) {
    {
        // The promotion has to be in the store before the scene is built, because the header
        // removes the button on entering when there is none.
        LandingFixture f([](engine::PrefsStore& s) { s.SetInt("offerWall", 1); });
        HeaderPanelUI& header = Header();
        auto shineX = [&] { return header.offerWallReflection_Transform->anchoredPosition().x; };
        // The sweep ends at x = 400, so the test first waits for that point and takes its times
        // from there.
        ASSERT_TRUE(f.h.RunUntil([&] { return shineX() == 400; }, 4));
        f.h.Seconds(4.5f);
        EXPECT_EQ(shineX(), 400);  // it rests until 8 s after the sweep began
        // The shine jumping back below 400 marks the start of the next sweep.
        ASSERT_TRUE(f.h.RunUntil([&] { return shineX() < 400; }, 1));
        EXPECT_TRUE(header.offerWall_GO->activeSelf());
    }
    {
        LandingFixture f;  // no promotion in the configuration
        // The header's own reference is empty too, so code that uses it has to check it first.
        EXPECT_FALSE(Header().offerWall_GO);
        EXPECT_FALSE(SceneObject::Find("HeaderpanelCanvas/Header_Panel/OfferWall_Button"));
    }
}

TEST(HeaderCredits, TheSoundKnobGuidesTurnWhileTheSettingsAreOpen) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    Tap(f, header.settingsButton->gameObject());
    SceneObject* guide = SceneObject::Find("Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/BG_Music_Knob/ArrowGuide");
    ASSERT_TRUE(guide);
    const float start = guide->transform().localEulerAngles().z;
    f.h.Seconds(7);
    // Angles wrap at 360, so the difference may be negative. Adding 720 keeps fmod's result
    // positive: from 270 to 90 gives -180 + 720 = 540, and 540 mod 360 = 180. Whole extra turns
    // would not show.
    EXPECT_NEAR(std::fmod(guide->transform().localEulerAngles().z - start + 720, 360), 180, 1);
}
