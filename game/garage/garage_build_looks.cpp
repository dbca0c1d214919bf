// The look panels: the paint and rim strips with their buy panels, and the upgrade panel.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/rim_colors.h"
#include "game/core/ui_build.h"
#include "game/garage/garage.h"
#include "game/garage/garage_stat_row.h"
#include "game/garage/garage_build_parts.h"
#include "game/garage/garage_ui.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Vector2;

// Builds the paint and rim strips, their two buy panels and the upgrade panel under the canvas's
// "Garage" object, and stores what later code moves or updates in the Garage. BuildLookPanels is
// the entry and hands each helper the names, sizes and start places it needs. A strip or buy panel
// is built by one function for both looks, with the flag rims choosing the fields to fill. The
// upgrade columns reach their fields through the member pointers of a Garage::StatRow. The panels
// start off their resting place on screen, so nothing shows until the garage slides them in.
constexpr int kLooks = 12;

engine::RectTransform* Rect(engine::SceneObject& o) { return engine::GetRectTransform(o); }

// The two name prefixes have fixed lengths, since the index is read from the characters after
// them: "Paint_" and "Wheel_" have six, "PaintLock_" and "WheelLock_" ten. A new prefix must keep
// its length.
struct Strip {
    const char* panel;
    const char* content;
    const char* thumb;     // six characters before the index
    const char* lock;      // ten characters before the index
    float spacing;         // the arrows' end windows assume it
    float hiddenY;
};

// A rim card shows the rim's colour with the wheel glyph over it, light on a dark rim and dark
// on a light one.
void RimSwatch(engine::SceneObject& swatch, engine::Color rim) {
    ui_build::AddImage(swatch, rim, false);
    // Weighted brightness from 0 to 1, with green counting most. A pure green rim gives 0.59 and
    // gets the dark wheel; a pure red one gives 0.3 and gets the white wheel.
    const float brightness = 0.3f * rim.r + 0.59f * rim.g + 0.11f * rim.b;
    Glyph(Box("Wheel", swatch.transform(), {0, 0}, {70, 70}), "SteeringWheel",
          brightness > 0.5f ? engine::Color{0.06f, 0.06f, 0.06f, 1} : engine::Color::White())
        .raycastTarget = false;
}

// Needs a live GameManager, and at least kLooks entries in the colour list it reads: kRimColors
// for rims, colorCode for paints.
void BuildStrip(engine::Transform& area, const Strip& s, bool rims, Garage& garage) {
    const GameManager& gm = *GameManager::instance;
    engine::SceneObject& panel = Anchored(s.panel, area, {0.5f, 0}, {0, s.hiddenY}, {1000, 170});
    Rounded(panel, "Panel", kPanel, false);
    // The content is wider than the panel (12 × 160 = 1920 against 1000), so the mask cuts off the
    // cards that lie beyond the panel's edges.
    panel.AddComponent<engine::Mask>();
    engine::SceneObject& content = Box(s.content, panel.transform(), {0, 0}, {s.spacing * kLooks, 170});
    auto& thumbs = rims ? garage.wheelsButton : garage.paintsButton;
    auto& locks = rims ? garage.carWheelLockImage : garage.carPaintLockImage;
    thumbs.resize(kLooks);
    locks.resize(kLooks);
    for (int i = 0; i < kLooks; ++i) {
        const std::string n = std::to_string(i);
        // Cards are laid out symmetrically about the content's centre: with spacing 160, card 0
        // sits at -5.5 × 160 = -880 and card 11 at 880. Moving the content to x = 880 therefore
        // centres the first card.
        engine::SceneObject& thumb = Box(s.thumb + n, content.transform(), {(float(i) - 5.5f) * s.spacing, 0}, {140, 140});
        engine::Image& back = Rounded(thumb, "Card", kCard);
        thumb.AddComponent<engine::Button>().targetGraphic = &back;
        engine::SceneObject& swatch = Box("Swatch", thumb.transform(), {0, 8}, {90, 90});
        if (rims) RimSwatch(swatch, kRimColors[i]);
        else ui_build::AddImage(swatch, gm.colorCode[size_t(i)], false);
        // The player sees numbers from 1, while object names and list places count from 0.
        Label(Box("Number", thumb.transform(), {0, -52}, {140, 34}), std::to_string(i + 1), 24, kSecondaryText);
        locks[size_t(i)] = &Glyph(Box(s.lock + n, thumb.transform(), {48, 48}, {40, 40}), "Lock", kAccent);
        thumbs[size_t(i)] = Rect(thumb);
    }
    // The button panel and the selection rect are the same object under two fields, so moving one
    // moves the other. The horizontal panel is the inner content, which scrolls.
    if (rims) {
        garage.wheelButtonPanel = Rect(panel);
        garage.wheelSelectionRect = Rect(panel);
        garage.wheelHorizontalPanel = Rect(content);
    } else {
        garage.paintButtonPanel = Rect(panel);
        garage.paintSelectionRect = Rect(panel);
        garage.paintHorizontalPanel = Rect(content);
    }
}

