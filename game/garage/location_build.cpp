// The location panel's scene data: five location cards with their lock badges, prices, buy
// buttons and high-score captions, parked off screen until the location step.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/types.h"
#include "game/core/ui_build.h"
#include "game/garage/garage.h"
#include "game/garage/garage_build_parts.h"
#include "game/garage/garage_ui.h"
#include "game/garage/location.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Color;

// One row of constant data per location, read by BuildCard. The pointers to members let a single
// function fill picker fields that have different names. buyField is followed only when buyButton
// is set, so those two must be null or non-null together. A null lockBadge ends the build before
// lockCaption is read.
struct Card {
    const char* button;
    const char* buyButton;   // null for Green, which is never locked
    const char* lockBadge;
    const char* lockCaption;
    const char* highScore;
    Color ground;
    engine::Ref<engine::Button> Location::*buttonField;
    engine::Ref<engine::Button> Location::*buyField;
};

// The row number is the location's number: it picks the card's place on the panel, its slot in the
// picker's arrays, its label key and its cash bonus. Reordering the rows without the enum would
// therefore give a location another one's card.
const Card kCards[kLocationCount] = {
    {"forest_Button", nullptr, nullptr, nullptr, "highScore_GreenKey", {0.298f, 0.549f, 0.227f, 1},
     &Location::forest_Button, nullptr},
    {"city_Button", "cityBuy_Button", "cityLockStatus", "cityLockStatusText", "highScore_CityKey",
     {0.353f, 0.373f, 0.4f, 1}, &Location::city_Button, &Location::cityBuy_Button},
    {"mountainDay_Button", "mountaindayBuy_Button", "mountainDayLockStaus", "mountainDayLockStatusText",
     "highScore_MountainDayKey", {0.541f, 0.498f, 0.447f, 1}, &Location::mountainDay_Button,
     &Location::mountaindayBuy_Button},
    {"mountainNight_Button", "mountainNightBuy_Button", "locationMountainNightLockStatus",
     "locationMountainNightLockText", "highScore_MountainNightKey", {0.043f, 0.063f, 0.149f, 1},
     &Location::mountainNight_Button, &Location::mountainNightBuy_Button},
    {"snow_Button", "snowBuy_Button", "snowLockStatus", "snowLockText", "highScore_SnowKey",
     {0.929f, 0.953f, 0.973f, 1}, &Location::snow_Button, &Location::snowBuy_Button},
};

// Cards are 330 wide, so a step of 360 leaves a gap of 30. The outer two centre on -720 and 720
// and reach 885 to each side, inside the 960 of half the panel.
constexpr float kCardSpacing = 360;

