// The light row, the stance slider, the name-plate entry and the rate-us pop-up of the garage.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/ui_build.h"
#include "game/garage/garage.h"
#include "game/garage/garage_build_parts.h"
#include "game/garage/garage_ui.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Vector2;

// Distance between thumbnail centres; the thumbnails are 130 wide, so 20 is left between them.
constexpr float kLightSpacing = 150;

engine::RectTransform* Rect(engine::SceneObject& o) { return engine::GetRectTransform(o); }

// A light thumbnail: its ring and swatch are its first two inner images.
engine::Button& LightThumb(const std::string& name, engine::Transform& parent, Vector2 at, engine::Color swatch,
                           bool off) {
    engine::SceneObject& thumb = Box(name, parent, at, {130, 130});
    engine::Image& back = Rounded(thumb, "Card", kCard);
    auto& button = thumb.AddComponent<engine::Button>();
    button.targetGraphic = &back;
    // The ring has to be created before the swatch, and both before anything the caller adds,
    // because they are told apart by their order among the inner images.
    engine::SceneObject& ring = Box("Ring", thumb.transform(), {0, 0}, {110, 110});
    engine::Image& ringImage = Rounded(ring, "Card", kAccent, false);
    ringImage.fillCenter = false;
    // Ring and swatch both start at 80 percent, so the ring shows 88 wide round a swatch of 64.
    ring.transform().SetLocalScale({0.8f, 0.8f, 0});
    engine::SceneObject& dot = Box("Swatch", thumb.transform(), {0, 0}, {80, 80});
    // The thumbnail without a colour gets a padlock glyph in place of a swatch. For the others the
    // colour's own alpha is replaced by 1, so a colour stored as transparent still shows.
    if (off) Glyph(dot, "Lock", kSecondaryText).raycastTarget = false;
    else ui_build::AddImage(dot, {swatch.r, swatch.g, swatch.b, 1}, false);
    dot.transform().SetLocalScale({0.8f, 0.8f, 0});
    return button;
}

void BuildLightRow(engine::Transform& area, Garage& garage) {
    const GameManager& gm = *GameManager::instance;
    // As wide as the car strip, so the garage's arrows at its ends stay clear of it.
    engine::SceneObject& row = Anchored("LightSelection", area, {0.5f, 0}, {0, -500}, {1000, 170});
    Rounded(row, "Panel", kPanel, false);
    garage.lightSelection_Transform = Rect(row);
    // Stands outside the scrolling part, so it stays put while the lights slide. It covers x -490
    // to -350 and the view begins at -340, which leaves a gap of 10.
    engine::SceneObject& off = Box("LightsOff_Button", row.transform(), {-420, 0}, {140, 130});
    engine::Image& offBack = Rounded(off, "Button", kCard);
    auto& offButton = off.AddComponent<engine::Button>();
    offButton.targetGraphic = &offBack;
    // Same idle look as the thumbnails' rings: an outline at 80 percent, here 104 by 96.
    engine::SceneObject& offRing = Box("Ring", off.transform(), {0, 0}, {130, 120});
    engine::Image& offRingImage = Rounded(offRing, "Button", kAccent, false);
    offRingImage.fillCenter = false;
    offRing.transform().SetLocalScale({0.8f, 0.8f, 0});
    Localised(Box("Label", off.transform(), {0, 0}, {130, 110}), "lights_off", 22);
    garage.lightoff_Button = &offButton;

    engine::SceneObject& view = Box("LightScrollRect", row.transform(), {75, 0}, {830, 170});
    // Cuts the lights off at the view's edges, so they do not slide over the off button beside it.
    view.AddComponent<engine::Mask>().showMaskGraphic = false;
    ui_build::AddImage(view, {1, 1, 1, 0}, false);
    garage.lightScrollRect = Rect(view);
    // Room for each light at 150 apart; the view is 830 wide and shows about five and a half of
    // them.
    engine::SceneObject& content = Box("LightHorizontalPanel", view.transform(), {0, 0}, {kLightSpacing * kLightCount, 170});
    garage.lightHorizontalPanel = Rect(content);
    // The loop writes by index, so all three arrays are sized first.
    garage.light_Button.resize(kLightCount);
    garage.lightGlow_Image.resize(kLightCount);
    garage.lightLock_Image.resize(kLightCount);
    for (int i = 0; i < kLightCount; ++i) {
        const std::string n = std::to_string(i);
        // The offset 5.5 is the middle of 12 lights: light 0 stands at x -825 and light 11 at 825.
        // Light 0 is the one built without a swatch, but its colour entry is still read, so the
        // colour table must cover index 0 too.
        engine::Button& b = LightThumb("Light_" + n, content.transform(), {(float(i) - 5.5f) * kLightSpacing, 0},
                                       gm.carBottomLightColorCode[size_t(i)], i == 0);
        // Added after LightThumb returns, so the ring and swatch remain the first inner images.
        // The glow starts with an alpha of 0 and cannot be seen until its colour is changed.
        engine::SceneObject& glow = ui_build::MakeFullScreen("Glow_" + n, &b.gameObject().transform());
        engine::Image& glowImage = Rounded(glow, "Card", {1, 1, 1, 0}, false);
        garage.lightGlow_Image[size_t(i)] = &glowImage;
        // Sits in the top right corner: it reaches 62 on a card that ends at 65.
        garage.lightLock_Image[size_t(i)] =
            &Glyph(Box("LightLock_" + n, b.gameObject().transform(), {44, 44}, {36, 36}), "Lock", kAccent);
        garage.light_Button[size_t(i)] = &b;
    }
}