void BuildBuyPanel(engine::Transform& area, const char* name, bool rims, Garage& garage) {
    // Anchored to the middle of the right edge and pushed 600 units outward, so it waits off
    // screen until its x is moved back.
    engine::SceneObject& buy = Anchored(name, area, {1, 0.5f}, {600, -160}, {600, 130});
    Rounded(buy, "Panel", kPanel, false);
    engine::Image& coin = Glyph(Box(rims ? "wheelPriceImg" : "colorPriceImg", buy.transform(), {-240, 0}, {60, 60}), "Coin", kAccent);
    engine::Text& price = Label(Box(rims ? "wheelPrice" : "colorPrice", buy.transform(), {-90, 0}, {230, 80}), "", 30, kAccent);
    engine::SceneObject& button = Box(rims ? "wheelBuyButton" : "paintBuyButton", buy.transform(), {170, 0}, {220, 96});
    engine::Button& b = TextButton(button, "buy", true);
    // Relies on TextButton giving the button a child named "Label"; the key component on it lets
    // the garage change the caption later.
    auto* label = button.transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
    if (rims) {
        garage.wheelBuyPanel = Rect(buy);
        garage.wheelPriceImg = &coin;
        garage.wheelPrice = &price;
        garage.wheelBuyButton = &b;
        garage.wheelBuyButton_Txt = label;
    } else {
        garage.paintBuyPanel = Rect(buy);
        garage.colorPriceImg = &coin;
        garage.colorPrice = &price;
        garage.paintBuyButton = &b;
        garage.paintBuyButton_Txt = label;
    }
}

// What the builder adds to each stat's fields: its column's key, place and glyph.
struct StatColumn {
    const char* key;
    float x;
    const char* glyph;
};

// Matched by place with kGarageStats in BuildUpgradePanel, so the two tables must keep the same
// order. Columns 300 wide at steps of 320 leave gaps of 20 and fit the 1000 wide panel.
const StatColumn kColumns[3] = {{"speed", -320, "Gear"}, {"handling", 0, "SteeringWheel"}, {"brake", 320, "Brake"}};

