// The car in the opposite lane at speed: the body's detail texture scrolls and a trail in
// the paint colour follows. Car 14 reuses the trail while boosting, and tints the low-time
// overlay of the HUD.
#include <array>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"

namespace game {

namespace {

// FindOppositeLaneEffect, OppositeLaneEffect and EndOppositeLaneEffect move this same texture, so
// a shader with another property name needs only this change here.
constexpr const char* kDetailTexture = "_DetailAlbedoMap";
constexpr int kBoosterCar = 14;

// Where each car's detail texture rests, so that its streak sits off the body.
constexpr std::array<float, kCarCount> kRestOffset = {0,     -0.1f, -0.06f, -0.03f, 0, 0,    -0.04f, -0.05f,
                                                      0,     0.01f, 2.11f,  0,      0, 0.31f, -0.06f};

// The tints differ above all in alpha: 0.3 lets the overlay show, while 0 leaves it active but
// fully transparent.
const engine::Color kBoosterTint{0.1933f, 1, 0.9328f, 0.3f};
const engine::Color kNormalTint{0.476f, 0, 0, 0};

}  // namespace

// Looks up the body renderer and the trail once for the functions below, which test both because
// either may be absent. An out-of-range car number falls back to 0 to keep the table index valid.
void CarController::FindOppositeLaneEffect() {
    const GameManager& gm = *GameManager::instance;
    engine::Transform& root = transform();
    const int car = gm.userLastSelectedCar >= 0 && gm.userLastSelectedCar < kCarCount ? gm.userLastSelectedCar : 0;
    if (engine::Transform* body = root.Find("Body/CarBody")) carBodyRenderer = body->gameObject().GetComponent<engine::Renderer>();
    if (carBodyRenderer && carBodyRenderer->material())
        carBodyRenderer->material()->SetTextureOffset(kDetailTexture, {0, kRestOffset[size_t(car)]});
    engine::Transform* trail = root.Find("Particles/oppositeLane");
    if (!trail) return;
    // AirStream does not start the lane effect on a one-way road, so the trail goes. Car 14 keeps
    // it for PlayBoosterTrail.
    if (gm.oneWay && car != kBoosterCar) {
        engine::SceneObject::Destroy(&trail->gameObject());
        return;
    }
    oppositeLane_Particles = trail->gameObject().GetComponent<engine::ParticleSystem>();
}

void CarController::OppositeLaneEffect() {
    const GameManager& gm = *GameManager::instance;
    // The texture moves one full repeat per second, whatever the frame rate.
    offsetYaxis += engine::Time::deltaTime();
    if (carBodyRenderer && carBodyRenderer->material())
        carBodyRenderer->material()->SetTextureOffset(kDetailTexture, {0, offsetYaxis});
    // A trail that is already playing keeps its colour; the paint is read only when it starts.
    if (!oppositeLane_Particles || oppositeLane_Particles->isPlaying()) return;
    int paint = gm.appliedColorId[size_t(selectedCarIndex)];
    if (paint < 0 || paint >= kPaintCount) paint = 0;
    oppositeLane_Particles->startColor = gm.colorCode[size_t(paint)];
    oppositeLane_Particles->Play();
}

// AirStream may call this on many frames in a row; repeating it just writes the same rest offset
// again.
void CarController::EndOppositeLaneEffect() {
    if (carBodyRenderer && carBodyRenderer->material())
        carBodyRenderer->material()->SetTextureOffset(kDetailTexture, {0, kRestOffset[size_t(selectedCarIndex)]});
    if (oppositeLane_Particles) oppositeLane_Particles->Stop();
}

void CarController::PlayBoosterTrail(bool on) {
    if (!oppositeLane_Particles) return;
    if (!on) {
        oppositeLane_Particles->Stop();
    } else if (!oppositeLane_Particles->isPlaying()) {
        oppositeLane_Particles->Play();
    }
}

void CarController::MetalXBoosterEffectStart() {
    if (!lowTimeGraphic) return;
    lowTimeGraphic->color = kBoosterTint;
    colorCodeChangedToNormal = false;
}

// The flag lets only the first call after a boost write the colour, so repeated calls do not
// overwrite a tint set since.
void CarController::MetalXBoosterEffectStop() {
    if (!lowTimeGraphic || colorCodeChangedToNormal) return;
    lowTimeGraphic->color = kNormalTint;
    colorCodeChangedToNormal = true;
}

}  // namespace game
