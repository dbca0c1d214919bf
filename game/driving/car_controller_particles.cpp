// Particles that follow the car: the air stream at high speed, snowfall and wheel sprays on
// the snow road, and dust beside the outer lanes of the farmland and the mountain.
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"

namespace game {

namespace {

// Upper end of the speed scale in AirStream: at this speed the air stream reaches a fraction of 1.
constexpr float kTopRatedSpeed = 440;
constexpr float kOuterLaneX = 3.5f;
constexpr float kSprayFromSpeed = 10;  // m/s

// Gives an empty reference when either the path or the component is missing, so callers can treat
// an absent effect as switched off.
engine::Ref<engine::ParticleSystem> SystemAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return engine::Ref<engine::ParticleSystem>(t ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr);
}

// Switching off only ends emission and leaves the system playing. Switching on also starts a
// system that was stopped, since emission alone would not show anything.
void Emit(engine::ParticleSystem* p, bool on) {
    if (!p) return;
    p->emission.enabled = on;
    if (on && !p->isPlaying()) p->Play();
}

}  // namespace

// Start runs this before RaceSetUp, which scales and colours the trail found here. Effects the run
// will not use are destroyed, and their references stay empty so that the per-frame updates skip
// them.
void CarController::PrepareLocationEffects() {
    GameManager& gm = *GameManager::instance;
    engine::Transform& root = transform();
    // A low-end device drops the air stream at the start; every step that uses it then skips.
    if (gm.lowEndDevice) {
        if (engine::Transform* air = root.Find("Particles/AirParticles")) engine::SceneObject::Destroy(&air->gameObject());
    } else {
        airParticles = SystemAt(root, "Particles/AirParticles");
    }
    FindOppositeLaneEffect();
    const char* dust = gm.userLastSelectedLocation == LocationId::Green         ? "FarmLandDust/TravelingDust"
                       : gm.userLastSelectedLocation == LocationId::MountainDay ? "MountainWindDust/DS_Sand_Storm"
                                                                                : nullptr;
    // On the Green location the path starts with "FarmLandDust", so that holder stays and the
    // mountain one goes. With no dust path, or on a low-end device, both go.
    for (const char* holder : {"FarmLandDust", "MountainWindDust"}) {
        engine::Transform* t = root.Find(holder);
        const bool used = dust && std::string_view(dust).starts_with(holder) && !gm.lowEndDevice;
        if (t && !used) engine::SceneObject::Destroy(&t->gameObject());
    }
    if (dust && !gm.lowEndDevice) {
        mountainDayDust = SystemAt(root, dust);
        // Dust starts without emission; UpdateMountainDayParticles turns it on once the car is far
        // enough from the centre.
        Emit(mountainDayDust.get(), false);
    }
    engine::Transform* snow = root.Find("Snow_Particles");
    // Snow falls in about half of the runs on the snow road. A run that loses the draw takes the
    // else branch and removes the object, as other locations do.
    if (gm.userLastSelectedLocation == LocationId::Snow && engine::Random::Range(0, 100) < 50) {
        snowParticles = SystemAt(root, "Snow_Particles");
        if (snowParticles) {
            // The upper flake size is drawn once, so one run has fine snow and another has larger
            // flakes.
            snowParticles->startSize = engine::MinMax{0.1f, engine::Random::Range(0.3f, 1.0f)};
            Emit(snowParticles.get(), true);
        }
    } else if (snow) {
        engine::SceneObject::Destroy(&snow->gameObject());
    }
    // The wheel sprays belong to the road, not to the snowfall, so they are set up even when the
    // draw above gave no snow.
    if (gm.userLastSelectedLocation != LocationId::Snow) return;
    const char* sprays[4] = {"FrontRightWheel_Snow_Particles", "FrontLeftWheel_Snow_Particles",
                             "BackRightWheel_Snow_Particles", "BackLeftWheel_Snow_Particles"};
    for (size_t i = 0; i < 4; ++i) wheelSnowParticles[i] = SystemAt(root, sprays[i]);
}

// Zero alpha hides the particles already in the air, which ending emission alone would leave
// visible. The flag set here means that the stream is waiting to be turned on again, not that it
// is running.
void CarController::CheckAndPauseAirParticles() {
    if (!airParticles) return;
    if (airParticles->material) {
        engine::Color c = airParticles->material->color();
        c.a = 0;
        airParticles->material->SetColor(c);
    }
    airParticles->emission.enabled = false;
    airParticlesEnable = true;
}

