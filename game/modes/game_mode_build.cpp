// The mode picker's scene data: the panel parked off screen at the left, seven cards in a
// horizontal scroll view whose origin is the screen's centre (a snapped card comes to the
// middle), the one-way/two-way rows and their notices below in clipped slots, and the price
// strips of chase and time trial.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/types.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"
#include "game/modes/game_mode.h"

namespace game {

namespace {

using namespace menu_widgets;
using engine::Vector2;

constexpr float kCardWidth = 300, kCardHeight = 400, kCardPitch = 330;

struct CardLook {
    const char* object;  // the card button's field name
    const char* title;  // names the card's label objects
    const char* titleKey;
    const char* lineKey;
};
const CardLook kCards[7] = {
    {"career_Button", "CHALLENGE", "ui_challenge", "ui_challenge_line"},
    {"endless_Button", "ENDLESS", "ui_endless", "ui_endless_line"},
    {"chase_Button", "CHASE", "ui_chase", "ui_chase_line"},
    {"timeTrial_Button", "TIME TRIAL", "ui_time_trial", "ui_time_trial_line"},
    {"freeRide_Button", "FREE RIDE", "ui_free_ride", "ui_free_ride_line"},
    {"careerRaceMode_Button", "CAREER", "ui_career", "ui_career_line"},
    {"multiPlayerMode_Button", "MULTIPLAYER", "ui_multiplayer", "ui_multiplayer_line"},
};
const char* const kRowNames[4] = {"oneTwoWayEndless_Transform", "oneTwoWayChase_Transform",
                                  "oneTwoWayTimeTrial_Transform", "oneTwoWayFreeRide_Transform"};

float CardX(int mode) { return float(mode) * kCardPitch; }

// A clipped slot: what sits below its bottom edge is hidden.
engine::SceneObject& Slot(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, position, size);
    ui_build::AddImage(o, {1, 1, 1, 1}, false);
    o.AddComponent<engine::Mask>().showMaskGraphic = false;
    return o;
}

void BuildCards(GameMode& picker, engine::Transform* content) {
    for (int mode = 0; mode < 7; ++mode) {
        engine::SceneObject& card = PanelBox(kCards[mode].object, content, {CardX(mode), 0}, {kCardWidth, kCardHeight}, "Card");
        picker.cards[size_t(mode)] = {engine::GetRectTransform(card), &card.AddComponent<engine::Button>()};
        engine::Image& stroke = Panel(ui_build::MakeFullScreen("SelectionStroke_Image", &card.transform()), "Button");
        stroke.fillCenter = false;
        stroke.raycastTarget = false;
        stroke.color = {1, 1, 1, 0};
        picker.selectionStroke_Image[size_t(mode)] = &stroke;
    }
    // The labels ride above every card.
    engine::SceneObject& labels = engine::CreateUIObject("TextGroup", content);
    picker.textGroup_Transform = &labels.transform();
    for (int mode = 0; mode < 7; ++mode) {
        KeyLabel(std::string(kCards[mode].title) + "_Text", &labels.transform(), {CardX(mode), 120}, {kCardWidth - 20, 60},
                 kCards[mode].titleKey, 36, kAccent);
        KeyLabel(std::string(kCards[mode].title) + "_Line", &labels.transform(), {CardX(mode), 20}, {kCardWidth - 30, 110},
                 kCards[mode].lineKey, 28, kSecondaryText);
    }
}

void BuildLockStrip(GameMode& picker, int mode) {
    GameMode::LockStrip& strip = picker.lockStrips[mode == Chase ? 0 : 1];
    engine::Transform* card = &picker.cards[size_t(mode)].transform->gameObject().transform();
    strip.lockIcon = &Icon("Lock_Icon", "Lock", card, {110, 160}, 56, kAccent).gameObject();
    strip.lockText = &KeyLabel("Lock_Text", card, {0, -60}, {260, 50}, "ui_locked", 28, kAccent).gameObject();
    engine::Transform* holder = &ui_build::MakeBox("LockStatusHolder", card, {0, -150}, {kCardWidth - 20, 90}).transform();
    engine::SceneObject& area = Slot("LockStatus", holder, {0, 0}, {kCardWidth - 20, 90});
    strip.strip = engine::GetRectTransform(area);
    engine::SceneObject& bg = PanelBox("LockStatusBG", &area.transform(), {0, -150}, {kCardWidth - 20, 90});
    strip.background = engine::GetRectTransform(bg);
    // The price on two lines beside the buy button, so that the button is wide enough for its label.
    engine::SceneObject& text = ui_build::MakeBox("LockStatusText", &area.transform(), {-73, -150}, {130, 80});
    strip.stripText = engine::GetRectTransform(text);
    engine::Text& price = ui_build::AddText(text, "", 24);
    strip.price_TextKey = &text.AddComponent<DynamicLocalizationKey>();
    strip.price_TextKey->CharacSelectionName = &price;
    engine::Button& buy = KeyButton("ModeBuy_Button", &area.transform(), {68, -100}, {140, 70}, "buy", true, 24);
    strip.buy_Button = &buy;
    strip.button = engine::GetRectTransform(buy.gameObject());
}

// The chosen way is framed in the accent colour.
engine::SceneObject& Indicator(const char* name, engine::Transform* parent, bool frame) {
    engine::SceneObject& o = ui_build::MakeFullScreen(name, parent);
    engine::Image& image = Panel(o, "Button");
    image.fillCenter = false;
    image.raycastTarget = false;
    image.color = {1, 1, 1, frame ? 1.0f : 0.0f};
    return o;
}

void BuildWayRows(GameMode& picker, engine::Transform* panel) {
    engine::Transform* rows = &Slot("WayRows", panel, {0, -300}, {760, 120}).transform();
    engine::Transform* notices = &Slot("TwoWayNotices", panel, {0, -220}, {760, 40}).transform();
    for (int i = 0; i < 4; ++i) {
        GameMode::WayRow& row = picker.wayRows[size_t(i)];
        engine::SceneObject& r = ui_build::MakeBox(kRowNames[i], rows, {0, GameMode::kRowHiddenY}, {760, 110});
        row.row = engine::GetRectTransform(r);
        engine::Button& one = TextButton("OneWay_Button", &r.transform(), {-190, 0}, {360, 100}, "", false);
        engine::Button& two = TextButton("TwoWay_Button", &r.transform(), {190, 0}, {360, 100}, "", false);
        row.oneWay_Button = &one;
        row.twoWay_Button = &two;
        row.oneWayActive = &Indicator("OneWayActive", &one.gameObject().transform(), true);
        row.oneWayInactive = &Indicator("OneWayInactive", &one.gameObject().transform(), false);
        row.twoWayActive = &Indicator("TwoWayActive", &two.gameObject().transform(), true);
        row.twoWayInactive = &Indicator("TwoWayInactive", &two.gameObject().transform(), false);
        row.twoWayActive->SetActive(false);
        KeyLabel("Label", &one.gameObject().transform(), {0, 0}, {340, 90}, "ui_one_way", 36, {1, 1, 1, 1});
        KeyLabel("Label", &two.gameObject().transform(), {0, 0}, {340, 90}, "ui_two_way", 36, {1, 1, 1, 1});
        row.twoWayLock = &Icon("TwoWayLock_Icon", "Lock", &two.gameObject().transform(), {150, 30}, 40, kAccent).gameObject();
        engine::SceneObject& n = ui_build::MakeBox(std::string(kRowNames[i]) + "_Notice", notices,
                                                   {0, GameMode::kNoticeHiddenY}, {760, 40});
        row.notice = engine::GetRectTransform(n);
        engine::Text& noticeText = ui_build::AddText(n, "", 28);
        noticeText.color = kSecondaryText;
        row.noticeKey = &n.AddComponent<DynamicLocalizationKey>();
        row.noticeKey->CharacSelectionName = &noticeText;
        if (i == 0) picker.endlessTwoWayNotification_GO = &n;
    }
}

}  // namespace

