// The car view: the thumbnail strip with its arrows, the car's name and stat bars, the buy
// panel, the lock overlay and the customisation buttons.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/types.h"
#include "game/core/ui_build.h"
#include "game/garage/garage.h"
#include "game/garage/garage_build_parts.h"
#include "game/garage/garage_ui.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Vector2;

// Thumbnails stand in arrow order, this far apart; the arrows' end windows assume it.
constexpr float kThumbSpacing = 230;

engine::RectTransform* Rect(engine::SceneObject& o) { return engine::GetRectTransform(o); }

// Takes two indices that must not be mixed up. The slot decides where the thumbnail stands in the
// strip, while the car decides its name, its number and its place in the garage's arrays.
void BuildThumbnail(engine::Transform& content, int car, int slot, Garage& garage) {
    const GameManager& gm = *GameManager::instance;
    const std::string n = std::to_string(car);
    // Slot 7 stands at x 0, slot 0 at -1610 and slot 8 at 230. Seven is the middle of 15 slots, so
    // a different number of cars needs a different offset to stay centred.
    engine::SceneObject& thumb = Box("Car_" + n, content, {(float(slot) - 7) * kThumbSpacing, 0}, {210, 140});
    engine::Image& plain = Rounded(thumb, "Card", kCard);
    auto& button = thumb.AddComponent<engine::Button>();
    button.targetGraphic = &plain;
    engine::SceneObject& lit = ui_build::MakeFullScreen("Selected_" + n, &thumb.transform());
    engine::Image& litImage = Rounded(lit, "Card", kAccent, false);
    // Only the border is drawn, which makes this a frame round the card and keeps the name and
    // number visible.
    litImage.fillCenter = false;
    // A quarter-strength black film over the card, made before the labels and the padlock so that
    // it darkens the card but not them.
    engine::SceneObject& dim = ui_build::MakeFullScreen("Deselected_" + n, &thumb.transform());
    Rounded(dim, "Card", {0, 0, 0, 0.25f}, false);
    // The name sits below the padlock's corner, so a long name clears it.
    Label(Box("Name", thumb.transform(), {0, 12}, {200, 50}), gm.carName[size_t(car)], 26);
    // Counts from one for the player: car 0 reads "#1". It follows the car index, so the numbers
    // need not rise along the strip.
    Label(Box("Index", thumb.transform(), {0, -30}, {200, 40}), "#" + std::to_string(car + 1), 24, kSecondaryText);
    // Fits into the top right corner. The padlock reaches x 100 and y 68 on a card that ends at
    // 105 and 70.
    engine::SceneObject& lock = Box("LockImage_" + n, thumb.transform(), {82, 50}, {36, 36});
    garage.carLockImage[size_t(car)] = &Glyph(lock, "Lock", kAccent);
    // These arrays are indexed by car and not by slot, so a car's widgets can be found without
    // knowing its place in the strip.
    garage.carSelectionArray[size_t(car)] = &button;
    garage.carButtons[size_t(car)] = Rect(thumb);
    garage.carSelectedImage[size_t(car)] = &litImage;
    garage.carDeselectedImage[size_t(car)] = dim.GetComponent<engine::Image>();
}

