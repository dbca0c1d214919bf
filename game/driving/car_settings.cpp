/*
 * Sets up one car, either the player's own or another racer's: finds its parts by path, removes
 * those the scene has no use for, builds the wheels and applies paint and underglow. Start drives
 * it all, and Init has to come first because it settles opponent_ and carId, which select paths
 * and index the per-car arrays in GameManager. The own car takes its choices from those arrays,
 * while an opponent's wheel and plate come from fields on the component. SetWheels,
 * SetCarBodyColor and SetCarLightColor apply the saved choices again when called later.
 * GameManager must exist throughout.
 */
#include "game/driving/car_settings.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/render_tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

constexpr float kPaintFadeSeconds = 0.5f;
constexpr int kGlowCar = 12;     // emissive paint, fades in every scene
constexpr int kFirstFixedRimCar = 12;  // cars 12 to 14 always wear their own rim
constexpr int kNoGearSparksCar = 14;

constexpr const char* kUnderglowPlanes[5] = {"BottomLight/Right_Light", "BottomLight/Left_Light",
                                             "BottomLight/Front_Light", "BottomLight/Back_Light",
                                             "BottomLight/Center_Light"};

bool InScene(SceneName scene) { return GameManager::instance->currentScene == scene; }

template <class T>
engine::Ref<T> PartAt(engine::Transform& root, const std::string& path) {
    // A missing child or component yields an empty reference, which is why the code tests most
    // parts before using them.
    engine::Transform* t = root.Find(path);
    return engine::Ref<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}

engine::Ref<engine::SceneObject> ObjectAt(engine::Transform& root, const std::string& path) {
    engine::Transform* t = root.Find(path);
    return engine::Ref<engine::SceneObject>(t ? &t->gameObject() : nullptr);
}

void DestroyObject(engine::SceneObject* o) {
    if (o) engine::SceneObject::Destroy(o);
}

// The number after "Car" in an object name; -1 when there is none in range.
int CarIndexFromName(const std::string& name) {
    // "Car7" and "Car7(Clone)" both give 7, since sscanf stops at the first character that is not
    // a digit. "CarX" fails to parse, and a name of three characters or fewer keeps the initial
    // -1.
    int index = -1;
    if (name.size() > 3 && std::sscanf(name.c_str() + 3, "%d", &index) != 1) return -1;
    return index >= 0 && index < kCarCount ? index : -1;
}

}  // namespace

void CarSettings::Start() {
    Init();
    SetWheels();
    // ApplyPaint reads the player's own saved paint for this carId, which would be the wrong
    // source for another racer's car.
    if (!opponent_) SetCarInitialBodyColor();
    SetCarInitialLightColor();
    // Raised only after parts, wheels, paint and lights are in place, so code that waits for the
    // flag finds them set up.
    GameManager::instance->carIsReady = true;
    if (InScene(SceneName::Garage)) {
        if (engine::SceneObject* o = engine::SceneObject::Find("Canvas/Garage/StanceSlider_Parent/Stance_Slider"))
            stance_Slider = o->GetComponent<engine::Slider>();
        if (engine::SceneObject* o = engine::SceneObject::Find(
                "Canvas/Garage/StanceSlider_Parent/Stance_Slider/Handle Slide Area/Handle/SliderValue_Text"))
            stanceSlider_Value = o->GetComponent<engine::Text>();
    }
    SetDirectionalLightInLandingScene();
    SetMultiplayerLightColor();
    CarMultiplayerNameActive_Start();
}