// The cloud curtain that closes over the garage on the way to the challenge map: four bands,
// the first and third from the left, the others from the right, parted until then.
void BuildClouds(GameMode& picker, engine::Transform* root) {
    // Parted, they lie just past the layout's sides, within a wide screen.
    engine::Transform* band = &ui_build::MakeLayoutWidthBand("Clouds", root).transform();
    for (int i = 0; i < 4; ++i) {
        const float parked = i % 2 == 0 ? -2000 : 2000;
        engine::SceneObject& cloud =
            ui_build::MakeBox("clouds_" + std::to_string(i + 1), band, {parked, 405 - 270.0f * i}, {2000, 300});
        engine::Image& image = Panel(cloud, "Panel");
        image.color = {0.93f, 0.95f, 0.98f, 0.97f};
        image.raycastTarget = false;
        picker.clouds[size_t(i)] = engine::GetRectTransform(cloud);
    }
}

GameMode& BuildGameModePicker(engine::Transform& fxCanvas) {
    engine::SceneObject& root = ui_build::MakeFullScreen("GameModeUI", &fxCanvas);
    GameMode& picker = root.AddComponent<GameMode>();
    picker.fxCanvas = &fxCanvas;
    if (engine::SceneObject* background = engine::SceneObject::Find("FX_Canvas/LocationBG"))
        picker.locationBG_Image = background->GetComponent<engine::Image>();
    engine::SceneObject& panel = ui_build::MakeBox("GameModePanel", &root.transform(), {GameMode::kPanelOutX, 0}, {1920, 1080});
    picker.gameModePanel_Transform = engine::GetRectTransform(panel);
    engine::Text& title =
        *KeyLabel("GameModeText", &panel.transform(), {0, 330}, {900, 90}, "ui_choose_a_mode", 48).CharacSelectionName;
    picker.gameModeText_Transform = engine::GetRectTransform(title.gameObject());

    engine::SceneObject& view = ui_build::MakeBox("GameModeSelection_ScrollRect", &panel.transform(), {0, 40}, {1920, 520});
    ui_build::AddImage(view, {1, 1, 1, 0});  // catches the drags between the cards
    // Cards scrolled beyond the panel stay hidden, also while the panel is parked off screen.
    view.AddComponent<engine::Mask>().showMaskGraphic = false;
    engine::SceneObject& content = ui_build::MakeBox("GameModeHorizontalPanel", &view.transform(), {0, 0}, {0, kCardHeight});
    picker.gameModeHorizontalPanel = engine::GetRectTransform(content);
    picker.gameModeSelection_Viewport = engine::GetRectTransform(view);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = picker.gameModeHorizontalPanel;
    scroll.viewport = picker.gameModeSelection_Viewport;
    scroll.vertical = false;
    scroll.movementType = engine::ScrollMovement::Unrestricted;
    // Between the challenge and endless cards, so that both show when the challenge is chosen.
    picker.multiplayerReferencePointSnap_Transform =
        engine::GetRectTransform(ui_build::MakeBox("MultiplayerReferencePointSnap", &content.transform(), {CardX(1) / 2 + 330, 0}, {10, 10}));
    BuildCards(picker, &content.transform());
    // The row runs on past the screen's edge: a chevron there says it scrolls.
    Icon("ScrollHint_Icon", "ArrowRight", &panel.transform(), {925, -130}, 56, {kAccent.r, kAccent.g, kAccent.b, 0.8f});
    BuildLockStrip(picker, Chase);
    BuildLockStrip(picker, TimeTrial);
    BuildWayRows(picker, &panel.transform());
    BuildClouds(picker, &root.transform());
    return picker;
}

}  // namespace game
