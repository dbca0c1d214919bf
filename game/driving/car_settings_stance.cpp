// The stance of the player's car: wheel camber and body drop, edited with the garage's slider
// (drag, or a tap that eases toward the tapped value), the front wheels turning straight
// while the slider is open, and the stored stance applied when the car is built.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/driving/car_settings.h"

namespace game {

namespace {

// Drop of the body at full stance, in local units.
constexpr float kMaxBodyDrop = 0.05f;
constexpr float kTapEasePerSecond = 5;
// Seconds from the tap before its value may be saved, even if the easing finishes sooner.
constexpr float kTapSaveAfter = 1.3f;
constexpr float kWheelTurnPerSecond = 30;
// Car 0's body rests this much lower than its template places it.
constexpr float kCar0Rest = 0.0392f;
constexpr int kCar0 = 0, kCar11 = 11;

bool InGarage() { return GameManager::instance->currentScene == SceneName::Garage; }

// Two decimals, ties to even (the current rounding mode).
float Hundredths(float v) { return std::nearbyint(v * 100); }

void SetEuler(engine::SceneObject* wheel, float x, float y, float z) {
    if (wheel) wheel->transform().SetLocalEulerAngles({x, y, z});
}

// A missing wheel reads as all zeros, so StancePose needs no test of its own.
engine::Vector3 EulerOf(engine::SceneObject* wheel) {
    return wheel ? wheel->transform().localEulerAngles() : engine::Vector3{};
}

}  // namespace

// Linear in the value: with a maximum of 13, a stance of 6.5 lowers the body by 0.025.
float CarSettings::StanceBodyDrop(float value) { return value / kStanceMax * kMaxBodyDrop; }

std::string CarSettings::StanceLabel(float value) {
    return std::to_string(int(value / kStanceMax * 100)) + "%";
}

// Writes the stance value as degrees of camber about z on the four wheels. The back left wheel
// takes the opposite sign to the others because of its different base rotation.
void CarSettings::StancePose(float v, bool atLoad) {
    const engine::Vector3 backRight = EulerOf(backRightWheel.get());
    // Read before anything is written and put back on the same wheel, so a front left wheel turned
    // for editing keeps its yaw. At load the back left wheel takes this yaw too; during editing it
    // gets 0.
    const engine::Vector3 frontLeft = EulerOf(frontLeftWheel.get());
    SetEuler(frontRightWheel.get(), 0, 180, -v);
    SetEuler(backRightWheel.get(), backRight.x, 180, -v);
    SetEuler(frontLeftWheel.get(), 0, frontLeft.y, -v);
    SetEuler(backLeftWheel.get(), 200, atLoad ? frontLeft.y : 0, v);
}

// The body's z is the template's own (its wheels stand around it), so only x and y move.
void CarSettings::EditingBodyPosition(float drop) {
    if (!carBody) return;
    engine::Transform& body = carBody->transform();
    const engine::Vector3 p = body.localPosition();
    // Car 0's rest offset is added to the drop: a drop of 0.025 puts its y at -(0.025 + 0.0392) =
    // -0.0642.
    if (carId == kCar0) body.SetLocalPosition({p.x, -(drop + kCar0Rest), p.z});
    else if (carId == kCar11) body.SetLocalPosition({0, -drop, p.z});
    else body.SetLocalPosition({p.x, -drop, p.z});
}

void CarSettings::StanceInLandingsceneGarage() {
    GameManager& gm = *GameManager::instance;
    const float v = gm.carStanceSliderValue[size_t(carId)];
    // A stance of 0 leaves the template's pose alone. The array is read before the opponent test,
    // so carId must be valid for an opponent too.
    if (v == 0 || opponent_) return;
    carBody = transform().Find("Body") ? &transform().Find("Body")->gameObject() : nullptr;
    StancePose(v, true);
    float drop = StanceBodyDrop(v);
    // The larger drop wins, so a small stance cannot lift this body above its default height. With
    // a default of 0.04, a drop of 0.02 becomes 0.04.
    if (carId == kCar0) drop = std::max(drop, gm.carBodyDefaultValue[kCar0]);
    if (carBody) {
        const engine::Vector3 p = carBody->transform().localPosition();
        carBody->transform().SetLocalPosition({0, -drop, p.z});
    }
    carBodyHeightPosition = drop;
}

// Only arms the turn and unlocks the slider; the wheels move in later Update calls.
void CarSettings::StanceTyreFrontFacing() {
    tyreCanRotate = true;
    if (engine::Transform* body = transform().Find("Body")) carBody = &body->gameObject();
    if (stance_Slider) stance_Slider->SetInteractable(true);
}

// Ends editing: locks the slider, arms the turn back and cancels a tap that is still easing.
void CarSettings::StanceDefaultPosition() {
    if (!carBody)
        if (engine::Transform* body = transform().Find("Body")) carBody = &body->gameObject();
    if (stance_Slider) stance_Slider->SetInteractable(false);
    tyreDefaultPositionAnim = true;
    GameManager::instance->stanceSliderClick = false;
}

// Turned about the wheel holder's vertical axis, so the yaw read back moves by exactly that.
void CarSettings::TurnFrontWheels(float degrees) {
    const engine::Quaternion turn = engine::Quaternion::Euler({0, degrees, 0});
    // The turn stands on the left of the product; on the right it would act about the wheel's own
    // axis, which camber has tilted.
    for (engine::SceneObject* wheel : {frontLeftWheel.get(), frontRightWheel.get()})
        if (wheel) wheel->transform().SetLocalRotation(turn * wheel->transform().localRotation());
}

float CarSettings::FrontRightYaw() const {
    if (!frontRightWheel) return -1;
    // fmod keeps the sign, so -10 has to be lifted to 350 before the yaw windows can be tested.
    float y = std::fmod(frontRightWheel->transform().localEulerAngles().y, 360.0f);
    return y < 0 ? y + 360 : y;
}

void CarSettings::StanceTyreFrontFacingAnim() {
    if (!tyreCanRotate) return;
    const float y = FrontRightYaw();
    // Two windows, since a wheel may stand near 0 or near 180 degrees. From 160 the yaw climbs at
    // 30 degrees a second and stops on the first frame past 180, after about 0.67 seconds.
    if ((y > 300 && y < 359) || (y >= 159 && y <= 180)) {
        TurnFrontWheels(kWheelTurnPerSecond * engine::Time::deltaTime());
        tyreDefaultPositionAnim = false;
    } else {
        tyreCanRotate = false;
    }
}

// Turns the wheels back, for example from 180 until the yaw falls below 160. Update runs it before
// the forward turn, so with both flags set and the yaw inside this window the turn back wins.
void CarSettings::StanceTyreDefaultAnim() {
    if (!tyreDefaultPositionAnim) return;
    GameManager& gm = *GameManager::instance;
    const float y = FrontRightYaw();
    if ((y >= 335 && y <= 360) || (y >= 160 && y <= 181)) {
        // Other cars keep their yaw here but still get the body reset below.
        if (carId == gm.userLastSelectedCar) TurnFrontWheels(-kWheelTurnPerSecond * engine::Time::deltaTime());
        gm.fromStance = false;
        CarBodyDefaultPosition();
        tyreCanRotate = false;
    } else {
        tyreDefaultPositionAnim = false;
    }
}

void CarSettings::CarBodyDefaultPosition() {
    GameManager& gm = *GameManager::instance;
    // A car with a stored stance keeps its lowered body; only a stance of 0 returns to the rest
    // height.
    if (gm.carStanceSliderValue[size_t(carId)] != 0 || !carBody) return;
    carBodyHeightPosition = 0;
    engine::Transform& body = carBody->transform();
    const engine::Vector3 p = body.localPosition();
    if (carId == kCar0) body.SetLocalPosition({p.x, -kCar0Rest, p.z});
    else if (carId == kCar11) body.SetLocalPosition({0, 0, p.z});
    else body.SetLocalPosition({0, 0, p.z});
}

// The pose goes to this component's wheels but the values are stored under the selected car, so
// callers must make sure the two are the same car, as Update does.
void CarSettings::EditStance(float v) {
    GameManager& gm = *GameManager::instance;
    StancePose(v, false);
    const float drop = StanceBodyDrop(v);
    carBodyHeightPosition = drop;
    const int selected = gm.userLastSelectedCar;
    if (selected < 0 || selected >= kCarCount) return;
    // Kept in GameManager's arrays only; nothing is written to the player's preferences at this
    // point.
    gm.carStanceSliderValue[size_t(selected)] = v;
    gm.stanceValue[size_t(selected)] = v;
    gm.carBodyHeightPosition[size_t(selected)] = drop;
    if (stanceSlider_Value) stanceSlider_Value->text = StanceLabel(v);
    if (carId == selected) EditingBodyPosition(drop);
}

void CarSettings::CarStanceSliderOnDrag() {
    if (!GameManager::instance->stanceSliderDrag || !stance_Slider) return;
    const float s = stance_Slider->value();
    // A value above the maximum is ignored and not clamped, so the last accepted stance stays.
    if (s <= kStanceMax) EditStance(s);
}

// Eases the stored stance toward a tapped slider value over several frames, then saves it once. It
// runs while stanceSliderClick is set, and the timer restarts when that flag is down.
void CarSettings::CarStanceSliderOnClick() {
    GameManager& gm = *GameManager::instance;
    if (!gm.stanceSliderClick) {
        stanceSliderTimer = 0;
        return;
    }
    const int selected = gm.userLastSelectedCar;
    if (!stance_Slider || selected < 0 || selected >= kCarCount) return;
    const float s = stance_Slider->value();
    if (s > kStanceMax) return;
    stanceSliderTimer += engine::Time::deltaTime();
    // Reloaded from the store on each frame, so every step continues from what EditStance wrote on
    // the last one.
    currentSliderPos = gm.carStanceSliderValue[size_t(selected)];
    // Compared in hundredths because the easing only approaches its target: 5.998 and 6 both give
    // 600 and count as arrived.
    if (Hundredths(currentSliderPos) != Hundredths(s)) {
        expectedSliderValue = s;
        // Moves by a share of the remaining gap. From 0 to 10 with 0.02 second frames the share is
        // 0.1, giving 1, then 1.9.
        currentSliderPos += (s - currentSliderPos) * engine::Time::deltaTime() * kTapEasePerSecond;
        // A frame longer than 0.2 seconds makes the share exceed 1 and can overshoot, so the value
        // is cut to the maximum and the tap ends.
        if (currentSliderPos > kStanceMax) {
            currentSliderPos = kStanceMax;
            gm.stanceSliderClick = false;
            sliderCheckOnce = true;
        }
        EditStance(currentSliderPos);
    } else if (stanceSliderTimer >= kTapSaveAfter) {
        if (gm.testingUpdateOnce) {
            // Stores the exact slider value, removing the small gap that the easing left.
            gm.carStanceSliderValue[size_t(selected)] = s;
            if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedCarStanceSliderValue(carId, s);
            gm.testingUpdateOnce = false;
        }
        gm.stanceSliderClick = false;
        sliderCheckOnce = true;
    }
}

void CarSettings::Update() {
    const bool garage = InGarage();
    GameManager& gm = *GameManager::instance;
    // The stance belongs to the player's shown car: an opponent in the room, or a car leaving
    // the carousel, neither edits nor stores it.
    if (garage && !opponent_) {
        // Both turns run for cars that are not selected as well; the slider steps below are
        // limited to the selected one.
        StanceTyreDefaultAnim();
        StanceTyreFrontFacingAnim();
        if (carId == gm.userLastSelectedCar) {
            CarStanceSliderOnDrag();
            CarStanceSliderOnClick();
        }
    }
    // Comes after the slider steps, so a tap that finishes in this frame has its label refreshed
    // in the same frame.
    if (sliderCheckOnce && garage) {
        const int selected = gm.userLastSelectedCar;
        if (selected >= 0 && selected < kCarCount) currentSliderPos = gm.carStanceSliderValue[size_t(selected)];
        if (stanceSlider_Value) stanceSlider_Value->text = StanceLabel(currentSliderPos);
        sliderCheckOnce = false;
    }
    // Runs for opponents too and in any scene; the called methods test their own request flags
    // and, where it matters, the scene.
    if (gm.userLastSelectedGameMode == GameModeId::Multiplayer) {
        CarNameMeshAssignToAllCarsInGarage(opponent_multiplayerId);
        SetMultiplayerUserCarColor(colorId);
        EmojiReset();
    }
}

}  // namespace game
