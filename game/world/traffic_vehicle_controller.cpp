/*
 * Drives the visible and audible parts of one traffic vehicle: wheels, lights, flares, siren,
 * level of detail and collider. Start finds the optional child parts by path and puts them in
 * their resting state for day or night. Update then measures the distance ahead of the camera and
 * hands it to the single steps through forwardDistance. What the vehicle is doing comes from
 * TrafficManager, looked up by the number taken from the object's name. Most steps remember their
 * last state and touch the scene just when it changes. Leaving the overtake box is reported to
 * CarController.
 */
#include "game/world/traffic_vehicle_controller.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/device/screen.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

const engine::Color kLitBrake{1, 1, 1, 1};
const engine::Color kUnlitBrake{0.66f, 0.66f, 0.66f, 1};

// The id is looked up on the first call and kept, so painting each frame costs no further lookup
// by name.
int BaseColorId() {
    static const int id = engine::Material::PropertyToID("_BaseColor");
    return id;
}
int IntensityId() {
    static const int id = engine::Material::PropertyToID("_BaseColorRGBIntensity");
    return id;
}

// Vehicle models need not have all the parts, so a missing one is simply passed over here and in
// the two helpers below.
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void ShowRenderer(const engine::Ref<engine::Renderer>& r, bool on) {
    if (r) r->SetEnabled(on);
}

void Paint(const engine::Ref<engine::Renderer>& r, engine::Color c) {
    if (r && r->material()) r->material()->SetColor(BaseColorId(), c);
}

bool InPeriod(float now, float period, float onFor) { return std::fmod(now, period) < onFor; }

}  // namespace

bool TrafficVehicleController::Night() const {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->nightMode == 1;
}

// Later lines override earlier ones: a truck or the top-down camera beats the screen width, and
// night beats the camera. At night a top-down view thus gets 140 for a same-direction vehicle and
// 180 for an oncoming one. The tag and the lane side must be known before the call.
void TrafficVehicleController::RecomputeDistances(int cameraType) {
    cachedCameraType = cameraType;
    const bool topDown = cameraType == TopDown;
    smallRenderPartsDistance = engine::Screen::Get().width() <= 1024 ? 80.0f : 100.0f;
    if (thisVehicleTag == "Truck" || topDown) smallRenderPartsDistance = 130;
    lightsRenderDistance = topDown ? 140.0f : 60.0f;
    if (Night()) lightsRenderDistance = thisVehicleInOppositeLane ? 180.0f : 140.0f;
}

void TrafficVehicleController::Start() {
    GameManager* gm = GameManager::instance.get();
    TrafficManager* traffic = TrafficManager::instance.get();
    thisVehicleName = gameObject().name();
    thisVehicleTag = gameObject().tag();
    collider_ = GetComponent<engine::Collider>();
    // The collider stays off until UpdateCollider finds the vehicle close to the camera.
    if (collider_) collider_->SetEnabled(false);
    // The number, the tag and the lane side come first because the distances, the chase car parts
    // and the lights below all depend on them.
    thisVehicleNumber = TrafficManager::GetTrafficVehicleNumber(thisVehicleName);
    thisVehicleInOppositeLane = traffic && traffic->IsOppositeLaneVehicle(thisVehicleName);
    RecomputeDistances(gm ? gm->cameraType : -1);
    FindWheels();
    if (traffic && traffic->IsChaseCar(thisVehicleNumber)) SetUpChaseCarParts();
    if (tailLights) SetUpLights();
    for (int i = 0; i < extraWheelSets; ++i)
        if (engine::Transform* set = transform().Find("Extra_WheelSet_" + std::to_string(i))) extraWheelSetsArray.push_back(set);
}

void TrafficVehicleController::FindWheels() {
    frontRightWheel = transform().Find("Wheel_Front_R");
    frontLeftWheel = transform().Find("Wheel_Front_L");
    rearRightWheel = transform().Find("Wheel_Rear_R");
    rearLeftWheel = transform().Find("Wheel_Rear_L");
}