void CarSettings::Init() {
    GameManager& gm = *GameManager::instance;
    // Read once here and kept in opponent_, so the manager's flag has to be right before this car
    // starts; changing it later does not affect a car already set up.
    opponent_ = gm.enableMultiplayerOpponent;
    if (opponent_) {
        goCarName = gameObject().name();
        // Indices from another racer arrive over the network: out of range falls back to 0.
        if (carId < 0 || carId >= kCarCount) carId = 0;
        if (wheelId < 0 || wheelId >= kWheelCount) wheelId = 0;
        if (colorId < 0 || colorId >= kPaintCount) colorId = 0;
        if (lightId >= kLightCount) lightId = 0;
        // Written as a negated range test so that NaN, for which both comparisons are false, also
        // falls back to 0.
        if (!(multiplayer_StanceValue >= 0 && multiplayer_StanceValue <= 13)) multiplayer_StanceValue = 0;
        if (carId != kGlowCar) tovaNixLogo = ObjectAt(transform(), "Body/Light/Lens/FrontFlare/TOVA Nix Logo");
    } else {
        carId = CarIndexFromName(gameObject().name());
        if (carId < 0) carId = 0;
        // Rebuilt from the number rather than copied, so an object named "Car7(Clone)" still gets
        // the name "Car7". A name without a usable number is treated as car 0.
        goCarName = "Car" + std::to_string(carId);
    }
    // The order matters: the label step needs the key found by FindParts, and the last step
    // destroys objects through the references it filled.
    FindParts();
    SetSpeedLabel();
    DropUnneededParts();
}

// Paths are relative to the car's root. carId must be final by now, because it is part of the
// label and shadow paths: car 3 looks under "CarNamePosition_3" and for "CAR_3_shadow". Parts that
// are not there leave their fields empty.
void CarSettings::FindParts() {
    engine::Transform& root = transform();
    wheelsHolder = root.Find("WheelsHolder");
    backLeftWheelRef = root.Find("WheelsHolder/BackLeftWheelRef");
    backRightWheelRef = root.Find("WheelsHolder/BackRightWheelRef");
    frontLeftWheelRef = root.Find("WheelsHolder/FrontLeftWheelRef");
    frontRightWheelRef = root.Find("WheelsHolder/FrontRightWheelRef");
    carBoxCollider = PartAt<engine::BoxCollider>(root, "Body");
    carBody = ObjectAt(root, "Body");
    gearShiftSound = PartAt<engine::AudioSource>(root, "WheelsHolder");
    if (opponent_) {
        // spark1 and spark2 stay empty for an opponent, and PlaySpark skips empty ones.
        DestroyObject(ObjectAt(root, "VFX/Spark").get());
        DestroyObject(ObjectAt(root, "Particles").get());
    } else {
        spark1 = PartAt<engine::ParticleSystem>(root, "VFX/Spark/Spark1");
        spark2 = PartAt<engine::ParticleSystem>(root, "VFX/Spark/Spark2");
        PlaySpark(false);
    }
    carBodyRenderer = PartAt<engine::Renderer>(root, "Body/CarBody");
    carMatteRenderer = PartAt<engine::Renderer>(root, "Body/Matte");
    carGlassRenderer = PartAt<engine::Renderer>(root, "Body/Glass");
    carHorn = PartAt<engine::AudioSource>(root, "CarHorn");
    if (carHorn) {
        // The authored volume is remembered before the source is switched off, so it is still
        // known if the volume is changed later.
        hornAudioSoundVol = carHorn->volume;
        carHorn->SetEnabled(false);
    }
    const std::string labels = "CarNamePosition_" + std::to_string(carId);
    carNameMesh_GO = ObjectAt(root, labels + "/CarName_Pos");
    carSpeedMesh_GO = ObjectAt(root, labels + "/CarSpeed_Pos");
    gameName_TextMesh_GO = ObjectAt(root, labels + "/Game_Name");
    carNameMesh = PartAt<engine::TextMesh>(root, labels + "/CarName_Pos");
    carSpeedMesh = PartAt<engine::TextMesh>(root, labels + "/CarSpeed_Pos");
    carSpeedMeshKey = PartAt<DynamicLocalizationKey>(root, labels + "/CarSpeed_Pos");
    for (size_t i = 0; i < 5; ++i) carBottomLightRenderers[i] = PartAt<engine::Renderer>(root, kUnderglowPlanes[i]);
    parentofBottomLight_GO = ObjectAt(root, "BottomLight");
    carShadow_GO = ObjectAt(root, "ShadowHolder/CAR_" + std::to_string(carId) + "_shadow");
    userFrontHeadLight = PartAt<engine::Light>(root, "Body/Light/FrontLight");
    if (GameManager::instance->lowEndDevice && userFrontHeadLight) {
        userFrontHeadLight->range = 10;
        userFrontHeadLight->intensity = 30;
    }
    if (carId != kNoGearSparksCar) gearShiftSparkHolder = ObjectAt(root, "Body/GearShiftSparkHolder");
    frontLimit = ObjectAt(root, "FrontLimit");
    if (engine::Transform* plate = root.Find("Body/NamePlate"))
        carNamePlate = plate->gameObject().GetComponentInChildren<engine::TextMesh>(true);
    if (carNamePlate)
        carNamePlate->text = opponent_ ? multiplayer_NamePlate : GameManager::instance->namePlate[size_t(carId)];
    backBrakeReflectionLight =
        PartAt<engine::Light>(root, "Body/Light/Lens/Brake/BrakeTexture/Red_Light_Holder/ReflectionLight");
    frontHeadLight = ObjectAt(root, "Body/Light/FrontLight");
    headLampTorch = ObjectAt(root, "Body/Light/HeadLampTorch");
}

