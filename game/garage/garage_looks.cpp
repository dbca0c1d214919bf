// The underglow, stance, name plate and background customisations of the shown car, and the
// small operations every customisation panel shares (button colours, camera reset).
#include <algorithm>
#include <cctype>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/driving/car_rotation_script.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage.h"
#include "game/garage/garage_names.h"

namespace game {

namespace {

const engine::Color kSelected{0.937255f, 0.6745098f, 0.1607843f, 1};
const engine::Color kToggleOn{0.9372f, 0.6745f, 0.1607f, 1};
const engine::Color kPlainGlass{0.5686f, 0.5686f, 0.5686f, 1};
const engine::Color kGreyGlass{0.447f, 0.447f, 0.447f, 1};
const engine::Color kReflectionGrey{0.2735f, 0.2735f, 0.2735f, 1};
constexpr float kTintSeconds = 1.35f;
// Light ids run from 0, which means lights off, to this value inclusive, giving twelve ids.
constexpr int kLastLight = 11;
// The paint index whose garage background gets a grey glass colour in place of the paint's own.
constexpr int kPlainPaint = 11;
// NumberBoardAchievementCompleted compares the stored plate with this text to tell whether the
// player has changed it. kEmptyPlate is a separate text, put on the car when the input field is
// cleared.
constexpr const char* kDefaultPlate = "TOVA NIX";
constexpr const char* kEmptyPlate = "TOVA.NIX";
constexpr int kPlateAchievement = 1;

// Gives null for an index outside the list as well as for an empty entry, so callers can pass an
// unset index such as -1 and need a single null test. With 12 entries, 11 is the last usable index
// and 12 gives null.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)].get() : nullptr;
}

void MoveX(engine::RectTransform* r, float x, float s) {
    if (r) engine::Tweens::MoveAnchoredX(*r, x, s);
}
void MoveY(engine::RectTransform* r, float y, float s) {
    if (r) engine::Tweens::MoveAnchoredY(*r, y, s);
}
void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A thumbnail's inner images: the button's descendants in hierarchy order.
engine::RectTransform* Inner(engine::Button* b, size_t entry) {
    if (!b) return nullptr;
    std::vector<engine::RectTransform*> all = b->gameObject().GetComponentsInChildren<engine::RectTransform>(true);
    // The light code takes entry 1 as the ring and entry 2 as the swatch, so the order of a
    // button's children in the scene matters: reordering them changes which picture is animated. A
    // button with too few children gives null and that animation is skipped.
    return entry < all.size() ? all[entry] : nullptr;
}

// Compares by squared distance over the four channels because float colours that went through
// separate constants may differ in the last digits. A gap of 0.001 in one channel gives 0.000001,
// which is above the limit, so those two count as different.
bool SameColor(engine::Color a, engine::Color b) {
    const float d = (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) +
                    (a.a - b.a) * (a.a - b.a);
    return d < 1e-10f;
}

engine::Color PlainGrey() {
    const GameManager& gm = *GameManager::instance;
    return gm.withGlassReflectionShader ? kReflectionGrey : gm.garageBGColorCodeWithoutReflection_DefaultColorCode;
}

engine::Color TintOf(int paint) {
    const GameManager& gm = *GameManager::instance;
    // Clamping keeps an unset or oversized paint index inside both tint tables: -1 reads entry 0,
    // and kPaintCount reads the last entry.
    const size_t p = size_t(std::clamp(paint, 0, kPaintCount - 1));
    return gm.withGlassReflectionShader ? gm.garageBGcolorCodes[p] : gm.garageBGColorCodeWithoutReflection[p];
}

std::string Upper(std::string text) {
    // The cast is needed because toupper is undefined for negative values other than EOF, which a
    // plain char can hold for bytes outside ASCII. The conversion goes byte by byte, so the text
    // keeps its length.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// ---- shared ----

void Garage::TintButton(engine::Image* icon, engine::Text* label, bool selected) {
    // Unselected means plain white, and either target may be null, which lets buttons without a
    // caption share this method.
    const engine::Color c = selected ? kSelected : engine::Color::White();
    if (icon) engine::Tweens::ColorTo(*icon, c, 0.3f);
    if (label) engine::Tweens::ColorTo(*label, c, 0.3f);
}

void Garage::Pulse(engine::RectTransform* ring, engine::Image* glow, float toScale) {
    if (ring) {
        // Starting from scale 1 makes a pulse that interrupts an earlier one begin at normal size.
        // The completion callback holds an engine reference and tests it before use, since the
        // ring may be gone by the time the one-second tween ends.
        ring->SetLocalScale({1, 1, 1});
        engine::Ref<engine::RectTransform> r(ring);
        engine::Tweens::Scale(*ring, toScale, 1).OnComplete([r] {
            if (r) r->SetLocalScale({1, 1, 1});
        });
    }
    if (glow) {
        glow->color.a = 1;
        engine::Tweens::Fade(*glow, 0, 1);
    }
}

// Shared first step of the light and stance buttons, run whether the press opens or closes their
// panel. It closes the name entry, which belongs to the plate panel, and dims both arrows to half
// before the caller decides whether to show them.
void Garage::CommonLeftPanelCallBacks() {
    if (userNameInputField) userNameInputField->gameObject().SetActive(false);
    Show(enterNamePanel.get(), false);
    if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0.5f, 0.3f);
    if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0.5f, 0.3f);
    PaintRimLastSelectedResetTransform();
    if (leftUIselection) leftUIselection->Play();
}

