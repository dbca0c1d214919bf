// The look of driving that follows the vehicle model: brake, tail and head lights, the day
// horn flash, the front flare, the camera pull, the road's speed lines, the exhaust fire at
// a shift and the skid flags.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/math/mathf.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"
#include "game/driving/wheel_effects.h"

namespace game {

namespace {

constexpr float kTopRatedSpeed = 440;  // km/h of a 100 % speed rating
constexpr float kHornFlashSeconds = 0.2f;

// Gives an empty reference when the path doesn't exist, so cars may lack any of these parts and
// users of the fields test them first.
engine::Ref<engine::SceneObject> ObjectAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return engine::Ref<engine::SceneObject>(t ? &t->gameObject() : nullptr);
}

bool Night() { return GameManager::instance->nightMode == 1; }

void SetAlpha(const std::shared_ptr<engine::Material>& material, float alpha) {
    if (!material) return;
    engine::Color c = material->GetColor("_BaseColor");
    c.a = alpha;
    material->SetColor("_BaseColor", c);
}

}  // namespace

// Looks up the parts that the other effect methods use. wheelHolders, wheelSnowParticles and
// selectedCarIndex must be set beforehand, since the sprays are placed by the wheels and the
// exhaust lookup depends on the car. Call it once per car: each call widens and shifts the shadow
// again.
void CarController::FindEffects() {
    engine::Transform& root = transform();
    brakeLight = ObjectAt(root, "Body/Light/Lens/Brake");
    brakePointLightHolder = ObjectAt(root, "Body/Light/Lens/Brake/BrakeTexture/Red_Light_Holder");
    brakeGlowMaterials.clear();
    if (engine::Transform* glows = root.Find("Body/Light/Lens/Brake/BrakeTexture/RedGlowTextureHolder"))
        for (engine::Transform* glow : glows->children())
            if (auto* r = glow->gameObject().GetComponent<engine::Renderer>()) brakeGlowMaterials.push_back(r->material());
    frontHeadLight = ObjectAt(root, "Body/Light/FrontLight");
    if (frontHeadLight) frontHeadLight_Lamp = frontHeadLight->GetComponent<engine::Light>();
    frontHeadFlare = ObjectAt(root, "Body/Light/Lens/FrontFlare");
    if (engine::SceneObject* lowTime = engine::SceneObject::Find("Canvas/LowTime"))
        lowTimeGraphic = lowTime->GetComponent<engine::Image>();
    if (engine::Transform* torch = root.Find("Body/Light/HeadLampTorch"))
        if (auto* r = torch->gameObject().GetComponent<engine::Renderer>()) headLampTorchMaterial = r->material();
    if (engine::SceneObject* lines = engine::SceneObject::Find("OverTakeMonitor/Asphalt_SpeedLines"))
        if (auto* r = lines->GetComponent<engine::Renderer>()) asphaltSpeedLineMaterial = r->material();
    if (engine::Transform* right = root.Find("Particles/SkidBackRight"))
        wheelEffects[0] = right->gameObject().GetComponent<WheelEffects>();
    if (engine::Transform* left = root.Find("Particles/SkidBackLeft"))
        wheelEffects[1] = left->gameObject().GetComponent<WheelEffects>();
    const int location = GameManager::instance->userLastSelectedLocation;
    if (location == LocationId::Green || location == LocationId::City || location == LocationId::MountainDay)
        if (engine::Transform* shadow = root.Find("ShadowHolder")) {
            // Widened and shifted away from the sun, morning or evening.
            const engine::Vector3 scale = shadow->localScale(), at = shadow->localPosition();
            shadow->SetLocalScale({scale.x + 0.4f, scale.y, scale.z});
            shadow->SetLocalPosition({at.x + (GameManager::instance->morningTime ? -0.2f : 0.2f), at.y, at.z});
        }
    // Each wheel spray sits just behind its wheel.
    const size_t holderOf[4] = {1, 0, 3, 2};
    for (size_t i = 0; i < 4; ++i)
        if (wheelSnowParticles[i] && wheelHolders[holderOf[i]]) {
            const engine::Vector3 w = wheelHolders[holderOf[i]]->position();
            wheelSnowParticles[i]->transform().SetPosition({w.x, 0, w.z - 0.165f});
        }
    for (size_t i = 0; i < gearShiftFire.size(); ++i) {
        // Car 14 keeps both entries empty, and PlayGearShiftSpark skips empty ones.
        if (selectedCarIndex == 14) break;
        const char* path = i == 0 ? "Body/GearShiftSparkHolder/GearShifting/FireType"
                                  : "Body/GearShiftSparkHolder/GearShifting1/FireType";
        if (engine::Transform* fire = root.Find(path)) gearShiftFire[i] = fire->gameObject().GetComponent<engine::ParticleSystem>();
    }
}