// Each `garage.*r.field` writes the Garage member that the row names, so the same code fills the
// fields of three different stats. Siblings created later are drawn on top, which makes the order
// of creation matter.
void BuildUpgradeColumn(engine::Transform& panel, const StatColumn& c, const Garage::StatRow& r, Garage& garage) {
    engine::SceneObject& column = Box(std::string(c.key) + "_Column", panel, {c.x, 0}, {300, 230});
    Rounded(column, "Card", kCard, false);
    const std::string key = c.key;
    // Behind the column's texts: the large flare of an upgrade.
    engine::Image& large = Glyph(Box("Upgrade_" + key + "_Flare", column.transform(), {0, 20}, {220, 220}), "Star", kAccent);
    large.raycastTarget = false;
    // The flare is present but invisible; an effect raises its alpha.
    large.color.a = 0;
    garage.*r.largeFlare = &large;
    engine::SceneObject& icon = Box(key + "Icon_Position", column.transform(), {-118, 85}, {36, 36});
    Glyph(icon, c.glyph, kSecondaryText).raycastTarget = false;
    garage.*r.icon = Rect(icon);
    // 26, so the longest French caption ("Maniabilité") fits beside the icon and the level.
    Localised(Box("Caption", column.transform(), {-20, 85}, {150, 44}), c.key, 26);
    garage.*r.levelText = &Label(Box("Level", column.transform(), {95, 85}, {100, 44}), "1 /5", 28, kSecondaryText);
    // Five pips at x = -100, -50, 0, 50 and 100. A lit pip lies exactly over its dim one and
    // starts inactive, so showing a level only means switching the lit ones on.
    for (int i = 0; i < 5; ++i) {
        const Vector2 at{-100.0f + 50 * i, 35};
        engine::SceneObject& off = Box("Pip" + std::to_string(i), column.transform(), at, {40, 14});
        Rounded(off, "Card", {1, 1, 1, 0.25f}, false);
        engine::SceneObject& on = Box("PipOn" + std::to_string(i), column.transform(), at, {40, 14});
        Rounded(on, "Card", kAccent, false);
        on.SetActive(false);
        (garage.*r.pipsOff)[size_t(i)] = &off;
        (garage.*r.pipsOn)[size_t(i)] = &on;
    }
    engine::SceneObject& buy = Box(std::string("upgrade_") + c.key + "_Btn", column.transform(), {0, -55}, {260, 96});
    engine::Image& image = Rounded(buy, "Button", {1, 0.7568f, 0.2431f, 1});
    buy.AddComponent<engine::Button>().targetGraphic = &image;
    garage.*r.buy = buy.GetComponent<engine::Button>();
    garage.*r.buyImage = &image;
    engine::SceneObject& cash = Box("CashIcon", buy.transform(), {-85, 0}, {48, 48});
    Glyph(cash, "Coin", kNavy);
    garage.*r.cashIcon = &cash;
    // The tick shares the coin's place and the max label shares the price's, so only one of each
    // pair should be active at a time. The coin and the price are active at the start.
    engine::SceneObject& tick = Box("Tick", buy.transform(), {-85, 0}, {48, 48});
    Glyph(tick, "Star", kNavy);
    tick.SetActive(false);
    garage.*r.tick = &tick;
    garage.*r.price = &Label(Box("Price", buy.transform(), {25, 0}, {170, 80}), "", 34, kNavy);
    engine::SceneObject& maxed = Box("MaxOut", buy.transform(), {25, 0}, {170, 80});
    garage.*r.maxLabel = &Localised(maxed, "", 30, kNavy);
    maxed.SetActive(false);
    // The reflections rest outside their masks and sweep across the icon and the price.
    const struct {
        const char* name;
        Vector2 at, size;
        float rest;
        engine::Ref<engine::RectTransform> Garage::*sweep;
    } masks[] = {{"IconReflectionMask", {-85, 0}, {48, 48}, -66, r.iconReflection},
                 {"TextReflectionMask", {25, 0}, {160, 80}, -86, r.textReflection}};
    for (const auto& m : masks) {
        engine::SceneObject& mask = Box(m.name, buy.transform(), m.at, m.size);
        mask.AddComponent<engine::Mask>().showMaskGraphic = false;
        ui_build::AddImage(mask, {1, 1, 1, 0}, false);
        // The extra 20 units of height keep the bar taller than its mask once tilted: on the 48
        // unit icon, a bar of 68 turned by 20 degrees still spans about 64.
        engine::SceneObject& sweep = Box("Reflection", mask.transform(), {m.rest, 0}, {10, m.size.y + 20});
        ui_build::AddImage(sweep, {1, 1, 1, 0.45f}, false);
        sweep.transform().SetLocalEulerAngles({0, 0, -20});
        garage.*m.sweep = Rect(sweep);
    }
    // The small flare rests on the buy button and flies to the stat's icon.
    garage.*r.flareOrigin = Rect(Box(key + "Icon_Flare_Origin", column.transform(), {0, -55}, {10, 10}));
    // Starts at the same point as the flare origin, which stays put and so marks where the flare
    // returns to. It lies over the buy button, hence no raycast target: it would otherwise take
    // the button's taps.
    engine::SceneObject& flare = Box(key + "Icon_Flare", column.transform(), {0, -55}, {60, 60});
    engine::Image& flareImage = Glyph(flare, "Star", engine::Color::White());
    flareImage.raycastTarget = false;
    flareImage.color.a = 0;
    garage.*r.flare = &flareImage;
    garage.*r.flareTransform = Rect(flare);
}

void BuildUpgradePanel(engine::Transform& area, Garage& garage) {
    engine::SceneObject& panel = Anchored("UpgradeButtonPanel", area, {0.5f, 0}, {0, -700}, {1000, 250});
    Rounded(panel, "Panel", kPanel, false);
    garage.upgradeButtonPanel = Rect(panel);
    for (size_t i = 0; i < 3; ++i) BuildUpgradeColumn(panel.transform(), kColumns[i], kGarageStats[i], garage);
}

}  // namespace

// The canvas must already hold a child named "Garage". The spacings 160 and 170 are tied to the
// paint and wheel windows in Garage::LeftRightButtonDisable and must change together with them.
void BuildLookPanels(engine::Transform& canvas, Garage& garage) {
    engine::Transform& area = *canvas.Find("Garage");
    BuildStrip(area, {"Paint_Panel_Mask", "Paint_Panel", "Paint_", "PaintLock_", 160, -500}, false, garage);
    BuildStrip(area, {"Wheel_Panel", "Wheel_Panel_Allignment", "Wheel_", "WheelLock_", 170, -700}, true, garage);
    BuildBuyPanel(area, "PaintBuyPanel", false, garage);
    BuildBuyPanel(area, "WheelBuyPanel", true, garage);
    BuildUpgradePanel(area, garage);
}

}  // namespace game