void CarSettings::SetSpeedLabel() {
    GameManager& gm = *GameManager::instance;
    if (!carSpeedMeshKey) return;
    // A percentage of 50 reads as 50 * 4.4 = 220 km/h. The conversion to miles and the choice of
    // label key below test the same flag, so number and unit stay in step.
    float value = gm.speedPercentage[size_t(carId)] * 4.4f;
    if (gm.speedInMiles) value = gm.ChangeKmToMiles(value);
    carSpeedMeshKey->SetStringFixed(value, 1);
    carSpeedMeshKey->SetKeyForText(gm.speedInMiles ? "car_speed_mph" : "car_speed_kph");
}

// Strips the car down to what its scene uses. Collider, gear sound, front limit and sparks survive
// only in a race, the speed and game name labels only on the player's car in the garage. An
// opponent keeps its name label and its horn in every scene.
void CarSettings::DropUnneededParts() {
    const bool race = InScene(SceneName::GameScene);
    if (!InScene(SceneName::Garage) || opponent_) {
        DestroyObject(carSpeedMesh_GO.get());
        DestroyObject(gameName_TextMesh_GO.get());
        if (!opponent_) DestroyObject(carNameMesh_GO.get());
    }
    if (!race) {
        if (carId != kNoGearSparksCar) DestroyObject(gearShiftSparkHolder.get());
        if (spark1) DestroyObject(&spark1->gameObject());
        if (spark2) DestroyObject(&spark2->gameObject());
        if (carBoxCollider) engine::SceneObject::Destroy(carBoxCollider.get());
        if (carHorn && !opponent_) engine::SceneObject::Destroy(carHorn.get());
        if (gearShiftSound) engine::SceneObject::Destroy(gearShiftSound.get());
        DestroyObject(frontLimit.get());
    }
    const bool night = GameManager::instance->nightMode != 0;
    if (!race || !night) {
        // Switched off rather than destroyed: userFrontHeadLight is a component of this same
        // object, and SetCarInitialLightColor may still set its colour in a day race.
        if (frontHeadLight) frontHeadLight->SetActive(false);
        if (backBrakeReflectionLight) DestroyObject(&backBrakeReflectionLight->gameObject());
    }
    if (!race) DestroyObject(headLampTorch.get());
}