void Garage::CameraHolderReset() {
    // Undoes the view set by CarNumberPlateAction, which turns the pivot to -140 degrees and moves
    // the camera in to z -8. The pivot takes one second to return and the camera two.
    if (cameraHolder) engine::Tweens::Rotate(*cameraHolder, {0, 0, 0}, 1);
    if (cameraMainTransform) engine::Tweens::MoveLocal(*cameraMainTransform, {0, 0, -13}, 2);
}

// Turns the six customisation buttons white. A panel that is opening must call this first and tint
// its own button afterwards; in the other order its highlight would be overridden by the tween to
// white.
void Garage::GarageCustomizationPanelDeselect() {
    ChangeLeftPanelWheelColor();
    ChangeLeftPanelPaintColor();
    ChangeLeftPanelLightColor();
    ChangeLeftPanelUpgradeColor();
    ChangeLeftPanelNameBoardColor();
    ChangeLeftPanelStanceColor();
}

void Garage::ChangeLeftPanelWheelColor() { TintButton(wheelIcon_Image.get(), nullptr, false); }
void Garage::ChangeLeftPanelPaintColor() { TintButton(paintIcon_Image.get(), nullptr, false); }
void Garage::ChangeLeftPanelLightColor() {
    TintButton(lightIconUpgradePanel_Image.get(), lightTextUpgradePanel_Text.get(), false);
}
void Garage::ChangeLeftPanelUpgradeColor() { TintButton(upgradeIcon_Image.get(), nullptr, false); }
void Garage::ChangeLeftPanelNameBoardColor() { TintButton(nameBoardIcon_Image.get(), nameboardIcon_Text.get(), false); }
void Garage::ChangeLeftPanelStanceColor() { TintButton(stanceButton_Image.get(), stanceButton_Text.get(), false); }

void Garage::HideLookRows() {
    MoveY(lightSelection_Transform.get(), -500, 0.2f);
    MoveX(stanceSlider_Parent_RectTransform.get(), 500, 0.5f);
    if (userNameInputField) userNameInputField->gameObject().SetActive(false);
    Show(enterNamePanel.get(), false);
}

void Garage::LookPanelsAway() {
    const GameManager& gm = *GameManager::instance;
    HideLookRows();
    // A stored slider value of 0 is treated as no custom stance, so the car is put back to its
    // default position when the panels leave. The car index is clamped because it may not name a
    // car yet.
    if (carSettings && gm.carStanceSliderValue[size_t(std::clamp(gm.userLastSelectedCar, 0, kCarCount - 1))] == 0)
        carSettings->StanceDefaultPosition();
    if (carRotationScript) carRotationScript->mousePress = false;
    CameraHolderReset();
    CheckAndChangeGarageBGColor();
}

// ---- lights ----

// -1 (never chosen) reads as lights off and is rewritten so.
int Garage::AppliedLightOfShownCar() {
    GameManager& gm = *GameManager::instance;
    // Bound as a reference so that the correction below is written into the stored array and not
    // just returned. A value of -1 or 12 becomes 0 for later readers too, which lets callers use
    // the result as an index without another test.
    int& light = gm.appliedLightId[size_t(std::clamp(gm.userLastSelectedCar, 0, kCarCount - 1))];
    if (light < 0 || light > kLastLight) light = 0;
    return light;
}

void Garage::LightThumbnail(int light, bool highlight) {
    engine::Button* b = At(light_Button, light);
    if (!b) return;
    engine::RectTransform* ring = Inner(b, 1);
    engine::RectTransform* swatch = Inner(b, 2);
    if (highlight) {
        if (swatch) {
            engine::Tweens::Scale(*swatch, engine::Vector3{1, 1, 1}, 0.6f);
            engine::Tweens::PunchScale(*swatch, {0, 9, 0}, 0.6f, 1, 1);
        }
        if (ring) engine::Tweens::Scale(*ring, engine::Vector3{1.3f, 1.3f, 1.3f}, 0.6f);
        b->SetInteractable(false);
    } else {
        for (engine::RectTransform* r : {swatch, ring})
            if (r) engine::Tweens::Scale(*r, engine::Vector3{0.8f, 0.8f, 0}, 0.6f);
        b->SetInteractable(true);
    }
}

void Garage::LightGlow(int light, bool on) {
    engine::Image* glow = At(lightGlow_Image, light);
    if (!glow) return;
    // The glow loops without end, so the running tween must be killed before the alpha is set or a
    // new loop starts. Otherwise the old loop would keep writing the alpha and a glow that was
    // switched off would come back.
    engine::Tweens::Kill(glow);
    if (on) {
        engine::Tweens::Fade(*glow, 0.6f, 1).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        glow->color.a = 0;
    }
}