// Only the rivals of a boss level keep their underglow, in one random colour.
void TrafficVehicleController::SetUpChaseCarParts() {
    GameManager* gm = GameManager::instance.get();
    if (engine::Transform* plate = transform().Find("NamePlate")) namePlateGO = &plate->gameObject();
    engine::Transform* glow = transform().Find("ChaseCarBottomLight");
    if (!glow || !gm) return;
    // Rivals hold the lowest vehicle numbers, so with 3 opponents these are 0, 1 and 2.
    const bool bossRival = gm->userLastSelectedGameMode == CareerRace &&
                           thisVehicleNumber < gm->careerRaceModeNumberOfOpponents && gm->careerBossLevel;
    if (!bossRival) {
        engine::SceneObject::Destroy(&glow->gameObject());
        return;
    }
    const engine::Color colour = gm->carBottomLightColorCode[size_t(engine::Random::Range(0, 12))];
    for (const char* side : {"Right_Light", "Left_Light", "Front_Light", "Back_Light"})
        if (engine::Transform* light = glow->Find(side))
            if (auto* r = light->gameObject().GetComponent<engine::Renderer>()) Paint(r, colour);
}

void TrafficVehicleController::SetUpLights() {
    GameManager* gm = GameManager::instance.get();
    const bool night = Night();
    auto object = [&](const char* path) -> engine::SceneObject* {
        engine::Transform* t = transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    auto renderer = [&](const char* path) -> engine::Renderer* {
        engine::SceneObject* o = object(path);
        return o ? o->GetComponent<engine::Renderer>() : nullptr;
    };
    leftIndicator = renderer("Body/Lights/LightMaterials/Left_Indicator");
    rightIndicator = renderer("Body/Lights/LightMaterials/Right_Indicator");
    leftIndicatorReflection = object("Lights/Left_Indicator_Reflection");
    rightIndicatorReflection = object("Lights/Right_Indicator_Reflection");
    // Without this flag both brake renderers stay null, and UpdateBrakeLights works with the
    // flares and the floor reflection alone.
    if (hasBrakeLightMaterial) {
        leftBrakeLight = renderer("Body/Lights/LightMaterials/Left_Brake_Light");
        rightBrakeLight = renderer("Body/Lights/LightMaterials/Right_Brake_Light");
    }
    brakeFloorReflection = object("Lights/BrakeFloorReflection");
    headLightEffects = object("Lights/HeadLightEffects");
    headLampTorch = object("Body/Lights/HeadLightEffects");
    outerLightsGO = object("Lights");
    innerLightsGO = object("Body/Lights");
    shadowHolderGO = object("ShadowHolder");
    if (shadowHolderGO) {
        engine::Transform& shadow = shadowHolderGO->transform();
        engine::Vector3 scale = shadow.localScale(), p = shadow.localPosition();
        // The shadow is widened by 0.5 and moved by 0.5, towards negative x in the morning and
        // positive x otherwise. Both are added to the current values, so running this twice on one
        // vehicle would shift it twice.
        shadow.SetLocalScale({scale.x + 0.5f, scale.y, scale.z});
        shadow.SetLocalPosition({p.x + (gm && gm->morningTime ? -0.5f : 0.5f), p.y, p.z});
    }
    // By day the headlight parts are destroyed, not hidden, so a later change to night could not
    // bring them back for this vehicle.
    if (!night) {
        if (headLightEffects) engine::SceneObject::Destroy(headLightEffects.get());
        if (headLampTorch) engine::SceneObject::Destroy(headLampTorch.get());
    }
    SetUpFlares(night);
}

// Runs as the last part of SetUpLights, and so just for vehicles with tailLights; for the others
// the siren and flare parts stay unset.
void TrafficVehicleController::SetUpFlares(bool night) {
    GameManager* gm = GameManager::instance.get();
    auto object = [&](const char* path) -> engine::SceneObject* {
        engine::Transform* t = transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    if (engine::SceneObject* brakes = object("Body/Lights/Flares/BrakeFlares")) {
        brakeHolder = brakes;
        for (auto* r : brakes->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->material()) brakeFlares.push_back(r->material());
    }
    frontHeadHolder = object("Body/Lights/Flares/FrontFlares");
    indicatorHolder = object("Body/Lights/Flares/IndicatorFlares");
    leftIndicatorObject = object("Body/Lights/Flares/IndicatorFlares/LeftIndicator");
    rightIndicatorObject = object("Body/Lights/Flares/IndicatorFlares/RightIndicator");
    auto flareOf = [](const Ref<engine::SceneObject>& o) -> MaterialPtr {
        auto* r = o ? o->GetComponent<engine::Renderer>() : nullptr;
        return r ? r->material() : nullptr;
    };
    leftIndicatorFlare = flareOf(leftIndicatorObject);
    rightIndicatorFlare = flareOf(rightIndicatorObject);

    // The front flares are meant for two-way roads, where they begin hidden; UpdateHeadlightFlash
    // and UpdateLensFlares show them later.
    if (frontHeadHolder) {
        if (!gm || gm->oneWay) engine::SceneObject::Destroy(frontHeadHolder.get());
        else frontHeadHolder->SetActive(false);
    }
    // An oncoming vehicle shows the player its front, so its rear flares are switched off.
    if (thisVehicleInOppositeLane) {
        Show(brakeHolder, false);
        Show(indicatorHolder, false);
    }
    if (hasSierene) {
        if (engine::SceneObject* sirens = object("Body/Lights/Flares/SiereneFlares")) {
            siereneHolder = sirens;
            auto child = [&](const char* name) -> engine::SceneObject* {
                engine::Transform* t = sirens->transform().Find(name);
                return t ? &t->gameObject() : nullptr;
            };
            siereneRed = child("Sierene_Red");
            siereneWhite = child("Sierene_White");
            siereneBlue = child("Sierene_Blue");
        }
        for (auto* light : {&siereneRed, &siereneWhite, &siereneBlue}) Show(*light, false);
        siereneSound = GetComponent<engine::AudioSource>();
        if (siereneSound) siereneSound->Stop();
    }
    // At night the brake flares also serve as tail lights and glow at intensity 3 from the start;
    // by day their holder stays hidden until the vehicle brakes.
    if (night) {
        for (auto& m : brakeFlares) m->SetFloat(IntensityId(), 3);
    } else {
        Show(brakeHolder, false);
    }
    for (auto& flare : {leftIndicatorFlare, rightIndicatorFlare})
        if (flare) flare->SetColor(BaseColorId(), _indicatorFlareColor);
    Show(leftIndicatorObject, false);
    Show(rightIndicatorObject, false);
}

// forwardDistance must be set first, since nearly every step below compares it with a range.
// Indicators, brake lights and siren run before UpdateLensFlares and so use the
// canEnableLensFlares of the previous frame.
void TrafficVehicleController::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->isGamePaused || gm->stopGameMovements || !gm->gameCameraTransform) return;
    const float now = engine::Time::time();
    const bool night = Night();
    forwardDistance = transform().position().z - gm->gameCameraTransform->position().z;
    TurnWheels(engine::Time::deltaTime());
    // The ranges are worked out again just when the camera type changes, not each frame.
    if (gm->cameraType != cachedCameraType) RecomputeDistances(gm->cameraType);
    UpdateLevelOfDetail();
    if (tailLights) {
        UpdateHeadlightFlash(night, now);
        UpdateIndicators(night, now);
        UpdateBrakeLights(night);
    }
    UpdateSiren(now);
    UpdateLensFlares(night);
    UpdateCollider();
}