void CarController::AirStream(float v) {
    const GameManager& gm = *GameManager::instance;
    // The opposite-lane look belongs to two-way roads in the modes that score it.
    const bool oppositeLaneRoad = !gm.oneWay && gm.userLastSelectedGameMode != GameModeId::FreeRide;
    const float x = transform().position().x;
    // A speed equal to the mark still counts as slow, so the fraction computed further down is
    // above 0.
    if (v <= gm.HIGH_SPEED_MARK) {
        if (oppositeLaneRoad) EndOppositeLaneEffect();
        CheckAndPauseAirParticles();
        return;
    }
    // Emission is switched on once per rise above the mark, not on each frame.
    if (airParticles && airParticlesEnable) {
        Emit(airParticles.get(), true);
        airParticlesEnable = false;
    }
    // With the mark at 100, a speed of 270 gives 170 / 340 = 0.5, hence a simulation speed of 2
    // and an alpha of 0.45; at 440 they are 3 and 0.9.
    const float a = (v - gm.HIGH_SPEED_MARK) / (kTopRatedSpeed - gm.HIGH_SPEED_MARK);
    if (airParticles) airParticles->simulationSpeed = 2 * a + 1;
    // Left of the centre line the air stream keeps its last alpha, because the return skips the
    // colour update. This also holds in a free ride, where no lane effect plays.
    if (!gm.oneWay && x < 0) {
        if (oppositeLaneRoad) OppositeLaneEffect();
        return;
    }
    if (airParticles && airParticles->material)
        airParticles->material->SetColor({airParticlesColor, airParticlesColor, airParticlesColor, 0.9f * a});
    // At exactly x = 0 neither lane call is made, so the trail keeps its state while the car is on
    // the line.
    if (oppositeLaneRoad && x > 0) EndOppositeLaneEffect();
}

void CarController::UpdateAirParticlesForSelectedCamera() {
    const int view = GameManager::instance->cameraType;
    // The shape is rewritten only when the view changes, with tempCameraType remembering the last
    // one applied.
    if (!airParticles || view == tempCameraType) return;
    tempCameraType = view;
    if (view == CameraTypeId::TopDown) {
        airParticles->shape.type = engine::ParticleSystem::ShapeType::Box;
        airParticles->shape.scale = {14, 1, 20};
    } else {
        airParticles->shape.type = engine::ParticleSystem::ShapeType::Cone;
        airParticles->shape.scale = {1, 1, 1};
    }
}

void CarController::UpdateOverTakeMonitor() {
    const GameManager& gm = *GameManager::instance;
    if (!overTakeMonitorTransform || !carBodyTransform) return;
    const engine::Vector3 body = carBodyTransform->position();
    // The box follows the body only along the road. CrossedUserCar takes its z to decide that a
    // vehicle is behind, and measures the sideways gap from the car itself, so x can stay 0. This
    // must precede the low-end return, since overtakes count there too.
    overTakeMonitorTransform->SetPosition({0, 1.2f, body.z});
    if (gm.lowEndDevice || !airParticles) return;
    const float boxZ = body.z;
    switch (gm.cameraType) {
        case CameraTypeId::FirstPerson: airParticles->transform().SetPosition({body.x, 1, boxZ + 12}); break;
        case CameraTypeId::ThirdPerson: airParticles->transform().SetPosition({body.x, 2.2f, boxZ + 4}); break;
        default: airParticles->transform().SetPosition({0, 2.2f, boxZ + 10}); break;
    }
}

void CarController::UpdateSnowParticles() {
    const GameManager& gm = *GameManager::instance;
    if (!gm.gameStarted) return;
    if (snowParticles) {
        // The emitter runs further ahead as acceleration grows: 40 units at 0, and 70 at 30.
        snowParticles->transform().SetPosition({0, 12, transform().position().z + 40 + acceleration});
        const bool fall = !gm.insideTunnel;
        if (fall != snowParticleEnabled) {
            snowParticleEnabled = fall;
            Emit(snowParticles.get(), fall);
        }
    }
    if (gm.userLastSelectedLocation != LocationId::Snow) return;
    const bool spray = acceleration > kSprayFromSpeed;
    // The rate runs from 2 at rest to 10 when acceleration equals topCarMaxSpeed; half of that
    // gives 6.
    for (auto& p : wheelSnowParticles)
        if (p) p->simulationSpeed = acceleration / gm.topCarMaxSpeed * 8 + 2;
    // The flag is inverted: true means the sprays are off. The return therefore fires when the
    // sprays already match, and Emit runs only on a change.
    if (spray == !wheelSnowParticlesEnable) return;
    wheelSnowParticlesEnable = !spray;
    for (auto& p : wheelSnowParticles) Emit(p.get(), spray);
}

// Despite its name this drives the farmland dust as well, because PrepareLocationEffects stores
// either system in the same field. In first person the dust is left as it was.
void CarController::UpdateMountainDayParticles() {
    const GameManager& gm = *GameManager::instance;
    if (!mountainDayDust || gm.cameraType == CameraTypeId::FirstPerson) return;
    const engine::Vector3 p = transform().position();
    // The holder is moved rather than the system, so the system keeps its own offset within it.
    mountainDayDust->transform().parent()->SetPosition({p.x, -0.35f, p.z - 4});
    const bool tunnel = gm.userLastSelectedLocation == LocationId::MountainDay && gm.insideTunnel;
    const bool on = std::fabs(p.x) > kOuterLaneX && !gm.gameOver && !gm.reBirth && !tunnel;
    if (on == mountainDayParticleEmissionEnabled) return;
    mountainDayParticleEmissionEnabled = on;
    Emit(mountainDayDust.get(), on);
}

}  // namespace game