void Garage::ScaleDownLightThumbnailAnimation() { LightThumbnail(lastSelectedLightIndex, false); }

void Garage::ScaleLightThumbnailAnimation() {
    // Both lights become pressable again, but just the selected one is scaled back to full size.
    // The previous light keeps the smaller size StepLight has given it through LightThumbnail.
    for (int light : {selectedLightIndex, lastSelectedLightIndex}) {
        engine::Button* b = At(light_Button, light);
        if (!b) continue;
        if (light == selectedLightIndex)
            for (size_t entry : {size_t(2), size_t(1)})
                if (engine::RectTransform* r = Inner(b, entry)) engine::Tweens::Scale(*r, engine::Vector3{1, 1, 0}, 0.6f);
        b->SetInteractable(true);
    }
}

void Garage::ScaleDownLightOffThummbnailAnimation() {
    if (!lightoff_Button) return;
    for (size_t entry : {size_t(2), size_t(1)})
        if (engine::RectTransform* r = Inner(lightoff_Button.get(), entry))
            engine::Tweens::Scale(*r, engine::Vector3{0.8f, 0.8f, 0}, 0.6f);
    lightoff_Button->SetInteractable(true);
}

void Garage::LightGlowFunction() {
    // Tests the selection but lights the id stored for the shown car, so LightButtonClicked calls
    // this after ApplyLight, once the new light has been handed over for storing.
    if (selectedLightIndex != 0) LightGlow(AppliedLightOfShownCar(), true);
}

void Garage::LightGlowOffAction() {
    if (GameManager::instance->appliedLightId[size_t(std::clamp(GameManager::instance->userLastSelectedCar, 0, kCarCount - 1))] == 0)
        return;
    const int applied = AppliedLightOfShownCar();
    LightGlow(applied, false);
    // Overwrites the selection with the applied light as a side effect. LightButtonClicked and
    // LightsOff therefore assign their new selection after this call; assigned earlier, it would
    // be lost. When the stored light is 0 the method has already returned and the selection stays
    // as it was.
    selectedLightIndex = applied;
    LightGlow(lastSelectedLightIndex, false);
}

void Garage::SetLastLightSelectedIndex() {
    // Saves whatever selectedLightIndex holds at this moment, so callers of ApplyLight must set
    // the selection before they apply the light.
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedCarLight(selectedCarIndex, selectedLightIndex);
}

void Garage::SnapToLight(engine::RectTransform& target) {
    if (!lightScrollRect || !lightHorizontalPanel) return;
    // Both positions are converted into the scroll area's local space, where their difference is
    // the panel position that brings the target to the origin. With the panel at x 100 and the
    // thumbnail at x 340, the panel moves to 100 - 340 = -240.
    const engine::Vector3 p = lightScrollRect->InverseTransformPoint(lightHorizontalPanel->position());
    const engine::Vector3 t = lightScrollRect->InverseTransformPoint(target.position());
    // Two axes apart: a second move of both would replace the scroll.
    engine::Tweens::MoveAnchoredX(*lightHorizontalPanel, p.x - t.x, 0.8f);
    engine::Tweens::MoveAnchoredY(*lightHorizontalPanel, 0, 0.5f);
}

void Garage::CheckLightStatus() {
    // Starts at 1 because light 0 is lights off and its lock image is left alone.
    for (int light = 1; light <= kLastLight; ++light)
        if (engine::Image* lock = At(lightLock_Image, light)) lock->gameObject().SetActive(false);
}