void TrafficVehicleController::TurnWheels(float dt) {
    // Wheels turn from 10 behind the camera up to the visible distance; beyond that the angle
    // stands still and later goes on from where it stopped.
    if (!(forwardDistance > -10 && forwardDistance < wheelRotationVisibleDistance)) return;
    const engine::Vector3 angles{wheelRotationXAngle, 0, 0};
    for (auto* wheel : {&frontRightWheel, &frontLeftWheel, &rearRightWheel, &rearLeftWheel})
        if (*wheel) (*wheel)->SetLocalEulerAngles(angles);
    for (auto& set : extraWheelSetsArray)
        if (set) set->SetLocalEulerAngles(angles);
    // Rolling one circumference is a full turn. With speed 10, circumference 2 and dt 0.1 the
    // angle gains 0.1 * 10 / 2 * 360 = 180 degrees.
    wheelRotationXAngle += dt * wheelRotationSpeed / WHEEL_CIRCUMFERENCE * 360;
}

// Each flag holds the state last applied, so the parts are switched just on crossing a distance. A
// vehicle behind the camera has a negative distance and keeps its parts.
void TrafficVehicleController::UpdateLevelOfDetail() {
    const bool partsOff = forwardDistance > smallRenderPartsDistance;
    if (partsOff != onObjectLODmode) {
        onObjectLODmode = partsOff;
        Show(shadowHolderGO, !partsOff);
        Show(namePlateGO, !partsOff);
    }
    const bool lightsOff = forwardDistance > lightsRenderDistance;
    if (lightsOff != onLightLODmode) {
        onLightLODmode = lightsOff;
        Show(outerLightsGO, !lightsOff);
        Show(innerLightsGO, !lightsOff);
    }
    // The headlight beams have a range of their own, needed only at night and for same-direction
    // vehicles. Oncoming ones lose theirs together with the light groups above.
    if (!Night() || thisVehicleInOppositeLane) return;
    const bool effectsOff = forwardDistance > upwardVehicleHeadLightsRenderDistance;
    if (effectsOff != onLightEffectsLODmode) {
        onLightEffectsLODmode = effectsOff;
        Show(headLightEffects, !effectsOff);
        Show(headLampTorch, !effectsOff);
    }
}