// Puts the lights in their starting state: dimmed tail glow at night, everything off by day.
void CarController::SetBrakeBrightnessInNightMode() {
    if (Night()) {
        NightModeBrakeLight(false);
        airParticlesColor = 0.8018f;
        return;
    }
    airParticlesColor = 1;
    if (brakeLight) brakeLight->SetActive(false);
    if (frontHeadLight) frontHeadLight->SetActive(false);
    if (headLampTorchMaterial) {
        // The torch's own alpha has to be read before it is zeroed, because the day horn flash
        // restores it. A second call by day would store 0 and make the flash invisible.
        headLampTorchAlphaValue = headLampTorchMaterial->GetColor("_BaseColor").a;
        SetAlpha(headLampTorchMaterial, 0);
    }
}

// Off doesn't mean dark: the glow stays at half alpha as a tail light, and only the point light
// goes out.
void CarController::NightModeBrakeLight(bool on) {
    if (brakePointLightHolder) brakePointLightHolder->SetActive(on);
    for (auto& glow : brakeGlowMaterials) glow->SetColor("_BaseColor", engine::Color(1, 0, 0, on ? 1.0f : 0.5f));
}

// Touches the lights only when the state changes. At night lightGlowState starts at 0, which
// matches neither 1 nor 2, so the first frame always sets them.
void CarController::BrakeLights() {
    const bool braking = accel < 0;
    if (Night()) {
        const int state = braking ? 2 : 1;
        if (lightGlowState != state) NightModeBrakeLight(braking);
        lightGlowState = state;
        return;
    }
    // By day state 1 means lit, so this returns when the lamp already agrees with the pedal.
    if (braking == (lightGlowState == 1)) return;
    if (brakeLight) brakeLight->SetActive(braking);
    lightGlowState = braking ? 1 : 0;
}

// Flashes the torch by day and brightens the head lamp at night while the horn is pressed.
// canSetFrontLightForHorn acts as a latch, so the press and the release are each handled once.
void CarController::ControlHeadLightOnHornPress() {
    const GameManager& gm = *GameManager::instance;
    const float now = engine::Time::time();
    if (gm.hornButtonPressed && canSetFrontLightForHorn) {
        canSetFrontLightForHorn = false;
        if (!Night()) {
            SetAlpha(headLampTorchMaterial, headLampTorchAlphaValue);
            dayModeHeadOnLightTime = now;
            dayModeHornLight = true;
        }
    } else if (!gm.hornButtonPressed && !canSetFrontLightForHorn) {
        canSetFrontLightForHorn = true;
        if (!Night()) SetAlpha(headLampTorchMaterial, 0);
    }
    if (Night() && frontHeadLight_Lamp) {
        const float v = float(gm.userCarSpeed);
        // Brightness follows speed: at 100 it is 50, or 70 with the horn. The cap of 150 is
        // reached at 300, or at about 215 with the horn.
        frontHeadLight_Lamp->intensity = std::min((gm.hornButtonPressed ? 0.7f : 0.5f) * v, 150.0f);
    }
    // Ends the flash record once the horn is up and 0.2 s have passed since the press. A horn held
    // longer keeps the torch lit.
    if (!Night() && dayModeHornLight && !gm.hornButtonPressed && now - dayModeHeadOnLightTime > kHornFlashSeconds) {
        SetAlpha(headLampTorchMaterial, 0);
        dayModeHornLight = false;
        dayModeHeadOnLightTime = -1;
    }
}