void Garage::LightButtonAction() {
    GameManager& gm = *GameManager::instance;
    const int a = AppliedLightOfShownCar();
    if (engine::Button* b = At(light_Button, a)) b->SetInteractable(true);
    selectedLightIndex = a;
    if (engine::Button* b = At(light_Button, lastSelectedLightIndex)) b->SetInteractable(true);
    // Refreshes the reference to the glow object under the shown car; with car index 3 the path is
    // Car3/BottomLight. If the car has no such child, the earlier reference stays.
    if (carPositionHolder)
        if (engine::Transform* glow = carPositionHolder->Find("Car" + std::to_string(selectedCarIndex) + "/BottomLight"))
            lightOff_GO = &glow->gameObject();
    CommonLeftPanelCallBacks();
    CarUpgradeLevelReset();
    Pulse(lightWobbleInteract_Transform.get(), lightWobbleInteract_Image.get(), 3);
    CheckAndChangeGarageBGColor();
    MoveX(wheelBuyPanel.get(), 600, 0.3f);
    MoveX(paintBuyPanel.get(), 600, 0.3f);
    if (carSettings && gm.carStanceSliderValue[size_t(gm.userLastSelectedCar)] == 0) carSettings->StanceDefaultPosition();
    // The button works as a toggle. A flag of 1 means the light row is already open, so this press
    // closes it, brings back the car list and information panel, and returns the car to its
    // initial light colour.
    if (lightButtonclick == 1) {
        gm.popUp = false;
        lightButtonclick = paintClick = 0;
        backClickCount = int(GarageBackStep::CustomisationPanel);
        userLastSelectedCustomizationType = CustomizationType::None;
        MoveY(lightSelection_Transform.get(), -500, 0.2f);
        MoveX(stanceSlider_Parent_RectTransform.get(), 500, 0.5f);
        MoveY(paintButtonPanel.get(), -500, 0.5f);
        MoveY(wheelButtonPanel.get(), -500, 0.5f);
        MoveY(upgradeButtonPanel.get(), -500, 0.5f);
        MoveY(carSelectionPanel.get(), 0, 0.5f);
        MoveX(carInformationPanel.get(), 0, 0.5f);
        MoveX(paintBuyPanel.get(), 600, 0.3f);
        ChangeLeftPanelLightColor();
        if (carSettings) carSettings->SetCarInitialLightColor();
    } else {
        EnableTheLeftAndRightArrows();
        CameraHolderReset();
        // Clearing the other panels' flags makes the next press on one of their buttons open that
        // panel; a flag left at 1 would make it take the closing branch instead.
        paintClick = wheelClick = upgradeClick = numberPlateClick = stanceButtonInteracted = 0;
        userLastSelectedCustomizationType = CustomizationType::Light;
        lightButtonclick = 1;
        backClickCount = int(GarageBackStep::CustomisationPanel);
        MoveY(lightSelection_Transform.get(), 0, 0.2f);
        MoveY(carSelectionPanel.get(), -500, 0.5f);
        MoveY(paintButtonPanel.get(), -500, 0.5f);
        MoveX(stanceSlider_Parent_RectTransform.get(), 500, 0.5f);
        // Scrolls the row to the light the car has now and highlights it. Light 0 gets the
        // highlight but no glow, since it stands for lights off.
        if (engine::Button* b = At(light_Button, a)) SnapToLight(*engine::GetRectTransform(b->gameObject()));
        LightThumbnail(a, true);
        if (a != 0) LightGlow(a, true);
        MoveY(wheelButtonPanel.get(), -700, 0.5f);
        MoveY(upgradeButtonPanel.get(), -700, 0.5f);
        MoveX(carInformationPanel.get(), 800, 0.5f);
        GarageCustomizationPanelDeselect();
        TintButton(lightIconUpgradePanel_Image.get(), lightTextUpgradePanel_Text.get(), true);
        CheckLastSelectedWheelAndPaintIndex();
    }
    isNamePlateCLicked = false;
    PaintRimStanceBlockFor_NewCars();
}

// Common last step of a thumbnail press, an arrow step and lights off. It stores the light for the
// shown car, recolours the car and then saves the selection, which the caller has already set to
// the same id.
void Garage::ApplyLight(int light) {
    GameManager& gm = *GameManager::instance;
    gm.SetLightAppliedColor(selectedCarIndex, light);
    gm.selectedLightIndex = light;
    if (carSettings) carSettings->SetCarLightColor();
    SetLastLightSelectedIndex();
}

void Garage::LightButtonClicked(engine::Button& btn) {
    GameManager& gm = *GameManager::instance;
    const int i = IndexInName(btn.gameObject().name(), 6);
    if (i < 0 || i > kLastLight) return;
    LightThumbnail(AppliedLightOfShownCar(), false);
    if (paintTransition) paintTransition->Play();
    // The old selection is kept here because the steps below replace it. With light 3 applied and
    // 5 pressed, 3 becomes the last selected light, its thumbnail shrinks and its glow stops, and
    // after that 5 is selected, applied and lit.
    lastSelectedLightIndex = selectedLightIndex;
    ScaleDownLightThumbnailAnimation();
    LightGlowOffAction();
    selectedLightIndex = i;
    gm.selectedLightIndex = i;
    btn.SetInteractable(false);
    ApplyLight(i);
    LightGlowFunction();
    if (engine::Button* b = At(light_Button, gm.selectedLightIndex)) SnapToLight(*engine::GetRectTransform(b->gameObject()));
    lightOffButtonInteract = 0;
    ScaleDownLightOffThummbnailAnimation();
    Show(lightOff_GO.get(), i != 0);
    // Reads the light back from the stored array instead of reusing the pressed index, so the
    // highlighted thumbnail matches what the car has.
    selectedLightIndex = AppliedLightOfShownCar();
    LightThumbnail(selectedLightIndex, true);
}

void Garage::LightsOff() {
    if (carPositionHolder)
        if (engine::Transform* glow = carPositionHolder->Find("Car" + std::to_string(selectedCarIndex) + "/BottomLight"))
            lightOff_GO = &glow->gameObject();
    // The applied light is loaded first so that its thumbnail and glow can be put to rest. The
    // selection must go to 0 after LightGlowOffAction, which sets it to the applied light, and
    // before ApplyLight, which saves it.
    selectedLightIndex = AppliedLightOfShownCar();
    LightThumbnail(selectedLightIndex, false);
    LightGlowOffAction();
    selectedLightIndex = 0;
    ApplyLight(0);
    Show(lightOff_GO.get(), false);
    if (carSettings) Show(carSettings->carShadow_GO.get(), true);
    if (lightoff_Button) {
        if (engine::RectTransform* ring = Inner(lightoff_Button.get(), 1))
            engine::Tweens::Scale(*ring, engine::Vector3{1.3f, 1.3f, 1.3f}, 0.6f);
        // Highlighted like a chosen light: it takes no press until another light is chosen.
        lightoff_Button->SetInteractable(false);
    }
}