// Day: the front flares flash on; night: the lit headlights flash off.
void TrafficVehicleController::UpdateHeadlightFlash(bool night, float now) {
    TrafficManager* traffic = TrafficManager::instance.get();
    const bool canBlink = traffic && traffic->IsValidVehicle(thisVehicleNumber) &&
                          traffic->canBlinkFrontLight[size_t(thisVehicleNumber)];
    // The flash repeats four times a second and stays on for frontLightBlinkDuration each time.
    // The number is checked before it is used as an index.
    const bool flash = InPeriod(now, 0.25f, frontLightBlinkDuration) && canBlink;
    if (flash == blinkFrontLight) return;
    blinkFrontLight = flash;
    // One test serves both cases: by day a flash of true shows the flares, at night the same flash
    // hides them.
    Show(frontHeadHolder, flash != night);
}

void TrafficVehicleController::UpdateIndicators(bool night, float now) {
    TrafficManager* traffic = TrafficManager::instance.get();
    const int status = traffic ? traffic->IndicatorStatus(thisVehicleNumber) : 0;
    // The indicator blinks once a second while the traffic manager reports a side and the vehicle
    // is within flare range. As the parts switch on the change alone, a new side first shows at
    // the next blink.
    const bool lit = InPeriod(now, 1, blinkDuration) && status != 0 && canEnableLensFlares;
    if (lit && !indicatorLightsOn) {
        indicatorLightsOn = true;
        LightIndicator(status, night);
    } else if (!lit && indicatorLightsOn) {
        indicatorLightsOn = false;
        SwitchIndicatorsOff();
    }
}

