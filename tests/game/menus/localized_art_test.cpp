// The language's pictures and materials: the landing screen's badge and showroom banner are
// drawn with the current language's asset, and switch when the player picks another language.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/localization_image.h"
#include "game/core/locatization_material.h"
#include "game/menus/landing_fixture.h"
#include "game/menus/settings.h"
#include "game/support/ui_tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// The sprite the badge was drawn with in the last frame, or null when it was not drawn.
const engine::Sprite* DrawnBadge() {
    const engine::Image* badge = SceneObject::Find("Canvas/LanguageBadge")->GetComponent<engine::Image>();
    for (const engine::UIDrawItem& item : engine::RenderFrame::Get().uiItems)
        if (item.image == badge) return item.look.sprite.get();
    return nullptr;
}

bool BannerDrawnWith(const std::shared_ptr<engine::Material>& material) {
    for (const engine::DrawItem& item : engine::RenderFrame::Get().items)
        if (item.material == material.get()) return true;
    return false;
}

}  // namespace

TEST(LocalizedArt, TheBadgeAndTheBannerFollowTheLanguage) {
    LandingFixture f;
    const auto englishBadge = engine::Resources::Load<engine::Sprite>("UIElements/Language/EnglishNation");
    const auto frenchBadge = engine::Resources::Load<engine::Sprite>("UIElements/Language/FrenchRepublic");
    const auto englishBanner = engine::Resources::Load<engine::Material>("Materials/Language/EnglishNation");
    const auto frenchBanner = engine::Resources::Load<engine::Material>("Materials/Language/FrenchRepublic");
    ASSERT_TRUE(englishBadge && frenchBadge && englishBanner && frenchBanner);
    ASSERT_NE(englishBadge, frenchBadge);
    f.h.Frames(1);
    EXPECT_EQ(DrawnBadge(), englishBadge.get());
    EXPECT_TRUE(BannerDrawnWith(englishBanner));

    // The player picks French in the settings.
    SceneObject& header = *SceneObject::Find("HeaderpanelCanvas/Header_Panel/SettingsButton");
    f.h.Seconds(1);
    TapOn(f.h, header);
    f.h.Seconds(1);
    Settings& settings = *SceneObject::Find("Settings_Canvas/SettingsPanel")->GetComponent<Settings>();
    TapOn(f.h, settings.language.second_Button->gameObject());
    f.h.Frames(1);
    EXPECT_EQ(DrawnBadge(), frenchBadge.get());
    EXPECT_TRUE(BannerDrawnWith(frenchBanner));
    EXPECT_FALSE(BannerDrawnWith(englishBanner));
}

TEST(LocalizedArt, ADisabledPictureCatchesUpWhenItIsShownAgain) {
    LandingFixture f;
    SceneObject& badge = *SceneObject::Find("Canvas/LanguageBadge");
    badge.SetActive(false);
    engine::Localization::Get().SetLocale("fr");
    EXPECT_EQ(badge.GetComponent<engine::Image>()->sprite, engine::Resources::Load<engine::Sprite>("UIElements/Language/EnglishNation"));
    badge.SetActive(true);
    EXPECT_EQ(badge.GetComponent<engine::Image>()->sprite, engine::Resources::Load<engine::Sprite>("UIElements/Language/FrenchRepublic"));
}

// The showroom circles the car on its own; the banner stays in the landing camera's view.
TEST(LocalizedArt, TheBannerStaysInViewWhileTheShowroomCircles) {
    LandingFixture f;
    const engine::Camera& camera = *SceneObject::Find("GARAGE SET/CameraHolder/Main Camera")->GetComponent<engine::Camera>();
    const SceneObject& banner = *SceneObject::Find("LanguageBanner/Banner");
    for (int second = 0; second < 40; second += 5) {
        f.h.Seconds(5);
        const engine::Vector3 at = camera.WorldToScreenPoint(banner.transform().position());
        EXPECT_GT(at.z, 0) << second;
        EXPECT_GT(at.x, 0) << second;
        EXPECT_LT(at.x, camera.pixelWidth()) << second;
        // Above the bottom bar, below the header.
        EXPECT_GT(at.y, 100) << second;
        EXPECT_LT(at.y, camera.pixelHeight() - 100) << second;
    }
}