// Builds one card and writes its parts into slot `at` of the picker's arrays, so `at` must lie
// from 0 to 4. Children are created back to front, and each later one is drawn over the earlier
// ones.
void BuildCard(engine::Transform& panel, int at, Location& picker) {
    const Card& c = kCards[at];
    // Row 2 sits in the middle: 0 gives -720, 1 gives -360, 2 gives 0 and 4 gives 720.
    const float x = (float(at) - 2) * kCardSpacing;
    // The buy button slides up from under its card: drawn first, clipped below the card.
    if (c.buyButton) {
        // The slot stays put and acts as a window; the button inside it is what moves. It is 100
        // high, which the button's starting offset below relies on.
        engine::SceneObject& slot = Box(std::string("BuySlot_") + std::to_string(at), panel, {x, -255}, {300, 100});
        slot.AddComponent<engine::Mask>().showMaskGraphic = false;
        ui_build::AddImage(slot, {1, 1, 1, 0}, false);
        // At 100 below the slot's centre the button, 90 high, covers -145 to -55, while the slot
        // ends at -50. It is thus wholly clipped until something raises it towards 0.
        engine::SceneObject& buy = Box(c.buyButton, slot.transform(), {0, -100}, {280, 90});
        // Member access binds tighter than `.*`, so this reads the pointer from the row first and
        // then applies it to the picker.
        picker.*c.buyField = &TextButton(buy, "buy", true, 34);
        picker.buyButton_Transform[size_t(at)] = engine::GetRectTransform(buy);
    }
    engine::SceneObject& card = Box(c.button, panel, {x, 40}, {330, 400});
    engine::Image& back = Rounded(card, "Card", kCard);
    auto& button = card.AddComponent<engine::Button>();
    button.targetGraphic = &back;
    picker.*c.buttonField = &button;
    picker.button_Transform[size_t(at)] = engine::GetRectTransform(card);
    // The card's rounded image also shapes this mask, which cuts off children that reach past the
    // card's edge. The reflector stripe depends on it.
    card.AddComponent<engine::Mask>();
    engine::SceneObject& ground = Box("Ground", card.transform(), {0, 50}, {290, 200});
    ui_build::AddImage(ground, c.ground, false);
    // The key is a temporary string that lives until the end of this statement, so the pointer
    // must not be kept beyond the call.
    Localised(Box("Name", card.transform(), {0, -85}, {310, 60}), Location::LabelKey(at, false).c_str(), 32);
    picker.highScore_Key[size_t(at)] = &Localised(Box(c.highScore, card.transform(), {0, -140}, {310, 50}), "empty", 28, kSecondaryText);
    engine::SceneObject& stroke = ui_build::MakeFullScreen("SelectionStroke", &card.transform());
    // Alpha 0 keeps the stroke unseen at first, and without a filled centre a visible stroke
    // frames the card instead of covering it.
    engine::Image& strokeImage = Rounded(stroke, "Card", {kAccent.r, kAccent.g, kAccent.b, 0}, false);
    strokeImage.fillCenter = false;
    picker.selectionStroke_Image[size_t(at)] = &strokeImage;
    // The card's left edge is at -165 and the stripe spans -220 to -180, so it waits outside the
    // mask and shows only while it is moved across.
    engine::SceneObject& stripe = Box("Reflector", card.transform(), {-200, 50}, {40, 200});
    picker.reflector_Image[size_t(at)] = &ui_build::AddImage(stripe, {1, 1, 1, 0}, false);
    picker.reflector_Image_Transform[size_t(at)] = engine::GetRectTransform(stripe);
    engine::SceneObject& bonus = Box("cashBonus", card.transform(), {110, 165}, {100, 50});
    ui_build::AddImage(bonus, kAccent, false);
    engine::SceneObject& bonusText = Box("cashBonusText_GO", bonus.transform(), {0, 0}, {100, 50});
    // Rows 1 to 3 read +10%, +20% and +30%. Snow breaks the pattern with +50%, where the formula
    // would give 40.
    Label(bonusText, "+" + std::to_string(at == Snow ? 50 : 10 * at) + "%", 26, kNavy);
    picker.cashBonus[size_t(at)] = &bonus;
    picker.cashBonusText_GO[size_t(at)] = &bonusText;
    // Green leaves here with its bonus badge, which would read +0%, switched off. Its entries in
    // the lock arrays stay null, so code that loops over all five locations has to allow for that.
    if (!c.lockBadge) {
        bonus.SetActive(false);
        return;
    }
    engine::SceneObject& badge = Box(c.lockBadge, card.transform(), {0, 0}, {120, 120});
    Glyph(badge, "Lock", engine::Color::White());
    engine::SceneObject& captionBack = Box("LockStatusTextBG", card.transform(), {0, -101}, {310, 60});
    Rounded(captionBack, "Card", {0, 0, 0, 0.6f}, false);
    engine::SceneObject& caption = Box(c.lockCaption, card.transform(), {0, -150}, {310, 50});
    picker.lockStatusText_TextKey[size_t(at)] = &Localised(caption, "", 30, kAccent);
    picker.lockStatus_GO[size_t(at)] = &badge;
    picker.lockStatusText_GO[size_t(at)] = &caption;
    picker.LockStatusTransform[size_t(at)] = engine::GetRectTransform(badge);
    picker.lockStatusText_Transform[size_t(at)] = engine::GetRectTransform(caption);
    picker.lockStatusTextBG_Transform[size_t(at)] = engine::GetRectTransform(captionBack);
}

}  // namespace

// Builds back to front: the dimming background, the panel, then the picker that is handed
// references to the cards. The background belongs to the garage object, not to the picker.
void BuildLocationPicker(engine::Transform& fxCanvas, Garage& garage) {
    engine::SceneObject& background = ui_build::MakeFullScreen("LocationBG", &fxCanvas);
    garage.locationBG_Image = &ui_build::AddImage(background, {kNavy.r, kNavy.g, kNavy.b, 0}, false);
    // Half the panel's width is 960, so at x 3000 its left edge lies at 2040, well to the right of
    // a 1920 wide screen centred on 0.
    engine::SceneObject& panel = Box("LocationPanel", fxCanvas, {3000, 0}, {1920, 1080});
    Localised(Box("Title", panel.transform(), {0, 330}, {1200, 90}), "select_location", 48);
    // The component has to exist before the loop, because BuildCard stores each part directly in
    // its fields.
    Location& picker = engine::CreateUIObject("LocationUI", &fxCanvas).AddComponent<Location>();
    picker.locationPanel_Transform = engine::GetRectTransform(panel);
    picker.fxCanvas = engine::GetRectTransform(fxCanvas.gameObject());
    for (int at = 0; at < kLocationCount; ++at) BuildCard(panel.transform(), at, picker);
    // The button belongs to another canvas and is looked up by path; when it is not there,
    // next_Button stays null.
    if (engine::SceneObject* next = engine::SceneObject::Find("Canvas/NextBUttonPanelBG/NextButton"))
        picker.next_Button = next->GetComponent<engine::Button>();
}

}  // namespace game