// Moves the selection one light along for the arrow buttons, which test the current selection
// before calling. The selection is changed before ScaleLightThumbnailAnimation and ApplyLight
// because both read it. A light without a button is still applied; just its animation and
// scrolling are skipped.
void Garage::StepLight(int to) {
    lastSelectedLightIndex = selectedLightIndex;
    LightThumbnail(lastSelectedLightIndex, false);
    selectedLightIndex = to;
    ScaleLightThumbnailAnimation();
    if (engine::Button* b = At(light_Button, to)) {
        if (engine::RectTransform* swatch = Inner(b, 2)) engine::Tweens::PunchScale(*swatch, {0, 9, 0}, 0.6f, 1, 1);
        CheckLightStatus();
        SnapToLight(*engine::GetRectTransform(b->gameObject()));
    }
    ApplyLight(to);
}

void Garage::CheckLightPanelClickForLeftArrow() {
    if (lightButtonclick != 1) return;
    SelectionLeftandRightArrow();
    // The selection is tested again after the step, so the arrow disappears as soon as the first
    // entry is reached: from light 1 the step goes to 0 and the left arrow is hidden at once.
    if (selectedLightIndex > 0) StepLight(AppliedLightOfShownCar() - 1);
    if (selectedLightIndex <= 0) Show(leftArrow_Button_GO.get(), false);
    else EnableTheLeftAndRightArrows();
}

void Garage::CheckLightPanelClickForRightArrow() {
    if (lightButtonclick != 1) return;
    Show(rightArrow_Button_GO.get(), selectedLightIndex <= kLastLight - 1);
    // A step is taken up to light 10, which leads to 11. At 11 the test fails and the light stays.
    if (selectedLightIndex <= kLastLight - 1) StepLight(AppliedLightOfShownCar() + 1);
    SelectionLeftandRightArrow();
}

// ---- stance ----

void Garage::StanceButtonAction() {
    GameManager& gm = *GameManager::instance;
    const int car = std::clamp(gm.userLastSelectedCar, 0, kCarCount - 1);
    CommonLeftPanelCallBacks();
    CarUpgradeLevelReset();
    Pulse(stanceWobble_Transform.get(), stanceWobble_Image.get(), 3);
    CheckAndChangeGarageBGColor();
    MoveX(wheelBuyPanel.get(), 600, 0.3f);
    MoveX(paintBuyPanel.get(), 600, 0.3f);
    if (engine::Button* b = At(light_Button, AppliedLightOfShownCar())) b->SetInteractable(true);
    // Same toggle scheme as the light button: a flag of 1 means the slider is showing, so this
    // press slides it out and restores the car list and information panel.
    if (stanceButtonInteracted == 1) {
        if (carSettings && gm.carStanceSliderValue[size_t(car)] == 0) carSettings->StanceDefaultPosition();
        gm.popUp = false;
        MoveX(stanceSlider_Parent_RectTransform.get(), 500, 0.3f);
        MoveY(lightSelection_Transform.get(), -500, 0.5f);
        MoveY(carSelectionPanel.get(), 0, 0.5f);
        MoveY(paintButtonPanel.get(), -500, 0.5f);
        MoveY(wheelButtonPanel.get(), -500, 0.5f);
        MoveX(carInformationPanel.get(), 0, 0.5f);
        userLastSelectedCustomizationType = CustomizationType::None;
        MoveX(paintBuyPanel.get(), 600, 0.3f);
        MoveX(wheelBuyPanel.get(), 600, 0.3f);
        backClickCount = int(GarageBackStep::CustomisationPanel);
        stanceButtonInteracted = 0;
        ChangeLeftPanelStanceColor();
        EnableTheLeftAndRightArrows();
    } else {
        gm.fromStance = true;
        userLastSelectedCustomizationType = CustomizationType::Stance;
        const float v = gm.carStanceSliderValue[size_t(car)];
        // Puts the car's stored stance into the slider without raising its change event, so
        // opening the panel does not count as the player moving it. The label is therefore filled
        // in separately below.
        if (stance_Slider) stance_Slider->SetValueWithoutNotify(v);
        if (stanceSlider_Text) stanceSlider_Text->text = CarSettings::StanceLabel(v);
        EnableTheLeftAndRightArrows();
        CameraHolderReset();
        // The arrows are enabled just above and then hidden, since the stance panel is worked by
        // its slider and has nothing to step through.
        Show(leftArrow_Button_GO.get(), false);
        Show(rightArrow_Button_GO.get(), false);
        stanceButtonInteracted = 1;
        lightButtonclick = paintClick = wheelClick = upgradeClick = numberPlateClick = 0;
        backClickCount = int(GarageBackStep::CustomisationPanel);
        if (carSettings) carSettings->StanceTyreFrontFacing();
        MoveY(lightSelection_Transform.get(), -500, 0.5f);
        MoveY(carSelectionPanel.get(), -500, 0.5f);
        MoveY(paintButtonPanel.get(), -500, 0.5f);
        MoveY(wheelButtonPanel.get(), -500, 0.5f);
        MoveY(upgradeButtonPanel.get(), -700, 0.5f);
        MoveX(stanceSlider_Parent_RectTransform.get(), 0, 0.3f);
        MoveX(carInformationPanel.get(), 800, 0.5f);
        const int a = AppliedLightOfShownCar();
        if (engine::Button* b = At(light_Button, a)) SnapToLight(*engine::GetRectTransform(b->gameObject()));
        LightThumbnail(a, true);
        if (a != 0) LightGlow(a, true);
        GarageCustomizationPanelDeselect();
        TintButton(stanceButton_Image.get(), stanceButton_Text.get(), true);
        CheckLastSelectedWheelAndPaintIndex();
    }
    PaintRimStanceBlockFor_NewCars();
}

