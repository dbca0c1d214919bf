// The header bar's scene data: a strip across the top, parked above the screen so that the
// landing screen slides it in; the profile panel parked below; the promotion pop-up hidden.
#include <string>

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/menu_widgets.h"

namespace game {

namespace {

using namespace menu_widgets;
using engine::Vector2;

constexpr int kAvatarCount = 6;
constexpr float kParkedY = 200;

struct StatRow {
    const char* caption;
    engine::Ref<engine::Text> HeaderPanelUI::*field;
};

// The profile's statistics, one row each.
const StatRow kStatRows[] = {
    {"XP LEVEL", &HeaderPanelUI::userXPlevel_Text},
    {"CHALLENGES UNLOCKED", &HeaderPanelUI::challengeModeCompletedForPlayerProfile_Text},
    {"BEST CAR", &HeaderPanelUI::userPurchasedExpensiveCar},
    {"RACES", &HeaderPanelUI::totalNumberOfRaces},
    {"OVERTAKES", &HeaderPanelUI::totalNumberOfOverTakes},
    {"TOP SPEED", &HeaderPanelUI::maxSpeedReached},
    {"BEST SURVIVAL", &HeaderPanelUI::maxSurvivalTime_Text},
    {"TOTAL DISTANCE", &HeaderPanelUI::totalDistanceTravelled_Text},
    {"BEST SINGLE RACE", &HeaderPanelUI::highestDistanceTravelledInSingleRace_Text},
    {"E-MAIL", &HeaderPanelUI::mailId_PlayerProfile},
};

engine::RectTransform& TopAnchored(engine::SceneObject& o, float parkedY) {
    engine::RectTransform& r = *engine::GetRectTransform(o);
    r.SetAnchorMin({0.5f, 1});
    r.SetAnchorMax({0.5f, 1});
    r.SetPivot({0.5f, 1});
    r.SetAnchoredPosition({0, parkedY});
    return r;
}

void BuildBar(HeaderPanelUI& header, engine::SceneObject& bar) {
    engine::Transform* t = &bar.transform();
    engine::Button& profile = TextButton("PlayerProfile_Button", t, {-700, 0}, {440, 110}, "", false);
    header.playerProfile_Button = &profile;
    engine::Transform* p = &profile.gameObject().transform();
    header.profileImage_Sprite = &Icon("Avatar_Image", "Profile", p, {-160, 0}, 84);
    header.playerName_Text = &Label("PlayerName_Text", p, {40, 18}, {300, 44}, "", 28);
    Label("Exp_Caption", p, {-20, -24}, {120, 40}, "LEVEL", 24, kSecondaryText);
    Label("Exp_Level", p, {60, -24}, {80, 40}, "1", 28, kAccent);

    engine::Ref<engine::RectTransform> xp = engine::GetRectTransform(ui_build::MakeBox("Experience", t, {-200, 0}, {480, 100}));
    header.experience_Transform = xp;
    header.userXPlevelSlider = &ui_build::MakeSlider("XP_Slider", &xp->gameObject().transform(), {0, -18}, {440, 24});
    header.headerUserXPLevel_Text = &Label("XP_Text", &xp->gameObject().transform(), {0, 22}, {440, 40}, "", 28);

    engine::SceneObject& cash = PanelBox("HeaderBGButton", t, {330, 0}, {420, 100}, "Card");
    Icon("Cash_Icon", "Cash", &cash.transform(), {-160, 0}, 64, kAccent);
    header.user_Coins = &Label("UserMoney_Text", &cash.transform(), {30, 0}, {320, 80}, "0", 48, kAccent);

    engine::Button& offer = TextButton("OfferWall_Button", t, {610, 0}, {110, 100}, "", false);
    Icon("Offer_Icon", "Trophy", &offer.gameObject().transform(), {0, 0}, 64, kAccent);
    header.offerWall_Button = &offer;
    header.offerWall_GO = &offer.gameObject();
    offer.gameObject().SetActive(false);

    engine::Button& settings = TextButton("SettingsButton", t, {780, 0}, {110, 100}, "", false);
    Icon("Settings_Icon", "Settings", &settings.gameObject().transform(), {0, 0}, 64, kAccent);
}

void BuildProfilePanel(HeaderPanelUI& header, engine::SceneObject& canvas) {
    engine::SceneObject& panel = PanelBox("PlayerProfilePanel", &canvas.transform(), {0, HeaderPanelUI::kProfileHiddenY}, {1200, 860});
    header.playerProfilePanel_Transform = engine::GetRectTransform(panel);
    engine::Transform* t = &panel.transform();
    header.profileImagePlayerProfile_Sprite = &Icon("ProfileAvatar_Image", "Profile", t, {-480, 330}, 120);
    header.playerNameInPlayerProfile_Text = &Label("PlayerName_Text", t, {0, 340}, {700, 80}, "", 48);
    header.playerProfile_Slider = &ui_build::MakeSlider("Profile_Slider", t, {0, 270}, {900, 24});
    float y = 200;
    for (const StatRow& row : kStatRows) {
        engine::Text& caption = Label(std::string(row.caption), t, {-230, y}, {520, 52}, row.caption, 28, kSecondaryText);
        caption.alignment = engine::TextAnchor::MiddleLeft;
        engine::Text& value = Label(std::string(row.caption) + "_Value", t, {290, y}, {480, 52}, "", 32);
        value.alignment = engine::TextAnchor::MiddleRight;
        header.*row.field = &value;
        y -= 56;
    }
    header.playerProfile_CloseButton = &TextButton("PlayerProfile_CloseButton", t, {0, -370}, {300, 90}, "CLOSE");
}

void BuildPromotion(HeaderPanelUI& header, engine::SceneObject& canvas) {
    engine::SceneObject& panel = PanelBox("SM_Panel", &canvas.transform(), {0, 0}, {1000, 600});
    header.sm_Panel = &panel;
    engine::Transform* t = &panel.transform();
    header.smTitleText = &Label("Title_Text", t, {0, 200}, {900, 90}, "", 48);
    header.smContentText = &Label("Content_Text", t, {0, 40}, {900, 200}, "", 36);
    engine::Button& open = TextButton("External_Btn", t, {-200, -200}, {340, 100}, "");
    header.smExternal_Btn = &open;
    header.smExternal_Btn_text = open.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    header.smClose_Btn = &TextButton("Close_Btn", t, {200, -200}, {340, 100}, "CLOSE", false);
    panel.SetActive(false);
}

}  // namespace

HeaderPanelUI& BuildHeaderPanel() {
    engine::SceneObject& canvas = ui_build::MakeCanvas("HeaderpanelCanvas", 10);
    engine::SceneObject& bar = ui_build::MakeBox("Header_Panel", &canvas.transform(), {0, 0}, {1920, 140});
    HeaderPanelUI& header = bar.AddComponent<HeaderPanelUI>();
    header.entrance_Transforms.push_back(&TopAnchored(bar, kParkedY));
    PanelBox("HeaderBG", &bar.transform(), {0, 0}, {1920, 140});
    BuildBar(header, bar);
    // Over the bar and under the header's own panels: other screens' pop-ups dim the header with it.
    header.dailyrewardsBG_Image =
        &ui_build::AddImage(ui_build::MakeFullScreen("DailyRewardsBG_Image", &canvas.transform()), {0, 0, 0, 0}, false);
    BuildProfilePanel(header, canvas);
    BuildPromotion(header, canvas);
    for (int i = 0; i < kAvatarCount; ++i)
        header.profilePicturesSprites.push_back(engine::Resources::Load<engine::Sprite>("ProfileLogo/" + std::to_string(i)));
    return header;
}

}  // namespace game
