// The profile's SIGN IN acts wherever it shows: the account pop-up lives in the garage, so the
// landing screen's profile does not offer it.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/garage/garage_fixture.h"
#include "game/menus/account_steps.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/landing_fixture.h"
#include "game/menus/qvid_ui.h"
#include "game/support/painted_ui.h"

using namespace game;

namespace {

HeaderPanelUI& Header() { return *engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel")->GetComponent<HeaderPanelUI>(); }

}  // namespace

TEST(ProfileSignIn, TheLandingProfileShowsNoSignInItCannotAnswer) {
    LandingFixture f(LandingFixture::PastTheGuide);
    AccountSteps steps{f.h};
    steps.Tap(Header().playerProfile_Button);
    f.h.Seconds(1);
    ASSERT_TRUE(painted_ui::Painted(Header().playerProfile_CloseButton->gameObject()));
    EXPECT_FALSE(painted_ui::Painted(Header().signOut_Button->gameObject()));
}

TEST_F(GarageTest, TheGarageProfilesSignInOpensTheAccountPopUp) {
    Enter(0);
    AccountSteps steps{h};
    steps.OpenFromProfile();
    h.Seconds(1);
    QVID_UI& account = *QVID_UI::instance;
    EXPECT_TRUE(account.registrationOrLoginBlock_GO->activeInHierarchy());
}