void Garage::StanceButtonSliderDrag() {
    GameManager& gm = *GameManager::instance;
    // Dragging and clicking are kept as two separate flags, and a drag clears the click flag.
    // StanceButtonSliderReleased accepts either one as a sign that the slider was in use.
    gm.stanceSliderDrag = true;
    gm.popUp = true;
    if (stanceSliderPercentage_Text) engine::Tweens::Scale(*stanceSliderPercentage_Text, engine::Vector3{1.5f, 1.5f, 0}, 0.5f);
    gm.stanceSliderClick = false;
}

void Garage::StanceButtonClick() {
    GameManager& gm = *GameManager::instance;
    gm.stanceSliderClick = true;
    if (stanceSliderPercentage_Text) engine::Tweens::Scale(*stanceSliderPercentage_Text, engine::Vector3{1.5f, 1.5f, 0}, 0.5f);
    gm.testingUpdateOnce = true;
}

void Garage::StanceButtonSliderReleased() {
    GameManager& gm = *GameManager::instance;
    // A release without a preceding drag or click is ignored, so it cannot save a value. Otherwise
    // the percentage text shrinks back and the slider value is stored.
    if (!gm.stanceSliderDrag && !gm.stanceSliderClick) return;
    gm.stanceSliderDrag = false;
    gm.popUp = false;
    if (stanceSliderPercentage_Text) engine::Tweens::Scale(*stanceSliderPercentage_Text, engine::Vector3{1, 1, 0}, 0.5f);
    StanceSliderValuePlayerPreferenceSet();
}

void Garage::StanceSliderValuePlayerPreferenceSet() {
    GameManager& gm = *GameManager::instance;
    if (!stance_Slider || gm.userLastSelectedCar < 0 || gm.userLastSelectedCar >= kCarCount) return;
    // The value is clamped before it reaches both the in-memory array and the saved preferences,
    // so the two hold the same number. Without a slider or with a car index out of range, nothing
    // is written.
    const float v = std::clamp(stance_Slider->value(), 0.0f, kStanceMax);
    gm.carStanceSliderValue[size_t(gm.userLastSelectedCar)] = v;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedCarStanceSliderValue(gm.userLastSelectedCar, v);
}

// ---- name plate ----

