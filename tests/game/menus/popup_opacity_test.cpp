// A pop-up that opens over another screen hides the texts under it: its backdrop is opaque, so
// only one layer of text reads. Reached with taps as the player does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/garage/garage_fixture.h"
#include "game/menus/account_steps.h"
#include "game/menus/landing_fixture.h"
#include "game/modes/game_mode.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"

using namespace game;

namespace {

// How much of what lies under the object's own image shows through its middle, as painted.
float SeeThrough(const engine::SceneObject& o) {
    for (const engine::UIDrawItem* item : painted_ui::PaintOrder()) {
        if (!item->image || &item->image->gameObject() != &o) continue;
        float alpha = item->color.a;
        const engine::Sprite* sprite = item->look.sprite.get();
        if (sprite && sprite->texture && !sprite->texture->pixels.empty()) {
            const int w = sprite->texture->width, h = sprite->texture->height;
            const int x = int(sprite->rect.x + sprite->rect.width / 2), y = int(sprite->rect.y + sprite->rect.height / 2);
            if (x >= 0 && x < w && y >= 0 && y < h) alpha *= float(sprite->texture->pixels[size_t(y * w + x) * 4 + 3]) / 255;
        }
        return 1 - alpha;
    }
    return 1;  // not painted at all
}

}  // namespace

TEST(PopupOpacity, TheSettingsPanelHidesTheLandingScreenUnderIt) {
    LandingFixture f(LandingFixture::PastTheGuide);
    TapPath(f.h, "HeaderpanelCanvas/Header_Panel/SettingsButton");
    f.h.Seconds(1);
    EXPECT_LT(SeeThrough(*engine::SceneObject::Find("Settings_Canvas/SettingsPanel")), 0.01f);
}

TEST_F(GarageTest, TheAccountPopUpHidesTheProfileUnderIt) {
    Enter(0);
    AccountSteps steps{h};
    steps.OpenFromProfile();
    h.Seconds(1);
    EXPECT_LT(SeeThrough(*engine::SceneObject::Find("QVID_popup")), 0.01f);
}

TEST_F(GarageTest, TheLockedModePopUpHidesTheModeCardsUnderIt) {
    h.store.SetInt("OnboardingForChallengeMode", 1);
    Enter(0);
    TapAt(h, G().nextButton->gameObject());
    h.Seconds(0.6f);
    TapAt(h, G().gameMode->cards[Chase].button->gameObject());
    h.Seconds(0.4f);
    TapAt(h, G().nextButton->gameObject());
    h.Seconds(1);
    ASSERT_NEAR(G().carLockPopup_Transform->anchoredPosition().x, 0, 1);
    EXPECT_LT(SeeThrough(G().carLockPopup_Transform->gameObject()), 0.01f);
}

// A new player's first-run cards: the welcome card and both intro pages hide the landing screen
// under them, and the pages' arrows lie over none of its buttons.
TEST(PopupOpacity, TheFirstRunCardsHideTheLandingScreenUnderThem) {
    LandingFixture f;
    ASSERT_TRUE(f.h.RunUntil([] { return Shown("Onboarding_Canvas/Instruction/WomenInstruction"); }, 5));
    f.h.Seconds(0.6f);
    EXPECT_LT(SeeThrough(*engine::SceneObject::Find("Onboarding_Canvas/Instruction/WomenInstruction")), 0.01f);
    TapPath(f.h, "Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button");
    const std::string pages = "Onboarding_Canvas/AllGameModeIntro/";
    auto arrowsClear = [&] {
        for (const auto& owned : engine::Runtime::Current().objects()) {
            if (!owned->GetComponent<engine::Button>() || !painted_ui::Painted(*owned)) continue;
            const std::string path = painted_ui::PathOf(*owned);
            if (path.rfind("Canvas/", 0) != 0) continue;  // the landing screen's own canvas
            for (const char* arrow : {"SlideButton_Left", "SlideButton_Right"})
                EXPECT_FALSE(painted_ui::Overlap(painted_ui::ScreenRect(*engine::SceneObject::Find(pages + arrow)),
                                                 painted_ui::ScreenRect(*owned)))
                    << arrow << " over " << path;
        }
    };
    for (const char* page : {"GameModeGroup", "LocationGroup"}) {
        ASSERT_TRUE(Shown(pages + page));
        EXPECT_LT(SeeThrough(*engine::SceneObject::Find(pages + page)), 0.01f) << page;
        arrowsClear();
        TapPath(f.h, pages + "SlideButton_Right");
    }
}