// Replaces all four wheels with fresh instances of the chosen rim, so it serves both the first
// build and a later change of rim. Needs the wheel reference points from FindParts, and carId
// within range.
void CarSettings::SetWheels() {
    GameManager& gm = *GameManager::instance;
    for (auto* wheel : {&backLeftWheel, &backRightWheel, &frontLeftWheel, &frontRightWheel}) {
        DestroyObject(wheel->get());
        // Renamed at once so that a rebuilt set in the same frame is the one found by name.
        if (*wheel) (*wheel)->SetName("Wheel_Old");
        wheel->Reset();
    }
    const size_t car = size_t(carId);
    if (!opponent_) {
        // Cars with a fixed rim ignore the saved choice, and the result is written back so the
        // saved value agrees with what is shown: car 13 with a saved 4 gets rim 13 and stores 13.
        wheelId = carId >= kFirstFixedRimCar ? carId : gm.appliedWheelId[car];
        if (wheelId < 0 || wheelId >= kWheelCount) wheelId = 0;
        gm.appliedWheelId[car] = wheelId;
    }
    const engine::Template* rim = engine::Resources::LoadTemplate("CarWheels/WheelType" + std::to_string(wheelId));
    // The old wheels are already gone here, so without a template or holder the car is left with
    // four empty wheel references.
    if (!rim || !wheelsHolder) return;
    const bool race = InScene(SceneName::GameScene);
    const engine::Vector3 e = transform().eulerAngles();
    // Creates one wheel under wheelsHolder at its reference point, or at the holder's own position
    // when that point is missing. The angles are world angles, which is why the callers below
    // build them from the car's own eulerAngles. The name matters as well: the opponent branch at
    // the end finds wheels by it.
    auto make = [&](engine::Ref<engine::Transform>& at, const char* name, engine::Vector3 euler) {
        engine::Transform* point = at ? at.get() : wheelsHolder.get();
        engine::SceneObject* wheel =
            engine::Instantiate(*rim, point->position(), engine::Quaternion::Euler(euler), wheelsHolder.get());
        wheel->SetName(name);
        wheel->transform().SetLocalScale(gm.appliedWheelScale[car]);
        return engine::Ref<engine::SceneObject>(wheel);
    };
    // One rim template serves both sides of the car: the right wheels are turned by 180 degrees
    // about y relative to the left.
    backLeftWheel = make(backLeftWheelRef, "Wheel_Back_L", {e.x + 200, e.y, e.z});
    backRightWheel = make(backRightWheelRef, "Wheel_Back_R", {e.x, e.y + 180, e.z});
    const bool straight = race || opponent_;
    const bool stance = !straight && gm.carStanceSliderValue[car] != 0;
    // Front wheels have three poses. In a race or on an opponent they point straight ahead.
    // Otherwise, with no stance set, they look steered: the left is turned by -20 degrees and the
    // right by 155, which is 25 short of straight. With a stance value both start at the car's own
    // angles, and StanceInLandingsceneGarage is called once all four exist.
    frontLeftWheel = make(frontLeftWheelRef, "Wheel_L", straight || stance ? e : engine::Vector3{e.x, e.y - 20, e.z});
    frontRightWheel = make(frontRightWheelRef, "Wheel_R",
                           straight ? engine::Vector3{e.x + 200, e.y + 180, e.z}
                           : stance ? e
                                    : engine::Vector3{e.x + 200, e.y + 155, e.z});
    if (stance) StanceInLandingsceneGarage();
    // Compares the rim, not the car, with the same number 12. It comes after make so that 1.1
    // replaces the per-car scale on the rear pair.
    if (wheelId == kGlowCar && !race) {
        backLeftWheel->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
        backRightWheel->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
    }
    if (carId == kGlowCar && !race)
        for (auto* wheel : {&backLeftWheel, &backRightWheel, &frontLeftWheel, &frontRightWheel}) {
            // Only the world x angle is replaced; y and z keep what make or the stance step gave
            // them. Placed after both, or they would overwrite the -90.
            engine::Vector3 w = (*wheel)->transform().eulerAngles();
            (*wheel)->transform().SetEulerAngles({-90, w.y, w.z});
        }
    if (opponent_) {
        // Points at the child named after the rim inside each new wheel, for example
        // "WheelsHolder/Wheel_L/WheelType4". The paths go through the names given by make, so this
        // must follow the building of the wheels.
        const std::string spin = "/WheelType" + std::to_string(wheelId);
        frontLeftWheelTransform = transform().Find("WheelsHolder/Wheel_L" + spin);
        frontRightWheelTransform = transform().Find("WheelsHolder/Wheel_R" + spin);
        backLeftWheelTransform = transform().Find("WheelsHolder/Wheel_Back_L" + spin);
        backRightWheelTransform = transform().Find("WheelsHolder/Wheel_Back_R" + spin);
    }
}