void BuildStrip(engine::Transform& area, Garage& garage) {
    engine::SceneObject& panel = Anchored("Car_Selection_Panel", area, {0.5f, 0}, {0, 24}, {1000, 170});
    Rounded(panel, "Panel", kPanel, false);
    engine::SceneObject& view = ui_build::MakeFullScreen("CarSelectionRect", &panel.transform());
    // Clips the thumbnails to the panel while they slide; the image added next gives the mask its
    // shape and is itself not shown.
    view.AddComponent<engine::Mask>().showMaskGraphic = false;
    ui_build::AddImage(view, {1, 1, 1, 0}, false);
    // Gives 230 to each car. The view is 1000 wide and shows a little over four thumbnails at a
    // time, so this content is what has to move sideways.
    engine::SceneObject& content = Box("CarHorizontalPanel", view.transform(), {0, 0}, {kThumbSpacing * kCarCount, 170});
    garage.carSelectionRect = Rect(view);
    // Two fields refer to this one rect, so a move made through either is seen through both.
    garage.carHorizontalPanel = Rect(content);
    garage.carHorizontalPanel_Transform = Rect(content);
    // BuildThumbnail writes into these five arrays by car index without growing them, so all must
    // have their full size before the loop.
    for (auto* list : {&garage.carSelectionArray}) list->resize(kCarCount);
    garage.carButtons.resize(kCarCount);
    garage.carSelectedImage.resize(kCarCount);
    garage.carDeselectedImage.resize(kCarCount);
    garage.carLockImage.resize(kCarCount);
    // Follows the right arrow's own steps from car 0, so the strip shows the cars in the order the
    // arrow visits them. A negative step ends the walk early, and the slot limit stops it if the
    // steps lead round in a circle. A car that is not reached gets no thumbnail and its array
    // entries stay empty.
    int car = 0;
    for (int slot = 0; slot < kCarCount && car >= 0; ++slot, car = Garage::RightStepFrom(car))
        BuildThumbnail(content.transform(), car, slot, garage);

    // The arrows flank the strip: the panel ends at x 500 and the right arrow covers 510 to 610,
    // with the left one mirrored.
    engine::SceneObject& left = Anchored("LeftArrow_Button", area, {0.5f, 0}, {-560, 60}, {100, 100});
    garage.leftArrow_Image = &Glyph(left, "Left", kAccent);
    // The glyph is the button's only graphic, so it has to take the pointer itself or the arrow
    // could not be pressed. The right arrow needs the same.
    garage.leftArrow_Image->raycastTarget = true;
    left.AddComponent<engine::Button>().targetGraphic = garage.leftArrow_Image.get();
    engine::SceneObject& right = Anchored("RightArrow_Button", area, {0.5f, 0}, {560, 60}, {100, 100});
    garage.rightArrow_Image = &Glyph(right, "Right", kAccent);
    garage.rightArrow_Image->raycastTarget = true;
    right.AddComponent<engine::Button>().targetGraphic = garage.rightArrow_Image.get();
    garage.leftArrow_Button_GO = &left;
    garage.rightArrow_Button_GO = &right;
}

// Builds one caption with its bar and returns the slider, its rect and its limit marker through
// the three references, so one function serves speed, handling and brake. The key is both the
// caption's text key and the prefix of the object names.
void StatBar(engine::Transform& panel, const char* key, float y, engine::Ref<engine::Slider>& bar,
             engine::Ref<engine::RectTransform>& background, engine::Ref<engine::RectTransform>& marker) {
    Localised(Anchored(std::string(key) + "_Caption", panel, {0, 1}, {24, y}, {150, 44}), key, 28, kSecondaryText);
    engine::Slider& slider = ui_build::MakeSlider(std::string(key) + "_Slider", &panel, {70, 0}, {340, 22});
    engine::RectTransform& r = *engine::GetRectTransform(slider.gameObject());
    // Re-anchors the slider to the panel's top centre, so y counts down from the top as it does
    // for the caption. The further 22 is half the caption's height: for speed, y -110 puts the bar
    // at -132.
    r.SetAnchorMin({0.5f, 1});
    r.SetAnchorMax({0.5f, 1});
    r.SetAnchoredPosition({70, y - 22});
    // Sets the top of the scale, so a stat of 100 fills the bar.
    slider.SetMaxValue(100);
    bar = &slider;
    background = &r;
    engine::SceneObject& limit = Anchored("MaxLimit", r, {0, 0.5f}, {0, 0}, {6, 38});
    limit.transform().SetLocalScale({1, 1, 1});
    engine::RectTransform& m = *engine::GetRectTransform(limit);
    // With a centred pivot, the marker's position is the middle of its 6 wide line and not one of
    // its edges.
    m.SetPivot({0.5f, 0.5f});
    ui_build::AddImage(limit, engine::Color::White(), false);
    marker = &m;
}