void CarController::OffTheFrontFlareEffect() {
    if (offedTheFrontFlareEffect || !GameManager::instance->gameStarted) return;
    offedTheFrontFlareEffect = true;
    if (frontHeadFlare) frontHeadFlare->SetActive(false);
}

// Eases gm.accelerationSpeed between -1 and 1 from the throttle: towards 1 under power, towards -1
// under braking, and back to 0 when coasting.
void CarController::CameraEffectParameter() {
    GameManager& gm = *GameManager::instance;
    const float dt = engine::Time::deltaTime();
    float& s = gm.accelerationSpeed;
    if (accel > 0) {
        // Closes a share of the remaining gap, so the approach slows: with dt 0.1, s goes from 0
        // to 0.1 and then to 0.19.
        s += (1 - s) * dt;
        if (s >= 1) s = 1;
    } else if (accel < 0) {
        // Below minSpeed braking leaves s unchanged. Above it the step grows as s falls, from 2
        // per second at 0 to 3 per second near -1.
        if (acceleration >= minSpeed) {
            s -= (2 - s) * dt;
            if (s <= -1) s = -1;
        }
    } else if (s > 0) {
        s = std::max(s - s * dt, 0.0f);
    } else if (s < 0) {
        // Recovery from braking is linear and slow: from -1 it takes 10 s to reach 0.
        s = std::min(s + 0.1f * dt, 0.0f);
    }
}

void CarController::SimulateSpeedLines() {
    const float v = float(GameManager::instance->userCarSpeed);
    AirStream(v);
    if (!asphaltSpeedLineMaterial) return;
    if (v > asphaltSpeedLineStartingSpeed) {
        // Alpha rises linearly from 0 at 60 km/h to 0.375 at 440; at 250 it is 0.375 * 190 / 380 =
        // 0.1875.
        const float alpha =
            asphaltSpeedLinesMaxAlpha * (v - asphaltSpeedLineStartingSpeed) / (kTopRatedSpeed - asphaltSpeedLineStartingSpeed);
        asphaltSpeedLineMaterial->SetColor({0.75f, 0.75f, 0.75f, alpha});
        engine::Vector2 offset = asphaltSpeedLineMaterial->GetTextureOffset("_MainTex");
        // speed is the distance covered this frame, so the texture scrolls with the road, one full
        // cycle per 60 m at any frame rate. Repeat keeps the offset from growing without bound.
        offset.y = engine::Mathf::Repeat(offset.y + speed / 60, 1);
        asphaltSpeedLineMaterial->SetTextureOffset("_MainTex", offset);
        asphaltSpeedLineMaterialChanged = false;
    } else if (!asphaltSpeedLineMaterialChanged) {
        // The flag limits this reset to the first frame at or below the starting speed.
        asphaltSpeedLineMaterial->SetColor({0.75f, 0.75f, 0.75f, 0});
        asphaltSpeedLineMaterial->SetTextureOffset("_MainTex", {0, 0});
        asphaltSpeedLineMaterialChanged = true;
    }
}

// Cars listed with one silencer use only the first fire; any other count uses both. Switching off
// stops emission without stopping the system, which is why Play is called only if it isn't already
// playing.
void CarController::PlayGearShiftSpark(bool on) {
    const int exhausts = GameManager::instance->numberOfCarSilencers[size_t(selectedCarIndex)] == 1 ? 1 : 2;
    for (int i = 0; i < exhausts; ++i)
        if (auto* fire = gearShiftFire[size_t(i)].get()) {
            fire->emission.enabled = on;
            if (on && !fire->isPlaying()) fire->Play();
        }
}

