// The challenge map's scene data: a panel parked off screen at the left with its own canvas;
// a horizontally scrolled map of five location bands with the 100 pins on a winding path;
// the car icon and the tips box riding on the map; clouds above it; the bottom panel with the
// challenge number, status, band and road-direction icons; the back button and the finish
// flag. Also the garage's challenge lock pop-up.
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/types.h"
#include "game/core/ui_build.h"
#include "game/garage/garage.h"
#include "game/garage/garage_ui.h"
#include "game/modes/challenge_mode.h"
#include "game/modes/game_mode.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Color;
using engine::Vector2;

constexpr float kParkedX = -3000;
// The map fills the screen between the header bar and the bottom panel; a snapped pin comes to
// the content's anchor, low in the view, so that the tips box above it stays in sight.
constexpr float kBandWidth = 2000, kBandHeight = 2400, kHeaderHeight = 140, kBottomHeight = 300;
constexpr float kMapHeight = 1080 - kHeaderHeight - kBottomHeight;
constexpr float kFirstTitleShift = 480;
constexpr engine::Vector2 kSnapPoint{0.5f, 0.3f};
constexpr float kPinSize = 84;
constexpr Color kLockedColour{0.9803922f, 0.08627451f, 0, 1};

struct Band {
    const char* name;
    const char* labelKey;
    Color ground;
};
constexpr Band kBands[kLocationCount] = {
    {"Green", "ui_green", {0x4C / 255.0f, 0x8C / 255.0f, 0x3A / 255.0f, 1}},
    {"City", "ui_city", {0x5A / 255.0f, 0x5F / 255.0f, 0x66 / 255.0f, 1}},
    {"MountainDay", "ui_mountain", {0x8A / 255.0f, 0x7F / 255.0f, 0x72 / 255.0f, 1}},
    {"Mountain_Night", "ui_mountain_night", {0x0B / 255.0f, 0x10 / 255.0f, 0x26 / 255.0f, 1}},
    {"Snow", "ui_snow", {0xB8 / 255.0f, 0xC8 / 255.0f, 0xD8 / 255.0f, 1}},
};

// Pins wind along the map, 20 to a band, from the left.
Vector2 PinPosition(int id) {
    const float x = -2.5f * kBandWidth + 100 + float(id) * (kBandWidth / 20);
    const float y = 110 * std::sin(float(id) * 0.7f);
    return {x, y};
}

engine::RectTransform& Rect(engine::SceneObject& o) { return *engine::GetRectTransform(o); }

engine::Image& Faded(engine::Image& image, float alpha) {
    image.color.a = alpha;
    return image;
}

// Children by position: rectangles pin, Shadow, Ring (drift marker), Head (rise marker),
// Body...; images pin, Shadow, Ring, Body, Frame, Current, Completed, Locked badges.
void BuildPin(ChallengeMode& map, engine::Transform& content, int id) {
    const Vector2 at = PinPosition(id);
    engine::SceneObject& pin = Box("PinBtn_" + std::to_string(id), content, at, {kPinSize, kPinSize});
    engine::Image& hit = pin.AddComponent<engine::Image>();
    hit.color = {1, 1, 1, 0};
    pin.AddComponent<engine::Button>().transition = engine::SelectableTransition::None;
    Rounded(Box("Shadow", pin.transform(), {0, -44}, {70, 18}), "Button", {0, 0, 0, 0.35f}, false);
    Faded(Glyph(Box("Ring", pin.transform(), {0, -44}, {44, 44}), "MapPin", kAccent), 0.8f).raycastTarget = false;
    engine::SceneObject& head = Box("Head", pin.transform(), {0, 0}, {kPinSize, kPinSize});
    Rounded(Box("Body", head.transform(), {0, 0}, {kPinSize, kPinSize}), "Button", kLockedColour, false);
    Label(Box("Number", head.transform(), {0, 0}, {kPinSize, 40}), std::to_string(id + 1), 28);
    engine::Image& frame = Rounded(Box("Frame", head.transform(), {0, 0}, {kPinSize, kPinSize}), "Button", {1, 1, 1, 0.25f}, false);
    frame.fillCenter = false;
    Faded(Glyph(Box("CurrentBadge", head.transform(), {30, 34}, {36, 36}), "Flag", Color::White()), 0).raycastTarget = false;
    Faded(Glyph(Box("CompletedBadge", head.transform(), {30, 34}, {36, 36}), "Star", kAccent), 0).raycastTarget = false;
    Glyph(Box("LockedBadge", head.transform(), {30, 34}, {36, 36}), "Lock", Color::White()).raycastTarget = false;
    // The car waits just above the pin, nose toward the next one.
    const Vector2 next = PinPosition(std::min(id + 1, kChallengeCount - 1)) - at;
    map.carHoldPoints.push_back(&Box("CarHoldPoint", pin.transform(), {0, 95}, {1, 1}).transform());
    map.carLookAtPoints.push_back(
        &Box("CarLookAtPoint", pin.transform(), id + 1 < kChallengeCount ? next + Vector2{0, 95} : Vector2{100, 95}, {1, 1})
             .transform());
}