// Builds the name and stats panel in view and the buy panel out of view, and hands both rects to
// the garage so they can be moved separately.
void BuildInformation(engine::Transform& area, Garage& garage) {
    engine::SceneObject& info = Anchored("CarInformationPanel", area, {1, 0.5f}, {0, 110}, {600, 360});
    Rounded(info, "Panel", kPanel, false);
    garage.carInformationPanel = Rect(info);
    garage.carName_Text = &Label(Anchored("CarName", info.transform(), {0.5f, 1}, {0, -20}, {560, 70}), "", 52, kAccent);
    StatBar(info.transform(), "speed", -110, garage.carSpeedSlider, garage.speedSliderBGimage, garage.speedMaxLimit);
    StatBar(info.transform(), "handling", -190, garage.carHandlingSlider, garage.handlingSliderBGimage,
            garage.handlingMaxLimit);
    StatBar(info.transform(), "brake", -270, garage.carBrakeSlider, garage.brakeSliderBGimage, garage.brakeMaxLimit);

    // Starts 600 to the right, its own full width, so it waits just past the screen's right edge.
    engine::SceneObject& buy = Anchored("CarBuyPanel", area, {1, 0.5f}, {600, -160}, {600, 130});
    Rounded(buy, "Panel", kPanel, false);
    garage.carBuyPanel = Rect(buy);
    engine::SceneObject& coin = Box("carPriceImg", buy.transform(), {-240, 0}, {60, 60});
    garage.carPriceImg = &Glyph(coin, "Coin", kAccent);
    garage.carPrice = &Label(Box("carPrice", buy.transform(), {-90, 0}, {230, 80}), "", 30, kAccent);
    engine::SceneObject& button = Box("carBuyButton", buy.transform(), {170, 0}, {220, 96});
    garage.carBuyButton = &TextButton(button, "buy", true);
    // Relies on TextButton naming its text child "Label". The lookup is not checked, so a renamed
    // child would break the build of the scene here.
    garage.carBuyButton_Txt = button.transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();

    // A small rect with nothing in it, parked far off the left edge; the garage gets a valid panel
    // to refer to and nothing is seen.
    engine::SceneObject& testDrive = Anchored("CarTestDrivePanel", area, {0, 0.5f}, {-1000, -160}, {10, 10});
    garage.carTestDrivePanel = Rect(testDrive);
}

void BuildLockOverlay(engine::Transform& area, Garage& garage) {
    engine::SceneObject& lock = Box("lockImage", area, {-120, 40}, {150, 150});
    Glyph(lock, "Lock", {1, 1, 1, 0.5f});
    // The padlock and the premium card below both start hidden. The garage keeps references to the
    // objects, so it can switch them on without searching for them.
    lock.SetActive(false);
    garage.lockImage = &lock;
    engine::SceneObject& premium = Box("premiumCarImage", area, {-120, -70}, {420, 70});
    Rounded(premium, "Card", kCard, false);
    garage.dynamicpremiumTextKey = &Localised(Box("premiumCarName", premium.transform(), {0, 0}, {400, 60}), "", 32, kAccent);
    premium.SetActive(false);
    garage.premiumCarImage = &premium;
}

// One row of the left list; the layout group stacks the rows, and each button keeps a gap
// inside its row.
engine::Button& PanelButton(engine::Transform& list, const char* name, const char* glyph, const char* key,
                            engine::Ref<engine::Image>& icon, engine::Text** label = nullptr) {
    // The row is 96 high and the visible back 86, which leaves 5 above and below. The position is
    // a placeholder, since the layout group places the row.
    engine::SceneObject& o = Anchored(name, list, {0.5f, 1}, {0, 0}, {250, 96});
    ui_build::AddImage(o, {1, 1, 1, 0}, true);  // the whole row takes the press
    engine::Image& back = Rounded(Box("Back", o.transform(), {0, 0}, {250, 86}), "Button", kCard, false);
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &back;
    icon = &Glyph(Box("Icon", o.transform(), {-80, 0}, {50, 50}), glyph, engine::Color::White());
    DynamicLocalizationKey& text = Localised(Box("Label", o.transform(), {35, 0}, {160, 80}), key, 26);
    // Optional output for callers that also keep the label's text; the first three buttons of the
    // list leave it null.
    if (label) *label = text.CharacSelectionName.get();
    return button;
}

// The switch that tints the garage set with the paint: a track with a handle at x -35 or 35.
void BuildBackgroundToggle(engine::Transform& list, Garage& garage) {
    // The row goes through the same layout group as the buttons, but it is 80 high and only its
    // track can be pressed.
    engine::SceneObject& row = Anchored("GarageBGColor_Toggle", list, {0.5f, 1}, {0, 0}, {250, 80});
    garage.garageBGColor_Toggle_GO = &row;
    Localised(Box("Label", row.transform(), {-45, 0}, {150, 76}), "garage_bg", 24, kSecondaryText);
    engine::SceneObject& track = Box("garageBG_toggle_Button", row.transform(), {75, 0}, {110, 50});
    engine::Image& trackImage = ui_build::AddImage(track, engine::Color::White(), true);
    auto& button = track.AddComponent<engine::Button>();
    button.targetGraphic = &trackImage;
    garage.garageBG_toggle_Button = &button;
    garage.garageToggle_BG_Image = &trackImage;
    // Starts at the right end. The handle is 40 wide on a track of 110, so at x 35 its edge is
    // exactly at the track's end, 55; a wider handle needs a smaller offset.
    engine::SceneObject& handle = Box("Handler", track.transform(), {35, 0}, {40, 40});
    garage.garageHandler_Image = &ui_build::AddImage(handle, engine::Color::White(), false);
    garage.garageHandler_Transform = Rect(handle);
    // A dark core keeps the handle visible on the white track of the off state.
    ui_build::AddImage(Box("Core", handle.transform(), {0, 0}, {24, 24}), kNavy, false);
}