// Builds the slider panel off the right edge, its offset of 500 being larger than its width of
// 480, and connects the slider's pointer events to the garage.
void BuildStanceSlider(engine::Transform& area, Garage& garage) {
    engine::SceneObject& group = Anchored("StanceSlider_Parent", area, {1, 0.5f}, {500, 110}, {480, 220});
    Rounded(group, "Panel", kPanel, false);
    garage.stanceSlider_Parent_RectTransform = Rect(group);
    Localised(Anchored("Caption", group.transform(), {0.5f, 1}, {0, -10}, {440, 50}), "stance", 34, kAccent);
    engine::Slider& slider = ui_build::MakeSlider("Stance_Slider", &group.transform(), {0, -55}, {380, 26});
    // The slider runs up to 13 and not 100, so its raw value is not the percentage that the label
    // shows.
    slider.SetMaxValue(13);
    // The track itself must take the pointer, or only a press on the handle would move the slider.
    slider.gameObject().GetComponent<engine::Image>()->raycastTarget = true;
    // Inset by half a handle, so a press at either end of the track reaches 0 or 13.
    engine::SceneObject& area2 = Box("Handle Slide Area", slider.gameObject().transform(), {0, 0}, {330, 26});
    engine::SceneObject& handle = Box("Handle", area2.transform(), {0, 0}, {70, 70});
    Rounded(handle, "Button", kAccent, false);
    // The slider moves this handle within its parent, so the handle must already be a child of the
    // slide area when it is handed over.
    slider.SetHandleRect(Rect(handle));
    // A child of the handle, 60 above it, so the number travels along without being moved by other
    // code.
    engine::SceneObject& label = Box("SliderValue_Text", handle.transform(), {0, 60}, {140, 50});
    garage.stanceSlider_Text = &Label(label, "0%", 32, engine::Color::White());
    garage.stanceSliderPercentage_Text = Rect(label);
    garage.stance_Slider = &slider;
    // The trigger sits beside the slider on one object and reports the stages of a gesture: the
    // press, the start of a drag if there is one, and the release. A plain tap gives only the
    // first and the last. The Ref is checked each time, so a late event after the garage is gone
    // is ignored.
    auto& trigger = slider.gameObject().AddComponent<engine::EventTrigger>();
    engine::Ref<Garage> target(&garage);
    trigger.onPointerDown.AddListener([target](engine::PointerEventData&) { if (target) target->StanceButtonClick(); });
    trigger.onBeginDrag.AddListener([target](engine::PointerEventData&) { if (target) target->StanceButtonSliderDrag(); });
    trigger.onPointerUp.AddListener([target](engine::PointerEventData&) { if (target) target->StanceButtonSliderReleased(); });
}

