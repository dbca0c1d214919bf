// A pop-up that opens over another screen hides the texts under it: its backdrop is opaque, so
// only one layer of text reads. Reached with taps as the player does.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite.h"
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