// Builds a scrolling list: a masked view, a content rect hung from its top, and rows stacked by
// the layout group in the order they are created below.
void BuildCustomisationButtons(engine::Transform& area, Garage& garage) {
    engine::SceneObject& panel = Anchored("GarageUpgrade_Panel", area, {0, 0.5f}, {0, 40}, {300, 700});
    Rounded(panel, "Panel", kPanel, false);
    garage.garageUpgradePanel = Rect(panel);
    engine::SceneObject& view = Box("LeftUpgradePanel_ScrollRect", panel.transform(), {0, 0}, {300, 700});
    view.AddComponent<engine::Mask>().showMaskGraphic = false;
    ui_build::AddImage(view, {1, 1, 1, 0}, true);  // a drag between the buttons scrolls the list
    // The height is read from garage.forothercars once, here, so that field must have its value
    // before the view is built. For comparison, six buttons of 96, the toggle's 80 and the top
    // padding of 20 come to 676, before any spacing.
    engine::SceneObject& content = Anchored("LeftUpgradePanel_verticalPanel", view.transform(), {0.5f, 1}, {0, 0},
                                            {300, garage.forothercars});
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.padding.top = 20;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = Rect(content);
    // Leaves vertical dragging only, so the list cannot be pulled sideways out of its panel.
    scroll.horizontal = false;
    garage.leftUpgradePanel_ScrollRect = Rect(view);
    garage.leftUpgradePanel_verticalPanel = Rect(content);
    garage.scrollImage_Transform = Rect(content);
    garage.garageUpgrade_LayoutGroup = &layout;
    engine::Transform& p = content.transform();
    garage.paint_Button = &PanelButton(p, "paint_Button", "Star", "paint", garage.paintIcon_Image);
    garage.wheel_Button = &PanelButton(p, "wheel_Button", "SteeringWheel", "rims", garage.wheelIcon_Image);
    garage.upgrade_Button = &PanelButton(p, "upgrade_Button", "Gear", "upgrade", garage.upgradeIcon_Image);
    // One variable serves three calls. Each PanelButton call overwrites it, so the text must be
    // copied into its garage field before the next call.
    engine::Text* label = nullptr;
    garage.lightLeftCustomize_Button =
        &PanelButton(p, "lightLeftCustomize_Button", "Flag", "lights", garage.lightIconUpgradePanel_Image, &label);
    garage.lightTextUpgradePanel_Text = label;
    garage.stance_Button = &PanelButton(p, "stance_Button", "Brake", "stance", garage.stanceButton_Image, &label);
    garage.stanceButton_Text = label;
    garage.editCarNamePlate = &PanelButton(p, "editCarNamePlate", "Profile", "name_plate", garage.nameBoardIcon_Image, &label);
    garage.nameboardIcon_Text = label;
    // PanelButton puts the button on the row itself, so these objects are whole rows, and hiding
    // one takes its icon and label with it.
    garage.stanceButton_GO = &garage.stance_Button->gameObject();
    garage.rimButton_GO = &garage.wheel_Button->gameObject();
    garage.upgradeButton_GO = &garage.upgrade_Button->gameObject();
    BuildBackgroundToggle(p, garage);
}

}  // namespace

// The area's name matters: BuildExtraLookPanels finds it as "Garage" under the same canvas. The
// lock overlay is built first so that the strip and the panels lie over it where they meet.
void BuildCarView(engine::Transform& canvas, Garage& garage) {
    engine::SceneObject& area = ui_build::MakeFullScreen("Garage", &canvas);
    BuildLockOverlay(area.transform(), garage);
    BuildStrip(area.transform(), garage);
    BuildInformation(area.transform(), garage);
    BuildCustomisationButtons(area.transform(), garage);
}

}  // namespace game
