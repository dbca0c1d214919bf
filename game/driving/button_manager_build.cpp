// The on-screen drive controls of the race: hold buttons bound to ButtonManager, the steering
// wheel, the booster of car 14, the horn and the camera button (wired by the pause screen),
// in the right-hand layout.
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/driving/button_manager.h"
#include "game/driving/fixed_joystick.h"
#include "game/driving/keyboard_drive_input.h"
#include "game/driving/steering_display_touch.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

using engine::Vector2;

// A button that is held down. name serves both as the object's name and as the sprite's name under
// UIElements; press and release are ButtonManager methods called through pointers to member.
struct HoldButton {
    const char* name;
    Vector2 position, size;
    void (ButtonManager::*press)();
    void (ButtonManager::*release)();
};

// Positions count from the parent's centre, with negative y below it. In a 1920x1080 layout the
// accelerator reaches x 790 + 105 = 895 of 960 and y -330 - 140 = -470 of -540, just inside the
// lower right corner.
constexpr HoldButton kAccelerator{"Accelerator", {790, -330}, {210, 280}, &ButtonManager::AccelerationButtonPressed,
                                  &ButtonManager::AccelerationButtonReleased};
constexpr HoldButton kBrake{"Brake", {540, -380}, {190, 190}, &ButtonManager::BrakeButtonPressed,
                            &ButtonManager::BrakeButtonReleased};
constexpr HoldButton kHorn{"Horn", {330, -420}, {130, 130}, &ButtonManager::HornButtonPressed,
                           &ButtonManager::HornButtonReleased};
constexpr HoldButton kLeft{"LeftButton", {-790, -380}, {200, 200}, &ButtonManager::LeftButtonPressed,
                           &ButtonManager::LeftButtonReleased};
constexpr HoldButton kRight{"RightButton", {-550, -380}, {200, 200}, &ButtonManager::RightButtonPressed,
                            &ButtonManager::RightButtonReleased};

// White leaves the sprite's own colours alone; the alpha of 0.7 lets the scene behind show
// through.
const engine::Color kControlTint{1, 1, 1, 0.7f};

// A box of `size` reference pixels centred at `position` from the parent's centre.
engine::SceneObject& Box(const char* name, engine::Transform& parent, Vector2 position, Vector2 size) {
    engine::SceneObject& o = engine::CreateUIObject(name, &parent);
    engine::RectTransform& r = *engine::GetRectTransform(o);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return o;
}

engine::SceneObject& Control(const char* name, engine::Transform& parent, Vector2 position, Vector2 size) {
    engine::SceneObject& o = Box(name, parent, position, size);
    engine::Image& image = o.AddComponent<engine::Image>();
    image.color = kControlTint;
    // The sprite is looked up by the control's name, so renaming a control also changes the image
    // it loads: Horn loads UIElements/Horn.
    image.sprite = engine::Resources::Load<engine::Sprite>(std::string("UIElements/") + name);
    return o;
}

// The visible image takes the layout editor's drags; the press is read by a clear image over
// it, so that either can be made to ignore touches.
void Hold(const HoldButton& b, engine::Transform& parent, ButtonManager& manager, bool shown) {
    engine::SceneObject& o = Control(b.name, parent, b.position, b.size);
    // The touch area is a child stretched over the button, so it follows when the button is moved
    // or resized.
    engine::SceneObject& press = engine::CreateUIObject("Button", &o.transform());
    engine::RectTransform& area = *engine::GetRectTransform(press);
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({1, 1});
    area.SetSizeDelta({0, 0});
    press.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    auto& trigger = press.AddComponent<engine::EventTrigger>();
    // The handlers copy this Ref and the method pointer, so they do not refer to b after the
    // function returns, and an event does nothing once the Ref is empty.
    engine::Ref<ButtonManager> target(&manager);
    trigger.onPointerDown.AddListener([target, press = b.press](engine::PointerEventData&) {
        if (target) (target.get()->*press)();
    });
    trigger.onPointerUp.AddListener([target, release = b.release](engine::PointerEventData&) {
        if (target) (target.get()->*release)();
    });
    // A control that the current settings do not use is still built, but left inactive.
    o.SetActive(shown);
}