void BuildMap(ChallengeMode& map, engine::Transform& root) {
    engine::SceneObject& view = Anchored("CareerModeMap", root, {0.5f, 1}, {0, -kHeaderHeight}, {1920, kMapHeight});
    Rounded(view, "Panel", kNavy);
    view.AddComponent<engine::Mask>().showMaskGraphic = true;
    engine::SceneObject& content = Box("MapContent", view.transform(), {0, 0}, {kBandWidth * kLocationCount, kBandHeight});
    Rect(content).SetAnchorMin(kSnapPoint);
    Rect(content).SetAnchorMax(kSnapPoint);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &Rect(content);
    scroll.viewport = &Rect(view);
    scroll.vertical = false;
    scroll.movementType = engine::ScrollMovement::Unrestricted;
    map.scrollRect = &scroll;
    map.contentPanel = &Rect(content);
    for (int band = 0; band < kLocationCount; ++band) {
        // The end bands run on past the first and last pins, so a snapped end pin has land beside it.
        const float extra = band == 0 || band == kLocationCount - 1 ? kBandWidth : 0;
        const float x = (float(band) - 2) * kBandWidth + (band == 0 ? -extra / 2 : extra / 2);
        engine::SceneObject& b = Box(std::string(kBands[band].name) + "_Band", content.transform(), {x, 0},
                                     {kBandWidth + extra, kBandHeight});
        engine::Image& ground = b.AddComponent<engine::Image>();
        ground.color = kBands[band].ground;
        // The first band's name sits over its first pins, whole on screen when the map opens there.
        const float titleX = band == 0 ? extra / 2 - kFirstTitleShift : band == kLocationCount - 1 ? -extra / 2 : 0;
        Localised(Box("Title", b.transform(), {titleX, 330}, {900, 80}),
              kBands[band].labelKey, 48, {1, 1, 1, 0.85f});
    }
    // The road joining the pins.
    for (int id = 0; id + 1 < kChallengeCount; ++id) {
        const Vector2 a = PinPosition(id), b = PinPosition(id + 1), d = b - a;
        engine::SceneObject& step = Box("Road", content.transform(), (a + b) * 0.5f, {d.Magnitude(), 14});
        step.transform().SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
        step.AddComponent<engine::Image>().color = {0x2E / 255.0f, 0x31 / 255.0f, 0x38 / 255.0f, 1};
        step.GetComponent<engine::Image>()->raycastTarget = false;
    }
    for (int id = 0; id < kChallengeCount; ++id) BuildPin(map, content.transform(), id);

    // The car: a halo that pops when the map arrives, under the arrow that points the way.
    engine::SceneObject& car = Box("CarIcon", content.transform(), PinPosition(0), {50, 50});
    map.carIcon = &Rect(car);
    engine::SceneObject& glow = Box("CarAnimation", car.transform(), {0, 0}, {50, 50});
    map.carAnimation_Image = &Faded(Rounded(glow, "Button", Color::White(), false), 0);
    // Nose up at no rotation, as the icon's turn expects.
    engine::SceneObject& nose = Box("Car", car.transform(), {0, 0}, {44, 44});
    nose.transform().SetLocalEulerAngles({0, 0, 90});
    Glyph(nose, "Next", kNavy).raycastTarget = false;

    engine::SceneObject& tips = Box("TipsBox", content.transform(), {0, 0}, {660, 250});
    Rounded(tips, "Panel", kPanel, false);
    map.tipsBox = &Rect(tips);
    map.missionTitle_Key = &Localised(Box("MissionTitle", tips.transform(), {0, 88}, {620, 50}), "", 36, kAccent);
    map.missionLine_Key = &Localised(Box("MissionLine", tips.transform(), {0, 10}, {620, 100}), "", 28);
    map.bestScore_Key = &Localised(Box("BestScore", tips.transform(), {0, -88}, {620, 40}), "", 28, kSecondaryText);
    map.tipsDownArrow = &Box("DownArrow", tips.transform(), {0, -145}, {40, 40});
    Glyph(*map.tipsDownArrow, "ArrowRight", kPanel).transform().SetLocalEulerAngles({0, 0, -90});
    map.tipsLeftArrow = &Box("LeftArrow", tips.transform(), {-350, 0}, {40, 40});
    Glyph(*map.tipsLeftArrow, "ArrowLeft", kPanel);
    map.tipsLeftArrow->SetActive(false);
    tips.SetActive(false);
}

