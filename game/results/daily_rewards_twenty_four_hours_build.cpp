// The daily panel's scene data: the effects canvas over the landing screen with its dimmer, the
// panel parked off screen at the left (countdown, briefcase, amount and state lines, claim,
// double-claim and free-cash buttons, the information side), and the landing screen's
// daily-bonus button on the left of the screen.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_widgets.h"
#include "game/results/daily_rewards_twenty_four_hours.h"

namespace game {

namespace {

using namespace menu_widgets;

// Starting x of the panel, whose box is 1100 wide. BuildPanel uses it once, so the panel stays
// parked there until other code moves dailyRewards_Transform, which the menu also holds.
constexpr float kPanelHiddenX = -3000;

// Starts at alpha 0, so building a dimmer changes nothing on screen until its colour is raised.
// The box has a fixed size of 4000 by 4000 instead of following its parent.
engine::Image& Dimmer(const char* name, engine::Transform* parent) {
    return ui_build::AddImage(ui_build::MakeBox(name, parent, {0, 0}, {4000, 4000}), {0, 0, 0, 0}, false);
}

// Hangs the whole main side under GroupMainObject, so turning or hiding that one transform acts on
// all of it. Creation order is drawing order here: a widget built later lies over those built
// before it, which matters for the stacked briefcase pieces at {0, 30}.
void BuildMainSide(DailyRewardsTwentyFourHours& daily, engine::Transform* panel) {
    engine::SceneObject& group = ui_build::MakeBox("GroupMainObject", panel, {0, 0}, {1100, 760});
    daily.groupMainObject_Transform = &group.transform();
    engine::Transform* g = &group.transform();
    // The rays turn behind everything else on the panel: built first, drawn first.
    engine::Image& rays = Icon("Rays", "Star", g, {0, 30}, 320, {kAccent.r, kAccent.g, kAccent.b, 0.15f});
    daily.raysRotate = &rays.gameObject().transform();
    KeyLabel("DailyBonus_Title", g, {0, 310}, {800, 80}, "daily_bonus", 52, kAccent);
    KeyLabel("NextBonusIn_Text", g, {0, 240}, {600, 50}, "next_bonus_in", 30, kSecondaryText);
    // Placeholder in the "HH : MM : SS" form of CountdownText, shown until the component writes
    // the real countdown through this reference.
    daily.dailyRewardsTime_Text = &Label("DailyRewardsTime_Text", g, {0, 190}, {600, 60}, "24 : 00 : 00", 44);

    engine::SceneObject& closed = PanelBox("BriefCaseClosed", g, {0, 30}, {220, 160}, "Card");
    // The card is decoration. Taps on the briefcase are meant for the separate large button built
    // over it, so the card must not take them.
    closed.GetComponent<engine::Image>()->raycastTarget = false;
    Icon("Lock_Icon", "Lock", &closed.transform(), {0, 0}, 80, kAccent);
    daily.briefCaseClosed_Transform = engine::GetRectTransform(closed);
    daily.briefCaseClosed_Image = closed.GetComponent<engine::Image>();
    engine::Image& opened = Icon("BriefCaseOpened", "Coin", g, {0, 30}, 180, kAccent);
    // Shares its centre with the closed case. Alpha 0 leaves the closed one as the picture seen at
    // first, while the object stays active, so swapping the two is a matter of colour.
    opened.color.a = 0;
    daily.briefCaseOpened_Transform = engine::GetRectTransform(opened.gameObject());
    daily.briefCaseOpened_Image = &opened;
    engine::Button& large = ui_build::MakeBox("DailyRewardsClaimLarge_Button", g, {0, 30}, {320, 220})
                                .AddComponent<engine::Button>();
    // A button needs a graphic to receive taps, and this one is fully clear so that the briefcase
    // shows through. At 320 by 220 over a 220 by 160 card, the tap area reaches 50 units past each
    // side and 30 past top and bottom.
    ui_build::AddImage(large.gameObject(), {1, 1, 1, 0});
    daily.dailyRewardsClaimLarge_Button = &large;

    DynamicLocalizationKey& amount = KeyLabel("Cash_Text", g, {0, -110}, {700, 60}, "empty", 44, kAccent);
    daily.cash_TextKey = &amount;
    // Both the key component and the text it drives are kept, so the amount can be set through a
    // localisation key or written directly.
    daily.cash_Text = amount.CharacSelectionName;
    daily.claim_TextKey = &KeyLabel("Claim_Text", g, {0, -165}, {700, 50}, "ready_to_claim", 32);

    // The three buttons share one row, placed by their centres: claim covers x -410 to -110,
    // double claim -70 to 230 and free cash 280 to 520, inside the panel's half width of 550.
    // Widening one means moving its neighbours.
    engine::Button& claim = KeyButton("ClaimNow_Button", g, {-260, -270}, {300, 100}, "claim");
    daily.claimNow_Button = &claim;
    daily.claimNow_Image = claim.gameObject().GetComponent<engine::Image>();
    engine::Button& twice = KeyButton("Claim2X_Button", g, {80, -270}, {300, 100}, "claim_2x");
    daily.claim2X_Button = &twice;
    daily.claim2X_Image = twice.gameObject().GetComponent<engine::Image>();
    engine::Button& free = KeyButton("FreeCash_Button", g, {400, -270}, {240, 100}, "free_cash", false, 30);
    daily.freeCash_Button = &free;
    daily.watchAd_Image = free.gameObject().GetComponent<engine::Image>();
    // Relies on KeyButton naming its text child "Label". The result of Find is used without a null
    // test, so that name has to stay the same on both sides.
    daily.watchAd_Text = free.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();

    engine::Image& gift = Icon("DailyRewardsGiftIcon", "Star", g, {-400, 190}, 90, kAccent);
    daily.dailyRewardsGiftIcon_Transform = engine::GetRectTransform(gift.gameObject());
}

void BuildInformationSide(DailyRewardsTwentyFourHours& daily, engine::Transform* panel) {
    engine::SceneObject& info = ui_build::MakeBox("InformationText", panel, {0, 0}, {1000, 500});
    // A quarter turn about the vertical axis puts the text edge on, so it is active yet invisible.
    // It has the same centre as the main side, and turning it back to 0 makes it readable.
    info.transform().SetLocalEulerAngles({0, 90, 0});
    daily.informationText_Transform = &info.transform();
    KeyLabel("Information_Text", &info.transform(), {0, 0}, {960, 460}, "daily_bonus_info", 34);
}

// Fills references on both owners: the menu and the daily component share the same panel rectangle
// and the same close button. BuildDailyRewards depends on the close reference set here when it
// adds the click listener.
void BuildPanel(DailyRewardsTwentyFourHours& daily, MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& holder = ui_build::MakeFullScreen("DailyRewards_Canvas", &canvas.transform());
    menu.dailyRewards_Canvas = &holder;
    // Opaque over the landing screen, whose texts must not read through.
    engine::SceneObject& panel = PanelBox("DailyRewards_Panel", &holder.transform(), {kPanelHiddenX, -40}, {1100, 760}, "Card");
    daily.dailyRewards_Transform = engine::GetRectTransform(panel);
    menu.dailyRewardsPanel_Transform = daily.dailyRewards_Transform;
    BuildMainSide(daily, &panel.transform());
    BuildInformationSide(daily, &panel.transform());
    // Close and information are children of the panel and not of GroupMainObject, so they stay in
    // place when the main side is turned. Being built last, they also lie over both sides.
    engine::Button& close = TextButton("Close_Button", &panel.transform(), {490, 320}, {90, 90}, "X", false);
    daily.close_Button = &close;
    menu.dailyRewardsClose_Button = &close;
    daily.information_Button = &TextButton("Information_Button", &panel.transform(), {-490, 320}, {90, 90}, "i", false);
}

// The entry on the landing screen's left side, under the column of the other entries and
// above the bottom bar, so no other control covers it.
void BuildEntry(MainMenu& menu) {
    engine::SceneObject* landing = engine::SceneObject::Find("Canvas");
    // Without the landing canvas there is nothing to attach to, so the entry button, its listener
    // and the bottom dimmer are all skipped, and the menu's references to them are left as they
    // were.
    if (!landing) return;
    engine::Button& entry = TextButton("DailyBonus_Button", &landing->transform(), {-780, -308}, {240, 168}, "", false);
    Icon("DailyRewards_Image", "Star", &entry.gameObject().transform(), {0, 24}, 80, kAccent);
    KeyLabel("DailyBonus_Text", &entry.gameObject().transform(), {0, -52}, {220, 44}, "daily_bonus", 28, kAccent);
    entry.gameObject().transform().SetAsFirstSibling();  // under the landing screen's dimmers and pop-ups
    menu.dailyBonus_Button = &entry;
    engine::Ref<MainMenu> target(&menu);
    // Captures a Ref by value, not the `menu` parameter by reference, so the click can test it
    // first and does nothing once it is empty.
    entry.onClick.AddListener([target] {
        if (target) target->DailyRewards();
    });
    // The landing canvas's dimmer, over the bottom bar and under the panel's canvas.
    menu.dailyRewardsBGBottom_Image = &Dimmer("DailyRewardsBGBottom_Image", &landing->transform());
}

}  // namespace

// Runs in a fixed order: the landing entry, the effects canvas, its dimmer, the component, then
// the panel. The dimmer comes before the panel so that it is drawn behind it, and the component
// must exist before BuildPanel can fill its references.
DailyRewardsTwentyFourHours& BuildDailyRewards(MainMenu& menu) {
    BuildEntry(menu);
    // The header dimmer belongs to another canvas and is optional: if it is not found, the menu's
    // reference is left untouched.
    if (engine::SceneObject* header = engine::SceneObject::Find("HeaderpanelCanvas/DailyRewardsBG_Image"))
        menu.dailyRewardsBGheader_Image = header->GetComponent<engine::Image>();
    engine::SceneObject& canvas = ui_build::MakeCanvas("FX_Canvas", 20);
    menu.fxCanvas_Canvas = canvas.GetComponent<engine::Canvas>();
    engine::Image& dim = Dimmer("BG_FX_Image", &canvas.transform());
    menu.bgFx_Image = &dim;
    DailyRewardsTwentyFourHours& daily = engine::SceneObject::Create("DailyRewardsTwentyFourHours_Script", &canvas.transform())
                                             .AddComponent<DailyRewardsTwentyFourHours>();
    daily.bg_fx_Image = &dim;
    BuildPanel(daily, menu, canvas);
    engine::Ref<MainMenu> target(&menu);
    // Must follow BuildPanel, which sets dailyRewardsClose_Button; before that call the reference
    // has no button from this build to listen to.
    menu.dailyRewardsClose_Button->onClick.AddListener([target] {
        if (target) target->CloseButton();
    });
    return daily;
}

}  // namespace game