void TrafficVehicleController::LightIndicator(int side, bool night) {
    // Status 1 means left; any other nonzero status lights the right side.
    const bool left = side == 1;
    ShowRenderer(left ? leftIndicator : rightIndicator, true);
    ShowRenderer(left ? rightIndicator : leftIndicator, false);
    // The floor reflection appears just at night, and the opposite side is switched off outright
    // whatever its state was.
    Show(left ? leftIndicatorReflection : rightIndicatorReflection, night);
    Show(left ? rightIndicatorReflection : leftIndicatorReflection, false);
    const MaterialPtr& on = left ? leftIndicatorFlare : rightIndicatorFlare;
    const MaterialPtr& off = left ? rightIndicatorFlare : leftIndicatorFlare;
    engine::Color c = _indicatorFlareColor;
    if (on) {
        on->SetFloat(IntensityId(), 2);
        on->SetColor(BaseColorId(), {c.r, c.g, c.b, 1});
    }
    // Alpha 0 makes the idle flare transparent while its colour stays the same.
    if (off) off->SetColor(BaseColorId(), {c.r, c.g, c.b, 0});
    Show(left ? leftIndicatorObject : rightIndicatorObject, true);
    Show(left ? rightIndicatorObject : leftIndicatorObject, false);
}

void TrafficVehicleController::SwitchIndicatorsOff() {
    ShowRenderer(leftIndicator, false);
    ShowRenderer(rightIndicator, false);
    Show(leftIndicatorReflection, false);
    Show(rightIndicatorReflection, false);
    engine::Color c = _indicatorFlareColor;
    for (auto& flare : {leftIndicatorFlare, rightIndicatorFlare})
        if (flare) flare->SetColor(BaseColorId(), {c.r, c.g, c.b, 0});
    Show(leftIndicatorObject, false);
    Show(rightIndicatorObject, false);
}

void TrafficVehicleController::UpdateBrakeLights(bool night) {
    TrafficManager* traffic = TrafficManager::instance.get();
    // A vehicle that leaves flare range counts as not braking, so its brake parts go back to rest
    // even if the traffic manager still reports braking.
    const bool braking = traffic && traffic->BrakeLightStatus(thisVehicleNumber) == 1 && canEnableLensFlares;
    if (braking == brakeLightsOn) return;
    brakeLightsOn = braking;
    if (braking) {
        if (hasBrakeLightMaterial) {
            Paint(leftBrakeLight, kLitBrake);
            Paint(rightBrakeLight, kLitBrake);
        }
        // At night the flares are already glowing, so braking raises their intensity to 5. By day
        // the hidden holder is shown instead, except on oncoming vehicles.
        if (night) {
            Show(brakeFloorReflection, true);
            for (auto& m : brakeFlares) m->SetFloat(IntensityId(), 5);
        } else if (!thisVehicleInOppositeLane) {
            Show(brakeHolder, true);
        }
        return;
    }
    if (hasBrakeLightMaterial) {
        Paint(leftBrakeLight, kUnlitBrake);
        Paint(rightBrakeLight, kUnlitBrake);
    }
    // By day or out of range the flares vanish. At night within range they stay on as tail lights
    // and just dim from 5 to 2.
    if (!night || !canEnableLensFlares) Show(brakeHolder, false);
    else if (hasBrakeLightMaterial)
        for (auto& m : brakeFlares) m->SetFloat(IntensityId(), 2);
    Show(brakeFloorReflection, false);
}