void CarController::CreateTyreMark() {
    for (auto& effect : wheelEffects)
        if (effect) effect->StartSkidTrail();
}

// Emits one smoke particle just above the ground at a rear wheel. Wheel 0 is the right rear and
// maps to holder 3, wheel 1 the left rear and holder 2, the same order as wheelEffects.
void CarController::PlacePuff(int wheel, float alpha) {
    WheelEffects* effect = wheelEffects[size_t(wheel)].get();
    engine::Transform* at = wheelHolders[wheel == 0 ? 3 : 2].get();
    if (!effect || !at || !effect->skidParticles) return;
    const engine::Vector3 p = at->position();
    effect->skidParticles->transform().SetPosition({p.x, 0.1f, p.z});
    if (effect->skidParticleMaterial) effect->skidParticleMaterial->SetColor({0.358209f, 0.358209f, 0.358209f, alpha});
    effect->skidParticles->Emit(1);
}

// Sets the four skid flags in gm from gear, throttle and steering, and drives tyre marks, skid
// volume and smoke from them. Contact with the fence overrides it all and clears everything.
void CarController::EnableTyreMark() {
    GameManager& gm = *GameManager::instance;
    if (dashingInTheFence) {
        ResetCarSkidParameters();
        return;
    }
    SoundManager* sound = SoundManager::instance.get();
    auto volume = [&](engine::AudioSource* source, float v) {
        if (source) source->volume = v;
    };
    auto marks = [&](bool on) {
        for (auto& effect : wheelEffects)
            if (effect) on ? effect->EnableTyreMark() : effect->DisableTyreMark();
    };
    const float kmh = acceleration * 3.6f;
    const float loud = gm.brakeSoundFactor;
    // Gears count from 0, so brake marks need at least the second gear. Wheel slip below needs
    // gear 0, so the two can't occur together.
    gm.isBraking = currentGear > 0 && accel < 0 && acceleration > minSpeed;
    if (gm.isBraking) {
        marks(true);
        if (sound) volume(sound->carSkidSource.get(), loud);
        PlacePuff(0, loud);
        PlacePuff(1, loud);
    }
    gm.isLeftSliding = currentGear > 1 && accel >= 0 && steerRawInput > 0.75f;
    gm.isRightSliding = currentGear > 1 && accel >= 0 && steerRawInput < -0.75f;
    // Only the wheel on the sliding side leaves a mark: side 0 pairs the right rear with
    // isRightSliding, side 1 the left rear with isLeftSliding.
    for (int side = 0; side < 2; ++side) {
        if (!(side == 1 ? gm.isLeftSliding : gm.isRightSliding)) continue;
        if (wheelEffects[size_t(side)]) wheelEffects[size_t(side)]->EnableTyreMark();
        if (sound) volume(sound->carLeftRightSkidSource.get(), loud);
        PlacePuff(side, std::max(0.5f, loud));
    }
    // Wheelspin is taken to happen under throttle in the lowest gear between 50 and 70 km/h, about
    // 13.9 to 19.4 m/s.
    gm.isSlips = currentGear == 0 && kmh > 50 && kmh < 70 && accel > 0;
    if (!gm.isSlips) {
        const bool calm = !gm.isBraking && !gm.isLeftSliding && !gm.isRightSliding && accel >= 0;
        // Marks end when nothing skids and the brake is off, or in any case once the car is down
        // to minSpeed.
        if (calm || acceleration <= minSpeed) {
            marks(false);
            if (sound) volume(sound->carSkidSource.get(), 1);
        }
    } else {
        // The marks are switched on once and the puffs are emitted every frame. The flag is
        // rearmed below, when a higher gear is in use.
        if (!tyreMarkCreated) {
            marks(true);
            if (sound) volume(sound->carSkidSource.get(), loud + 0.2f);
            tyreMarkCreated = true;
        }
        PlacePuff(0, loud + 0.8f);
        PlacePuff(1, loud + 0.8f);
    }
    if (currentGear > 0) tyreMarkCreated = false;
}

}  // namespace game