void BuildPlateEntry(engine::Transform& area, Garage& garage) {
    // Above the car, clear of its back where the plate is.
    engine::SceneObject& hint = Anchored("EnterNamePanel", area, {0.5f, 1}, {0, -310}, {900, 80});
    Rounded(hint, "Panel", kPanel, false);
    Localised(Box("Hint", hint.transform(), {0, 0}, {860, 70}), "enter_name_plate", 28);
    engine::SceneObject& arrow = Box("DownArrow", hint.transform(), {0, -70}, {56, 56});
    Glyph(arrow, "ArrowRight", kAccent);
    // The glyph points right, and a turn of -90 degrees about z makes it point down.
    arrow.transform().SetLocalEulerAngles({0, 0, -90});
    garage.downArrow = Rect(arrow);
    garage.enterNamePanel = &hint;
    // The hint and the input field are hidden only after they are complete and stored, so the
    // garage just has to switch them on.
    hint.SetActive(false);

    engine::SceneObject& field = Anchored("UserNameInputField", area, {0.5f, 1}, {0, -180}, {700, 110});
    engine::Image& back = Rounded(field, "Button", {0.95f, 0.95f, 0.92f, 1});
    auto& input = field.AddComponent<engine::InputField>();
    input.targetGraphic = &back;
    input.textComponent = &Label(Box("Text", field.transform(), {0, 0}, {660, 100}), "", 48, kNavy);
    garage.userNameInputField = &input;
    engine::Ref<Garage> target(&garage);
    // The handler takes no argument, so the new text is dropped here and has to be read from the
    // stored input field.
    input.onValueChanged.AddListener([target](const std::string&) {
        if (target) target->InputFieldNumberPlateOnValueChanged();
    });
    field.SetActive(false);
}

// The pop-up reporting multiplayer winnings waiting to be claimed (the header claims them).
void BuildUnclaimedCashPopup(engine::Transform& popups, Garage& garage) {
    // Parked at x 3000 like the no-cash pop-up, well outside the screen.
    engine::SceneObject& popup = Box("UserUnclaimedCash_Popup", popups, {3000, 0}, {900, 360});
    Rounded(popup, "Card", kCard);
    garage.userUnlaimedCashPopup_Transform = Rect(popup);
    Glyph(Box("Coin", popup.transform(), {0, 100}, {96, 96}), "Coin", kAccent);
    DynamicLocalizationKey& message =
        Localised(Box("unclaimedCashPopup_Text", popup.transform(), {0, -20}, {840, 120}), "", 36);
    // The garage gets the text component itself and not the localisation key that the car lock
    // pop-up keeps, so the message can be written directly.
    garage.unclaimedCashPopup_Text = message.CharacSelectionName;
}

}  // namespace

// Needs BuildCarView to have run on this canvas. The lookup of "Garage" is not checked, so a
// changed order or name fails on this first line.
void BuildExtraLookPanels(engine::Transform& canvas, Garage& garage) {
    engine::Transform& area = *canvas.Find("Garage");
    BuildLightRow(area, garage);
    BuildStanceSlider(area, garage);
    BuildPlateEntry(area, garage);
}

void BuildRateUsPopup(engine::Transform& popups, Garage& garage) {
    // Parked on the left, unlike the other pop-ups: at x -1900 its right edge is at -1450, beyond
    // the edge at -960 of a canvas 1920 wide.
    engine::SceneObject& popup = Box("RateUs_PopUp", popups, {-1900, 0}, {900, 440});
    Rounded(popup, "Card", kCard);
    garage.rateUs_Transform = Rect(popup);
    Glyph(Box("Star", popup.transform(), {0, 130}, {96, 96}), "Star", kAccent);
    Localised(Box("Message", popup.transform(), {0, 20}, {820, 110}), "rate_us_message", 38);
    // Neither button is stored in a garage field here, unlike those of the other pop-ups, so their
    // object names are what is left to find them by. They cover x -10 to 350 and -320 to -20,
    // which leaves 10 between them.
    TextButton(Box("RateusFiveStar_Button", popup.transform(), {170, -135}, {360, 100}), "rateus", true, 28);
    TextButton(Box("Close_Button", popup.transform(), {-170, -135}, {300, 100}), "cancel", false);
    // The other message pop-up of the garage shares the canvas.
    BuildUnclaimedCashPopup(popups, garage);
}

}  // namespace game