void TrafficVehicleController::UpdateSiren(float now) {
    TrafficManager* traffic = TrafficManager::instance.get();
    // Leaving flare range ends the siren sound too, not just the lights.
    const bool on = traffic && traffic->IsValidVehicle(thisVehicleNumber) &&
                    traffic->siereneStatus[size_t(thisVehicleNumber)] == 1 && canEnableLensFlares;
    if (on) {
        if (!playSiereneSound) {
            playSiereneSound = true;
            if (siereneSound) siereneSound->Play();
        }
        // The three colours run on different periods, so their pattern keeps shifting; 0.5, 0.7
        // and 0.8 seconds fall together again after 28 seconds.
        const bool red = InPeriod(now, 0.5f, siereneRedBlinkDuration);
        const bool white = InPeriod(now, 0.7f, siereneWhiteBlinkDuration);
        const bool blue = InPeriod(now, 0.8f, siereneBlueBlinkDuration);
        // The assignment inside the call stores the new state and passes it on, so the object is
        // switched just when the blink changes.
        if (red != blinkRedSierene) Show(siereneRed, blinkRedSierene = red);
        if (white != blinkWhiteSierene) Show(siereneWhite, blinkWhiteSierene = white);
        if (blue != blinkBlueSierene) Show(siereneBlue, blinkBlueSierene = blue);
        return;
    }
    // The switch-off runs once, on the change from on to off, and clears the three blink flags so
    // that the next start shows the lights again.
    if (!hasSierene || !playSiereneSound) return;
    playSiereneSound = false;
    if (siereneSound) siereneSound->Stop();
    blinkRedSierene = blinkWhiteSierene = blinkBlueSierene = false;
    for (auto* light : {&siereneRed, &siereneWhite, &siereneBlue}) Show(*light, false);
}

// Acts just when the vehicle enters or leaves the range. By day the flag alone changes, and the
// indicator, brake and siren steps read it.
void TrafficVehicleController::UpdateLensFlares(bool night) {
    const bool inRange = forwardDistance > -10 && forwardDistance < lensFlareVisibleDistance;
    if (inRange == canEnableLensFlares) return;
    canEnableLensFlares = inRange;
    if (!night) return;
    if (inRange && thisVehicleInOppositeLane) Show(frontHeadHolder, true);
    // Leaving the range hides the rear flares of both directions, but entering it shows them just
    // for same-direction vehicles, in keeping with SetUpFlares.
    if (!thisVehicleInOppositeLane || !inRange) {
        Show(brakeHolder, inRange);
        Show(indicatorHolder, inRange);
    }
    Show(siereneHolder, inRange);
}

// Uses the same window as TurnWheels, so vehicles far from the camera take no part in contacts.
// canOffRigidbody is true while the collider is on.
void TrafficVehicleController::UpdateCollider() {
    const bool near = forwardDistance > -10 && forwardDistance < wheelRotationVisibleDistance;
    if (near == canOffRigidbody) return;
    canOffRigidbody = near;
    if (collider_) collider_->SetEnabled(near);
}

void TrafficVehicleController::MoveAwayFrom(const engine::Collision& c) {
    if (!c.gameObject || c.gameObject->name() == "OverTakeMonitor") return;
    // The middle of the other collider's bounds is preferred, since an object's origin may lie
    // away from its shape.
    const float otherX = c.collider ? c.collider->bounds().center.x : c.transform->position().x;
    // Moves 2 units a second sideways, away from the other object: 0.04 for a call with dt 0.02.
    // If both have the same x, the vehicle goes towards positive x.
    const float step = 2 * engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    transform().SetPosition({p.x < otherX ? p.x - step : p.x + step, p.y, p.z});
}

// The overtake box can report its end as a collision or as a trigger, so both handlers lead to
// ReportPassed.
void TrafficVehicleController::OnCollisionExit(const engine::Collision& c) {
    if (c.gameObject && c.gameObject->name() == "OverTakeMonitor") ReportPassed(c.collider);
}

void TrafficVehicleController::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().name() == "OverTakeMonitor") ReportPassed(&other);
}

// Passes on where the vehicle was and its tag when it left the box. Nothing counts after the game
// is over, and a null box is turned away by the test below.
void TrafficVehicleController::ReportPassed(const engine::Collider* box) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->gameOver) return;
    // A contact that ends because either collider was switched off or its object deactivated
    // is no pass: only leaving the box does that.
    auto on = [](const engine::Collider* c) { return c && !c->IsDestroyed() && c->isActiveAndEnabled(); };
    if (!on(collider_) || !on(box)) return;
    const engine::Vector3 p = transform().position();
    if (CarController* car = CarController::instance.get()) car->CrossedUserCar(p.x, p.z, gameObject().tag());
}

}  // namespace game