void Garage::CarNumberPlateAction() {
    GameManager& gm = *GameManager::instance;
    if (numberBoardClickable_Image) {
        numberBoardClickable_Image->color.a = 1;
        engine::Tweens::Fade(*numberBoardClickable_Image, 0, 1);
    }
    if (numberBoardClickable_Transform) {
        engine::Ref<engine::RectTransform> r = numberBoardClickable_Transform;
        engine::Tweens::Scale(*numberBoardClickable_Transform, 2, 1).OnComplete([r] {
            if (r) r->SetLocalScale({1, 1, 1});
        });
    }
    PaintRimLastSelectedResetTransform();
    if (engine::Button* b = At(light_Button, AppliedLightOfShownCar())) b->SetInteractable(true);
    if (carSettings && gm.carStanceSliderValue[size_t(std::clamp(gm.userLastSelectedCar, 0, kCarCount - 1))] == 0)
        carSettings->StanceDefaultPosition();
    if (carSettings) carSettings->SetCarInitialLightColor();
    LightGlowOffAction();
    CheckAndChangeGarageBGColor();
    CarUpgradeLevelReset();
    // A flag of 1 means the plate editor is open, and this press closes it. The name is saved
    // here, once, while typing has been passing each change to the game manager through
    // InputFieldNumberPlateOnValueChanged.
    if (numberPlateClick == 1) {
        SnapToFunction();
        isNamePlateCLicked = false;
        if (PlayerPrefsHandler::instance)
            PlayerPrefsHandler::instance->SetCarNameBoard(gm.namePlate[size_t(selectedCarIndex)], selectedCarIndex);
        numberPlateClick = 0;
        --backClickCount;
        MoveX(carInformationPanel.get(), 0, 0.5f);
        MoveY(carSelectionPanel.get(), 0, 0.5f);
        userLastSelectedCustomizationType = CustomizationType::None;
        MoveY(lightSelection_Transform.get(), -500, 0.2f);
        MoveX(stanceSlider_Parent_RectTransform.get(), 500, 0.5f);
        if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0.5f, 0.3f);
        if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0.5f, 0.3f);
        ChangeLeftPanelNameBoardColor();
        EnableTheLeftAndRightArrows();
        CameraHolderReset();
        if (userNameInputField) userNameInputField->gameObject().SetActive(false);
        Show(enterNamePanel.get(), false);
        if (downArrow) engine::Tweens::Kill(downArrow.get());
        for (auto* b : {paint_Button.get(), wheel_Button.get(), upgrade_Button.get()})
            if (b) b->gameObject().SetActive(true);
        if (backButton) backButton->SetInteractable(true);
        if (carRotationScript) carRotationScript->SetEnabled(true);
        // Checked on closing, when editing is over, so a half-typed name does not grant the
        // achievement.
        NumberBoardAchievementCompleted();
    } else {
        gm.popUp = false;
        userLastSelectedCustomizationType = CustomizationType::NamePlate;
        paintClick = wheelClick = upgradeClick = 0;
        numberPlateClick = 1;
        isNamePlateCLicked = true;
        backClickCount = int(GarageBackStep::CustomisationPanel);
        lightButtonclick = stanceButtonInteracted = 0;
        MoveY(paintButtonPanel.get(), -500, 0.5f);
        MoveY(wheelButtonPanel.get(), -500, 0.5f);
        MoveY(upgradeButtonPanel.get(), -700, 0.5f);
        MoveX(carInformationPanel.get(), 800, 0.5f);
        MoveY(carSelectionPanel.get(), -500, 0.5f);
        if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0, 0.3f);
        if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0, 0.3f);
        MoveY(lightSelection_Transform.get(), -500, 0.2f);
        MoveX(stanceSlider_Parent_RectTransform.get(), 500, 0.5f);
        if (editCarNamePlate) engine::Tweens::PunchScale(editCarNamePlate->transform(), {0.3f, 0.3f, 0.3f}, 0.3f, 1, 0.5f);
        MoveX(carBuyPanel.get(), 600, 0.3f);
        MoveX(paintBuyPanel.get(), 600, 0.3f);
        MoveX(wheelBuyPanel.get(), 600, 0.3f);
        GarageCustomizationPanelDeselect();
        TintButton(nameBoardIcon_Image.get(), nameboardIcon_Text.get(), true);
        Show(leftArrow_Button_GO.get(), false);
        Show(rightArrow_Button_GO.get(), false);
        // The plate is on the car's back: the pivot turns the camera behind it.
        if (cameraHolder) engine::Tweens::Rotate(*cameraHolder, {0, -140, 0}, 1);
        if (cameraMainTransform) engine::Tweens::MoveLocal(*cameraMainTransform, {0, 0, -8}, 2);
        if (userNameInputField) {
            userNameInputField->gameObject().SetActive(true);
            // The stored name is filled in without a change event, so opening the editor does not
            // run the handler that rewrites the plate.
            userNameInputField->SetTextWithoutNotify(gm.namePlate[size_t(selectedCarIndex)]);
            userNameInputField->ActivateInputField();
        }
        Show(enterNamePanel.get(), true);
        // This loop has no end of its own; the closing branch kills it.
        if (downArrow) engine::Tweens::MoveAnchoredX(*downArrow, 40, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (leftUIselection) leftUIselection->Play();
    PaintRimStanceBlockFor_NewCars();
}

void Garage::InputFieldNumberPlateOnValueChanged() {
    GameManager& gm = *GameManager::instance;
    if (!userNameInputField) return;
    const std::string typed = userNameInputField->text();
    // An empty field still gives the car a plate text, and typed letters are raised to capitals:
    // "ab1" becomes "AB1". The result goes to the car's plate, to boardName and to the game
    // manager, while the field itself keeps what was typed.
    const std::string plate = Upper(typed.empty() ? std::string(kEmptyPlate) : typed);
    if (carSettings && carSettings->carNamePlate) carSettings->carNamePlate->text = plate;
    boardName = plate;
    gm.CarNameBoard(selectedCarIndex, plate);
}

void Garage::NumberBoardAchievementCompleted() {
    const GameManager& gm = *GameManager::instance;
    // The lock test keeps an achievement that was already granted from being requested again, and
    // a plate still equal to the default text does not count.
    if (gm.achievementLockStatusArray[kPlateAchievement] == 0 && gm.namePlate[size_t(selectedCarIndex)] != kDefaultPlate)
        UnlockAchievement(kPlateAchievement);
}

// ---- garage background ----

void Garage::GarageColorSettings() {
    // Looks the two renderers up once for the tint methods below. Those skip a missing renderer,
    // so until this has run they change nothing in the garage.
    garageSetRenderer = garageSet ? garageSet->GetComponent<engine::Renderer>() : nullptr;
    garageGlassShaderRenderer = garageGlassShader ? garageGlassShader->GetComponent<engine::Renderer>() : nullptr;
}

void Garage::TintGarageSet(engine::Color set, engine::Color glass, float seconds) {
    // Handles the set and the glass independently, so one without a renderer or material does not
    // stop the other. A time of 0 or less applies the colour at once instead of fading.
    for (auto [renderer, color] : {std::pair{garageSetRenderer.get(), set}, std::pair{garageGlassShaderRenderer.get(), glass}}) {
        if (!renderer || !renderer->material()) continue;
        if (seconds > 0) engine::Tweens::ColorTo(renderer->material(), "_Color", color, seconds);
        else renderer->material()->SetColor(color);
    }
}