void BuildClouds(ChallengeMode& map, engine::Transform& root) {
    constexpr Vector2 kStart[6] = {{-200, 300}, {300, 350}, {-500, 150}, {600, 250}, {-800, 380}, {900, 120}};
    for (size_t i = 0; i < map.clouds.size(); ++i) {
        engine::SceneObject& cloud = Box("Cloud" + std::to_string(i), root, kStart[i], {360, 120});
        Rounded(cloud, "Panel", {1, 1, 1, 0.2f}, false);
        map.clouds[i] = &Rect(cloud);
    }
}

// An icon in a clipped slot, with its label; hidden below the slot until selected.
engine::SceneObject& SlotIcon(engine::Transform& mask, const char* name, const char* glyph, const char* labelKey, Color tint) {
    engine::SceneObject& icon = Box(name, mask, {0, -110}, {300, 90});
    Glyph(Box("Icon", icon.transform(), {-110, 0}, {64, 64}), glyph, tint).raycastTarget = false;
    Localised(Box("Label", icon.transform(), {40, 0}, {220, 80}), labelKey, 28);
    return icon;
}

engine::Transform& MaskedSlot(const char* panel, const char* mask, engine::Transform& parent, Vector2 at) {
    engine::SceneObject& p = Box(panel, parent, at, {300, 100});
    Rounded(p, "Card", kCard, false);
    engine::SceneObject& m = Box(mask, p.transform(), {0, 0}, {300, 100});
    Rounded(m, "Panel", {1, 1, 1, 1}, false);
    m.AddComponent<engine::Mask>().showMaskGraphic = false;
    return m.transform();
}