// Applies the saved paint of this car, at once when fadeSeconds is 0 and as a tween otherwise. An
// out of range choice becomes paint 0, and colorId is updated even if there is no body renderer to
// colour.
void CarSettings::ApplyPaint(float fadeSeconds) {
    GameManager& gm = *GameManager::instance;
    colorId = gm.appliedColorId[size_t(carId)];
    if (colorId < 0 || colorId >= kPaintCount) colorId = 0;
    if (!carBodyRenderer) return;
    const engine::Color c = gm.colorCode[size_t(colorId)];
    const std::shared_ptr<engine::Material>& material = carBodyRenderer->material();
    if (!material) return;
    if (carId == kGlowCar) {
        // The intensity is an exponent of two: 3 multiplies each channel by 8, so 0.5 becomes 4.
        // Emission is set at once, and only the base colour fades.
        const float k = std::pow(2.0f, gm.knightmareEmissIntensity[size_t(colorId)]);
        material->SetColor("_EmissionColor", engine::Color(c.r * k, c.g * k, c.b * k, c.a * k));
        fadeSeconds = kPaintFadeSeconds;
    }
    if (fadeSeconds > 0)
        engine::Tweens::ColorTo(material, "_Color", c, fadeSeconds);
    else
        material->SetColor(c);
}

// No fade at the start, so a car other than the glow car shows its saved paint immediately instead
// of blending from the material's own colour.
void CarSettings::SetCarInitialBodyColor() { ApplyPaint(0); }
void CarSettings::SetCarBodyColor() { ApplyPaint(kPaintFadeSeconds); }

// Colours the underglow planes and records the choice in lightId. The index is used as it is, so
// callers first check that it lies from 1 to kLightCount - 1.
void CarSettings::ShowUnderglow(int light) {
    const engine::Color c = GameManager::instance->carBottomLightColorCode[size_t(light)];
    lightId = light;
    for (auto& plane : carBottomLightRenderers)
        if (plane && plane->material()) plane->material()->SetColor("_BaseColor", c);
}

// Underglow and ground shadow exclude each other: a light id from 1 up shows the glow, while 0 or
// an out of range id shows the shadow.
void CarSettings::SetCarInitialLightColor() {
    GameManager& gm = *GameManager::instance;
    if (carId < 0 || opponent_) return;
    const bool race = InScene(SceneName::GameScene), landing = InScene(SceneName::LandingScreen);
    if (race && gm.userLastSelectedCar == kGlowCar && userFrontHeadLight) {
        const int p = gm.appliedColorId[kGlowCar];
        // Paint 11 borrows the colour of paint 6 for the headlight; other valid paints use their
        // own, and an out of range paint uses colour 0.
        userFrontHeadLight->color = gm.colorCode[size_t(p == 11 ? 6 : (p >= 0 && p < kPaintCount ? p : 0))];
    }
    const int light = gm.appliedLightId[size_t(carId)];
    if (light >= 1 && light < kLightCount) {
        ShowUnderglow(light);
        // In the garage the shadow is only hidden, because SetCarLightColor can bring it back when
        // the light is turned off. On the landing screen and in a race the unused one of the pair
        // is destroyed.
        if (carShadow_GO && (landing || InScene(SceneName::Garage))) carShadow_GO->SetActive(false);
        if (landing || race) DestroyObject(carShadow_GO.get());
    } else {
        if (parentofBottomLight_GO) parentofBottomLight_GO->SetActive(false);
        if (carShadow_GO) carShadow_GO->SetActive(true);
        if (landing || race) DestroyObject(parentofBottomLight_GO.get());
    }
}

