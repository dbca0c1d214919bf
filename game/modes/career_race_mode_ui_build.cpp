// The career map's scene data: the pins on a scrolled path with their connectors and rings,
// the selected level's label, stars and location, the rival slots in two rows, the reward
// panel with its two places, the boss badges, and the race button where the garage's Next is.
#include <cmath>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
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
#include "game/garage/garage_ui.h"
#include "game/modes/career_race_mode_ui.h"
#include "game/modes/game_mode.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Color;
using engine::Vector2;

// Builds the career map's objects in code and stores references to them in a CareerRaceModeUi.
// BuildCareerMap makes the full-screen root and the component first, because each builder writes
// what it makes into the component's fields and arrays. The visible parts go under the garage
// canvas, while the component sits on an object of its own under the other canvas. Array indexes
// carry the meaning throughout: a pin's index is its level, and connector k joins items k and k +
// 1. At the end the root is parked off screen, hidden and handed to the mode picker.
constexpr float kParkedX = 7000;
// The rows are stacked by adding up these heights, so changing one moves all the rows below it.
constexpr float kHeaderHeight = 160, kBadgeRowHeight = 90, kMapHeight = 350;
constexpr float kPinSpacing = 170, kPinSize = 96;
constexpr Color kPathColour{0x2E / 255.0f, 0x31 / 255.0f, 0x38 / 255.0f, 1};

// Centres the path on the content's origin: 24.5 is the middle of 0 to 49, so level 0 lies at x =
// -4165 and level 49 at 4165. The sine bends the path by up to 90 units up or down.
Vector2 PinPosition(int level) { return {float(level) * kPinSpacing - 24.5f * kPinSpacing, 90 * std::sin(float(level) * 0.9f)}; }

// Dereferences the result, so it may be used only on objects that have a rect transform.
engine::RectTransform& Rect(engine::SceneObject& o) { return *engine::GetRectTransform(o); }

std::vector<std::shared_ptr<engine::Sprite>> Sprites(const char* prefix, int count) {
    std::vector<std::shared_ptr<engine::Sprite>> list;
    // Each number adds one entry, so the list index equals the number in the resource name. The
    // portrait and location numbers are used as indexes on that basis.
    for (int i = 0; i < count; ++i) list.push_back(engine::Resources::Load<engine::Sprite>(prefix + std::to_string(i)));
    return list;
}

void BuildPath(CareerRaceModeUi& map, engine::Transform& root) {
    engine::SceneObject& view = Anchored("CareerRaceRect", root, {0.5f, 1}, {0, -kHeaderHeight - kBadgeRowHeight}, {1920, kMapHeight});
    Rounded(view, "Panel", {0.16f, 0.22f, 0.33f, 1});
    // Clips the content, which is far wider than the 1920 view, while the panel that forms the
    // mask stays visible.
    view.AddComponent<engine::Mask>().showMaskGraphic = true;
    map.careerRaceRect = &Rect(view);
    // The content is 52 * 170 = 8840 wide and the pins span 49 * 170 = 8330, which leaves 255
    // beyond the centre of the first and last pin.
    engine::SceneObject& content = Box("Content", view.transform(), {0, 0}, {kPinSpacing * 52, kMapHeight});
    map.contentPanel_Recttransform = &Rect(content);
    // The path scrolls sideways under the finger, so every pin can be reached, not only the selected one;
    // unrestricted, so it never springs back against the snap to a pin.
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &Rect(content);
    scroll.viewport = &Rect(view);
    scroll.vertical = false;
    scroll.movementType = engine::ScrollMovement::Unrestricted;
    // Connectors are made first, then the rings, then the pins. Later siblings draw on top, so
    // this order keeps lines and rings from covering the pins.
    for (int k = 0; k + 1 < kCareerLevelCount; ++k) {
        const Vector2 a = PinPosition(k), b = PinPosition(k + 1), d = b - a;
        // A bar centred between the two pins and as long as the distance between them. From pin 0
        // to pin 1 the step is 170 across and about 70.5 up, so the bar is about 184 long.
        engine::SceneObject& step = Box("Connector_" + std::to_string(k), content.transform(), (a + b) * 0.5f, {d.Magnitude(), 16});
        // atan2 returns radians and the rotation takes degrees, hence the factor 180 / pi. The
        // first connector is turned by about 22.5 degrees.
        step.transform().SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
        engine::Image& image = step.AddComponent<engine::Image>();
        image.color = kPathColour;
        image.raycastTarget = false;
        map.pinConnector_Image[size_t(k)] = &image;
    }
    for (int r = 0; r < 2; ++r) {
        // Both rings start on pin 0 until ShowSelectedLevel moves them. They measure 96 and 112;
        // the first is only as big as a pin and shows around it because RingAnimation scales it to
        // at least 1.2.
        engine::SceneObject& ring = Box(r == 0 ? "RingHighlight_01" : "RingHighlight_02", content.transform(), PinPosition(0),
                                        {kPinSize + 16.0f * float(r), kPinSize + 16.0f * float(r)});
        engine::Image& image = Rounded(ring, "Button", Color::White(), false);
        image.fillCenter = false;
        (r == 0 ? map.ringHighlight_Transform_01 : map.ringHighlight_Transform_02) = &Rect(ring);
        (r == 0 ? map.ringHighlight_Image_01 : map.ringHighlight_Image_02) = &image;
    }
    for (int level = 0; level < kCareerLevelCount; ++level) {
        // A seven-character prefix, then the level.
        engine::SceneObject& pin = Box("CRPin__" + std::to_string(level), content.transform(), PinPosition(level), {kPinSize, kPinSize});
        engine::Image& image = Rounded(pin, "Button", {0.35f, 0.38f, 0.45f, 1});
        auto& button = pin.AddComponent<engine::Button>();
        button.targetGraphic = &image;
        Label(Box("Number", pin.transform(), {0, 0}, {kPinSize, 48}), std::to_string(level + 1), 34);
        // The star is only a mark, so it takes no touches that are meant for the pin.
        if ((level + 1) % 10 == 0) Glyph(Box("Boss", pin.transform(), {0, 70}, {44, 44}), "Star", kAccent).raycastTarget = false;
        map.careerRacePin_Button[size_t(level)] = &button;
        map.pin_Image[size_t(level)] = &image;
    }
}