void BuildBottomPanel(ChallengeMode& map, engine::Transform& root) {
    engine::SceneObject& bottom = Anchored("BottomPanelBG", root, {0.5f, 0}, {0, 0}, {1920, kBottomHeight});
    Rounded(bottom, "Panel", kPanel);
    // One row above the garage's Back, mode label and Next.
    engine::SceneObject& area = Box("RectMask", bottom.transform(), {0, 70}, {1920, 110});
    map.challengeNumber_Key = &Localised(Box("ChallengeNumber", area.transform(), {-720, 22}, {360, 60}), "", 48, kAccent);
    map.status_Key = &Localised(Box("Status", area.transform(), {-720, -32}, {360, 44}), "", 28, kSecondaryText);
    engine::Transform& locations = MaskedSlot("LocationPanel", "LocationMask", area.transform(), {-330, 0});
    for (const Band& band : kBands) SlotIcon(locations, band.name, "MapPin", band.labelKey, band.ground);
    engine::Transform& time = MaskedSlot("TimePanel", "TimeMask", area.transform(), {0, 0});
    SlotIcon(time, "Day", "Star", "ui_day", kAccent);
    SlotIcon(time, "Night", "Star", "ui_night", {0.6f, 0.7f, 1, 1});
    engine::Transform& way = MaskedSlot("Way_Panel", "WayMask", area.transform(), {330, 0});
    Glyph(Box("OneWay", way, {-110, 0}, {64, 64}), "ArrowRight", Color::White()).raycastTarget = false;
    Glyph(Box("TwoWay", way, {-110, -150}, {64, 64}), "Replay", Color::White()).raycastTarget = false;
    engine::SceneObject& oneWay = Box("OneWay_Text", way, {40, 0}, {220, 80});
    Localised(oneWay, "ui_one_way", 28);
    map.oneWayLabel = &Rect(oneWay);
    engine::SceneObject& twoWay = Box("TwoWay_Text", way, {40, -150}, {220, 80});
    Localised(twoWay, "ui_two_way", 28);
    map.twoWayLabel = &Rect(twoWay);
}

// The garage's pop-up for Next on a locked pin: it comes in, stays a moment and goes.
void BuildLockPopup(Garage& garage) {
    engine::SceneObject* popups = engine::SceneObject::Find("Popup_Canvas");
    if (!popups) return;
    engine::SceneObject& dim = ui_build::MakeFullScreen("BG_ChallengeModePopup_Image", &popups->transform());
    garage.BG_ChallengeModePopup_Image = &ui_build::AddImage(dim, {0, 0, 0, 0}, false);
    engine::SceneObject& popup = Box("ChallengeModeLockPopup", popups->transform(), {-2000, 0}, {900, 300});
    Rounded(popup, "Card", kCard, false);
    Glyph(Box("Lock", popup.transform(), {0, 70}, {96, 96}), "Lock", kAccent).raycastTarget = false;
    Localised(Box("Message", popup.transform(), {0, -60}, {840, 100}), "challenge_locked_cc", 36);
    garage.challengeModeLockPopup = &Rect(popup);
}

}  // namespace

ChallengeMode& BuildChallengeMap(engine::Transform& garageCanvas) {
    engine::SceneObject& root = ui_build::MakeFullScreen("ChallengeMode", &garageCanvas);
    // Under the garage's Next and Back, which start and leave the map.
    root.transform().SetAsFirstSibling();
    auto& canvas = root.AddComponent<engine::Canvas>();
    ChallengeMode& map = root.AddComponent<ChallengeMode>();
    map.challengeModePanel = engine::GetRectTransform(root);
    map.challengeModePanel->SetAnchoredPosition({kParkedX, 0});
    BuildMap(map, root.transform());
    BuildClouds(map, root.transform());
    BuildBottomPanel(map, root.transform());
    engine::SceneObject& back = Anchored("BackToGarage_Button", root.transform(), {0, 1}, {48, -kHeaderHeight - 24}, {96, 96});
    Rounded(back, "Card", kCard);
    map.garageButton = &back.AddComponent<engine::Button>();
    Glyph(Box("Icon", back.transform(), {0, 0}, {64, 64}), "Back", kAccent).raycastTarget = false;
    map.finishFlag = &Box("FinishFlag", *map.contentPanel, PinPosition(kChallengeCount - 1) + Vector2{0, 140}, {96, 96});
    Glyph(*map.finishFlag, "Flag", kAccent).raycastTarget = false;
    map.finishFlag->SetActive(false);

    if (engine::SceneObject* ui = engine::SceneObject::Find("GarageUI"))
        if (Garage* garage = ui->GetComponent<Garage>()) {
            garage->challengeModeMap_GO = &canvas;
            BuildLockPopup(*garage);
        }
    if (engine::SceneObject* picker = engine::SceneObject::Find("FX_Canvas/GameModeUI"))
        if (GameMode* modes = picker->GetComponent<GameMode>()) modes->careerMode_Transform = map.challengeModePanel;
    return map;
}

}  // namespace game