void Garage::GarageStartBGColor(bool withGlass) {
    const GameManager& gm = *GameManager::instance;
    // Brings the garage to the saved background state: 0 is plain grey and 1 follows the car's
    // applied paint. Any other value changes nothing. Passing false for withGlass leaves the glass
    // colour alone.
    if (gm.garageBGcolor == 0) {
        if (garageSetRenderer && garageSetRenderer->material())
            engine::Tweens::ColorTo(garageSetRenderer->material(), "_Color", PlainGrey(), kTintSeconds);
        if (withGlass && garageGlassShaderRenderer && garageGlassShaderRenderer->material())
            garageGlassShaderRenderer->material()->SetColor(kPlainGlass);
    } else if (gm.garageBGcolor == 1) {
        colorId = std::clamp(gm.appliedColorId[size_t(std::clamp(gm.userLastSelectedCar, 0, kCarCount - 1))], 0,
                             kPaintCount - 1);
        if (garageSetRenderer && garageSetRenderer->material()) garageSetRenderer->material()->SetColor(TintOf(colorId));
        if (withGlass && garageGlassShaderRenderer && garageGlassShaderRenderer->material())
            garageGlassShaderRenderer->material()->SetColor(colorId == kPlainPaint ? kGreyGlass
                                                                                   : gm.garageGlassShader[size_t(colorId)]);
    }
}

// Flips the background setting between plain and paint-coloured, moving the toggle handle to -35
// or 35 to match. The garage itself is recoloured just when its scene is current, but the new
// state is kept and saved in other scenes too. A state other than 0 or 1 returns before saving.
void Garage::GarageBGcolor() {
    GameManager& gm = *GameManager::instance;
    if (uiButtonSlide) uiButtonSlide->Play();
    const bool garage = gm.currentScene == SceneName::Garage;
    if (gm.garageBGcolor == 1) {
        if (garageHandler_Transform) engine::Tweens::MoveAnchoredX(*garageHandler_Transform, -35, 0.2f).SetUpdate(true);
        for (engine::Image* i : {garageToggle_BG_Image.get(), garageHandler_Image.get()})
            if (i) engine::Tweens::ColorTo(*i, engine::Color::White(), 0.2f);
        if (garage) TintGarageSet(PlainGrey(), kPlainGlass, kTintSeconds);
        gm.garageBGcolor = 0;
    } else if (gm.garageBGcolor == 0) {
        if (garageHandler_Transform) engine::Tweens::MoveAnchoredX(*garageHandler_Transform, 35, 0.2f).SetUpdate(true);
        for (engine::Image* i : {garageToggle_BG_Image.get(), garageHandler_Image.get()})
            if (i) engine::Tweens::ColorTo(*i, kToggleOn, 0.2f);
        const int p = std::clamp(gm.appliedColorId[size_t(std::clamp(gm.userLastSelectedCar, 0, kCarCount - 1))], 0,
                                 kPaintCount - 1);
        if (garage) {
            if (p == kPlainPaint) TintGarageSet(PlainGrey(), kPlainGlass, kTintSeconds);
            else TintGarageSet(TintOf(p), gm.colorCode[size_t(p)], kTintSeconds);
        }
        gm.garageBGcolor = 1;
    } else {
        return;
    }
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetGarageColor(gm.garageBGcolor);
}

void Garage::CheckAndChangeGarageBGColor() {
    const GameManager& gm = *GameManager::instance;
    // Uses the paint selected in the panel, whereas GarageBGcolor uses the one applied to the car,
    // so the background can follow a paint that is being looked at.
    const int p = std::clamp(selectedColorIndex, 0, kPaintCount - 1);
    if (gm.garageBGcolor == 0) {
        TintGarageSet(PlainGrey(), kPlainGlass, kTintSeconds);
    } else if (gm.garageBGcolor == 1) {
        const engine::Color paint = gm.colorCode[size_t(p)];
        // Compares colours and not indices, so a paint with the same colour code as the plain one
        // also gets the grey glass.
        TintGarageSet(TintOf(p), SameColor(paint, gm.colorCode[kPlainPaint]) ? kGreyGlass : paint, kTintSeconds);
    }
}

void Garage::GarageStartCheckBGcolorToggle() {
    // Makes the toggle's handle and colours agree with the stored state without changing or saving
    // it.
    const int state = GameManager::instance->garageBGcolor;
    if (state != 0 && state != 1) return;
    if (garageHandler_Transform)
        engine::Tweens::MoveAnchoredX(*garageHandler_Transform, state == 1 ? 35 : -35, 0.2f).SetUpdate(true);
    for (engine::Image* i : {garageToggle_BG_Image.get(), garageHandler_Image.get()})
        if (i) engine::Tweens::ColorTo(*i, state == 1 ? kToggleOn : engine::Color::White(), 0.2f).SetUpdate(true);
}

}  // namespace game