// Applies a changed light choice. In the garage it also swaps glow and shadow; elsewhere a lit
// choice only recolours the planes and returns.
void CarSettings::SetCarLightColor() {
    const int light = GameManager::instance->appliedLightId[size_t(carId)];
    const bool on = light >= 1 && light < kLightCount;
    if (on) ShowUnderglow(light);
    if (on && !InScene(SceneName::Garage)) return;
    if (carShadow_GO) carShadow_GO->SetActive(!on);
    if (parentofBottomLight_GO) parentofBottomLight_GO->SetActive(on);
}

// Sets the scene light to 0.8 on the landing screen, but only for a car with underglow; without it
// the authored intensity stays.
void CarSettings::SetDirectionalLightInLandingScene() {
    if (!InScene(SceneName::LandingScreen) || carId < 0) return;
    const int light = GameManager::instance->appliedLightId[size_t(carId)];
    if (light < 1 || light >= kLightCount) return;
    if (engine::SceneObject* sun = engine::SceneObject::Find("Directional Light"))
        if (auto* l = sun->GetComponent<engine::Light>()) l->intensity = 0.8f;
}

void CarSettings::PlaySpark(bool status) {
    for (auto* spark : {spark1.get(), spark2.get()})
        if (spark) spark->emission.enabled = status;
    // Records the requested state even when the car has no spark systems.
    sparkEnabled = status;
}

// Lets go of references only; no scene object is destroyed here. Each braced list must hold
// pointers of a single type, so a new field of another type needs its own loop or call.
void CarSettings::OnDestroy() {
    for (auto& r : carBottomLightRenderers) r.Reset();
    for (auto* t : {&wheelsHolder, &backLeftWheelRef, &backRightWheelRef, &frontLeftWheelRef, &frontRightWheelRef,
                    &frontLeftWheelTransform, &frontRightWheelTransform, &backLeftWheelTransform,
                    &backRightWheelTransform})
        t->Reset();
    for (auto* o : {&backLeftWheel, &backRightWheel, &frontLeftWheel, &frontRightWheel, &frontHeadLight, &carBody,
                    &parentofBottomLight_GO, &carShadow_GO, &gameName_TextMesh_GO, &carNameMesh_GO, &carSpeedMesh_GO,
                    &gearShiftSparkHolder, &frontLimit, &headLampTorch, &tovaNixLogo})
        o->Reset();
    for (auto* o : {&emojiPlane_GO, &multiplayerOpponentGroup_GO}) o->Reset();
    for (auto* r : {&logoRenderer, &carName_TextMesh_Renderer}) r->Reset();
    multiplayerOpponentName.Reset();
    stance_Slider.Reset();
    stanceSlider_Value.Reset();
    carName_Mat.reset();
    carMaxEffect_Mat.reset();
    previousCarbodyMaterial_Multiplayer.reset();
    previousCarMatteMaterial_Multiplayer.reset();
    previousCarGlassMaterial_Multiplayer.reset();
    carNamePlate.Reset();
    carNameMesh.Reset();
    carSpeedMesh.Reset();
    carSpeedMeshKey.Reset();
    carBodyRenderer.Reset();
    carMatteRenderer.Reset();
    carGlassRenderer.Reset();
    spark1.Reset();
    spark2.Reset();
    carBoxCollider.Reset();
    gearShiftSound.Reset();
    carHorn.Reset();
    backBrakeReflectionLight.Reset();
    userFrontHeadLight.Reset();
}

}  // namespace game