// Press and release go to one pair of HUD methods and the click to another, so a plain tap reaches
// all three. The HUD is looked up at each event, and without one the touch is ignored.
void Booster(engine::Transform& parent, bool shown) {
    engine::SceneObject& o = Control("Booster", parent, {560, -150}, {150, 150});
    auto& trigger = o.AddComponent<engine::EventTrigger>();
    // Handled by the race HUD, which may come later in the scene.
    trigger.onPointerDown.AddListener([](engine::PointerEventData&) {
        if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->MetalXBoosterDown();
    });
    trigger.onPointerUp.AddListener([](engine::PointerEventData&) {
        if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->MetalXBoosterUp();
    });
    trigger.onPointerClick.AddListener([](engine::PointerEventData&) {
        if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->TeslaBooster();
    });
    o.SetActive(shown);
}

// The emoji stick of multiplayer races: a 256-unit base whose handle picks the taunt.
void EmojiStick(engine::Transform& parent, bool shown) {
    // The outer box carries the joystick and has no image of its own. The base is centred in it
    // and the handle in the base, so the whole stick moves with the outer box.
    engine::SceneObject& stick = Box("Emoji_Taunt", parent, {-780, 60}, {256, 256});
    engine::SceneObject& base = Control("Background", stick.transform(), {0, 0}, {256, 256});
    engine::SceneObject& knob = Control("Handle", base.transform(), {0, 0}, {110, 110});
    auto& joystick = stick.AddComponent<FixedJoystick>();
    joystick.background = engine::GetRectTransform(base);
    joystick.handle = engine::GetRectTransform(knob);
    stick.SetActive(shown);
}

}  // namespace

// GameManager::instance must exist before this is called. Its settings are read once, here, to
// decide which controls start active.
void BuildDriveControls() {
    const GameManager& gm = *GameManager::instance;
    engine::SceneObject& canvas = engine::CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().screenMatchMode = engine::ScreenMatchMode::Expand;
    engine::SceneObject& hud = engine::CreateUIObject("GamePlay_UI", &canvas.transform());
    // The HUD fills the canvas, so control positions count from the screen's centre.
    engine::RectTransform& full = *engine::GetRectTransform(hud);
    full.SetAnchorMin({0, 0});
    full.SetAnchorMax({1, 1});
    full.SetSizeDelta({0, 0});
    // One ButtonManager is given to both the touch buttons and the keyboard input.
    auto& manager = hud.AddComponent<ButtonManager>();
    hud.AddComponent<KeyboardDriveInput>().buttons = &manager;
    engine::Transform& parent = hud.transform();

    const int scheme = gm.mobilePlayUserControl;
    Hold(kAccelerator, parent, manager, gm.autoAcceleration == AccelerationMode::Manual);
    Hold(kBrake, parent, manager, true);
    Hold(kHorn, parent, manager, true);
    Hold(kLeft, parent, manager, scheme == ControlMode::Buttons);
    Hold(kRight, parent, manager, scheme == ControlMode::Buttons);

    // The wheel covers x -810 to -470, the same ground as the left and right buttons. They do not
    // meet, because the scheme has one value at a time; tilt shows neither.
    engine::SceneObject& wheel = Control("Steering_Image", parent, {-640, -300}, {340, 340});
    wheel.AddComponent<SteeringDisplayTouch>();
    wheel.SetActive(scheme == ControlMode::SteeringWheel);

    Booster(parent, gm.userLastSelectedCar == 14);
    EmojiStick(parent, gm.userLastSelectedGameMode == GameModeId::Multiplayer);

    Control("Camera_Button", parent, {840, 430}, {120, 120}).AddComponent<engine::Button>();
}

}  // namespace game