// The slot number is the index in all the rival arrays, while x is relative to the row, so the
// same function serves both rows.
void BuildRival(CareerRaceModeUi& map, engine::Transform& row, int slot, float x) {
    engine::SceneObject& card = Box("Avatar_" + std::to_string(slot), row, {x, 0}, {200, 200});
    map.avatar_GO[size_t(slot)] = &card;
    engine::Image& bg = Rounded(card, "Card", Color::White(), false);
    map.opponentPlayerBG_Image[size_t(slot)] = &bg;
    engine::SceneObject& face = Box("Portrait", card.transform(), {0, 24}, {120, 120});
    engine::Image& portrait = face.AddComponent<engine::Image>();
    portrait.raycastTarget = false;
    map.opponentPlayer_Image[size_t(slot)] = &portrait;
    engine::SceneObject& name = Box("Name", card.transform(), {0, -70}, {196, 44});
    // The key stays empty here. AssignAvatarGameInformation sets it to the rival's name when a
    // level is selected.
    DynamicLocalizationKey& key = Localised(name, "", 26);
    map.avatarPlayerName_TextKey[size_t(slot)] = &key;
    // Localised is what puts the text on this object, so the lookup has to come after it.
    map.avatarPlayerName_Text[size_t(slot)] = name.GetComponent<engine::Text>();
}

void BuildInformation(CareerRaceModeUi& map, engine::Transform& root) {
    // Between the map and the garage's Back and Next row.
    engine::SceneObject& info = Anchored("LevelInformation", root, {0.5f, 1}, {0, -kHeaderHeight - kBadgeRowHeight - kMapHeight}, {1920, 330});
    Rounded(info, "Panel", kPanel, false);
    engine::Transform& t = info.transform();

    engine::SceneObject& label = Box("RaceLevel_Text", t, {-700, 90}, {420, 80});
    map.raceLevel_TextKey = &Localised(label, "", 56, kAccent);
    map.raceLevel_Text = label.GetComponent<engine::Text>();
    for (int s = 0; s < 5; ++s) {
        // The five stars run from x = -820 to -580 in steps of 60, which centres them on -700
        // under the level label.
        engine::SceneObject& star = Box("Star_" + std::to_string(s), t, {-820 + 60.0f * float(s), 10}, {52, 52});
        Glyph(star, "Star", kAccent).raycastTarget = false;
        map.starRating_GO[size_t(s)] = &star;
    }
    engine::SceneObject& location = Box("Location_Image", t, {-700, -100}, {360, 110});
    map.location_Image = &location.AddComponent<engine::Image>();
    map.location_Image->raycastTarget = false;

    engine::SceneObject& row1 = Box("AvatarGroup_01", t, {-110, 50}, {660, 210});
    engine::SceneObject& row2 = Box("AvatarGroup_02", t, {520, 50}, {440, 210});
    // Three cards 200 wide stand at -220, 0 and 220, leaving gaps of 20 between them.
    for (int slot = 0; slot < 3; ++slot) BuildRival(map, row1.transform(), slot, -220 + 220.0f * float(slot));
    // Slots 3 and 4 stand at -110 and 110, so the pair is centred in its own row.
    for (int slot = 3; slot < 5; ++slot) BuildRival(map, row2.transform(), slot, -110 + 220.0f * float(slot - 3));
    // AssignAvatarGameInformation shows or hides this row as a whole, so it needs a reference of
    // its own.
    map.avatarGroup_02_GO = &row2;

    // The reward panel sits below the first row, or below the second when that row shows.
    map.locationRewardSlot_01 = &Box("LocationRewardSlot_01", t, {-110, -125}, {600, 70}).transform();
    map.locationRewardSlot_02 = &Box("LocationRewardSlot_02", t, {520, -125}, {600, 70}).transform();
    engine::SceneObject& reward = Box("LocationRewardParentSlot", *map.locationRewardSlot_01, {0, 0}, {600, 70});
    Rounded(reward, "Card", kCard, false);
    map.locationRewardParentSlot_RectTransform = &Rect(reward);
    map.Reward_TextKey = &Localised(Box("Reward_Text", reward.transform(), {-140, 0}, {300, 60}), "reawrd", 32, kSecondaryText);
    Glyph(Box("Coin", reward.transform(), {40, 0}, {44, 44}), "Coin", kAccent).raycastTarget = false;
    // Left empty because ShowSelectedLevel writes the amount, which depends on the level and its
    // status.
    map.careerModePrice_Text = &Label(Box("CareerModePrice_Text", reward.transform(), {170, 0}, {220, 60}), "", 36, kAccent);
}

void BuildBadges(CareerRaceModeUi& map, engine::Transform& root) {
    engine::SceneObject& row = Anchored("Badges", root, {0.5f, 1}, {0, -kHeaderHeight}, {1000, kBadgeRowHeight});
    for (int b = 0; b < CareerRaceModeUi::kBadges; ++b) {
        // Places the badges at -400, -200, 0, 200 and 400, centred in the row.
        const float x = -400 + 200.0f * float(b);
        // Link b - 1 sits halfway between badge b - 1 and badge b, so the first badge makes none
        // and five badges give four links.
        if (b > 0) {
            engine::SceneObject& link = Box("BadgeConnector_" + std::to_string(b - 1), row.transform(), {x - 100, 0}, {110, 12});
            map.badgeConnectors[size_t(b - 1)] = &ui_build::AddImage(link, {0.45f, 0.48f, 0.55f, 1}, false);
        }
        engine::SceneObject& badge = Box("Badge_" + std::to_string(b), row.transform(), {x, 0}, {76, 76});
        // AssignBadge leaves badges beyond the next one alone, so this grey is what the player
        // sees for them.
        map.badgeSlots[size_t(b)] = &Rounded(badge, "Button", {0.45f, 0.48f, 0.55f, 1}, false);
        map.badgeSlots[size_t(b)]->fillCenter = false;  // a frame, so the label in the same colour reads
        engine::SceneObject& text = Box("BadgeText", badge.transform(), {0, 0}, {76, 44});
        // The labels read 10 to 50, the number on the pin that earns the badge: badge 1 reads 20
        // and is earned by level index 19.
        map.badges_Text[size_t(b)] = &Label(text, std::to_string(10 * b + 10), 34, Color::White());
        map.badgesText_Recttransform[size_t(b)] = &Rect(text);
    }
}

}  // namespace

CareerRaceModeUi& BuildCareerMap(engine::Transform& garageCanvas, engine::Transform& fxCanvas) {
    engine::SceneObject& root = ui_build::MakeFullScreen("CareerRaceMode", &garageCanvas);
    // Under the garage's Back, which leaves the map.
    root.transform().SetAsFirstSibling();
    root.AddComponent<engine::Canvas>();
    // Kept apart from the root so that hiding the root at the end does not deactivate the
    // component with it.
    engine::SceneObject& script = engine::SceneObject::Create("CareerMode_UI_Script");
    script.transform().SetParent(&fxCanvas, false);
    CareerRaceModeUi& map = script.AddComponent<CareerRaceModeUi>();
    BuildPath(map, root.transform());
    BuildInformation(map, root.transform());
    BuildBadges(map, root.transform());
    engine::SceneObject& race = Anchored("CareerRace_Button", root.transform(), {1, 0}, {-48, 24}, {300, 120});
    map.careerRace_Button = &TextButton(race, "race", true, 44);
    // The key is on the label that TextButton makes inside the button, so this search must follow
    // that call.
    map.careerRaceButton_TextKey = race.GetComponentInChildren<DynamicLocalizationKey>();

    map.opponentPlayers_Male_Sprite = Sprites("CareerRivals/Male_", 7);
    map.opponentPlayers_Female_Sprite = Sprites("CareerRivals/Female_", 5);
    map.opponentPlayers_Boss_Sprite = Sprites("CareerRivals/Boss_", 5);
    // Must stay at two sprites, since AssignAvatarGameInformation skips the backgrounds for any
    // other count. BG_1 goes with the Male style and BG_0 with the others.
    map.maleFemale_BG = Sprites("CareerRivals/BG_", 2);
    map.location_Sprite = Sprites("CareerLocations/Location_", kLocationCount);

    engine::RectTransform& panel = Rect(root);
    panel.SetAnchoredPosition({kParkedX, 0});
    // Hidden only after the builders have filled the map and the race button's key has been looked
    // up.
    root.SetActive(false);
    // The picker has to exist by now to receive the panel. If it is not found, the map is still
    // built and returned, but no picker refers to it.
    if (engine::SceneObject* picker = engine::SceneObject::Find("FX_Canvas/GameModeUI"))
        if (GameMode* modes = picker->GetComponent<GameMode>()) modes->careerRaceMode_Transform = &panel;
    return map;
}

}  // namespace game
