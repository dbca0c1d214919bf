/*
 * Draws a wheel's tyre mark with a trail that is switched on and off, and plays the skid sounds
 * with it. Start decides by scene what is kept, and StartSkidTrail makes the trail that the other
 * two methods need. EnableTyreMark is written for repeated calls during a skid: the first starts
 * the mark, later ones widen its point spacing. DisableTyreMark ends the skid and readies the next
 * one.
 */
#include "game/driving/wheel_effects.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {

constexpr float kGrowthSeconds = 0.5f;
constexpr float kBigfootTrailWidth = 0.325f;

}  // namespace

void WheelEffects::Start() {
    const GameManager& gm = *GameManager::instance;
    // With a multiplayer opponent the component removes itself before it has looked up anything.
    if (gm.enableMultiplayerOpponent) {
        engine::SceneObject::Destroy(this);
        return;
    }
    skidParticles = gameObject().GetComponent<engine::ParticleSystem>();
    if (gm.currentScene == SceneName::GameScene) {
        if (skidParticles) {
            skidParticles->Stop();
            skidParticleMaterial = skidParticles->material;
            skidParticlesTransform = &skidParticles->transform();
        }
        return;
    }
    // Outside the race scene the template is dropped, so StartSkidTrail returns at once and no
    // mark can appear.
    skidTrailPrefab = {};
    if (skidParticles) {
        skidParticles->Stop();
        if (gm.currentScene == SceneName::LandingScreen) engine::SceneObject::Destroy(skidParticles.get());
    }
}

void WheelEffects::StartSkidTrail() {
    if (!skidTrailPrefab || !wheelReference) return;
    const engine::Vector3 w = wheelReference->position();
    // The trail starts under the wheel but at a fixed height of 0.1, whatever the wheel's own
    // height.
    engine::SceneObject* copy = engine::Instantiate(skidTrailPrefab, {w.x, 0.1f, w.z}, engine::Quaternion::Identity(),
                                                    &transform());
    if (!copy) return;
    skidTrail = &copy->transform();
    tyreMark = copy->GetComponent<engine::TrailRenderer>();
    // Silent until the first skid; EnableTyreMark takes a trail that isn't emitting as its sign to
    // start one.
    if (tyreMark) tyreMark->emitting = false;
}

void WheelEffects::EnableTyreMark() {
    GameManager& gm = *GameManager::instance;
    // Passed only when a skid begins, so the sounds and the width aren't set again by each later
    // call.
    if (tyreMark && !tyreMark->emitting) {
        tyreMark->emitting = true;
        if (!controlTheMinVertexOfTrail) {
            controlTheMinVertexOfTrail = true;
            tyreMarkEmittedTime = engine::Time::time();
            currentMinvertexPoint = initialMinVertexPoint;
            minVertexGrowthRate = 0.5f;
        }
        if (SoundManager* sound = SoundManager::instance.get()) {
            if (gm.isSlips || gm.isBraking) sound->PlayCarSkidSound();
            if (gm.isLeftSliding || gm.isRightSliding) sound->PlayCarLeftRightSkidSound();
        }
        if (gm.userLastSelectedCar == 13) {
            tyreMark->startWidth = tyreMark->endWidth = kBigfootTrailWidth;
            tyreMark->widthCurve = engine::AnimationCurve::Constant(1);
        }
    }
    if (!controlTheMinVertexOfTrail || !tyreMark) return;
    const float dt = engine::Time::deltaTime();
    if (engine::Time::time() - tyreMarkEmittedTime < kGrowthSeconds) {
        // The rate eases towards 5 and the spacing towards 2. With 0.02 s a frame, the first call
        // lifts the rate from 0.5 to about 2.35 and the spacing from 0.05 to about 0.14.
        minVertexGrowthRate += (5 - minVertexGrowthRate) * engine::Mathf::Clamp01(20.5f * dt);
        currentMinvertexPoint += (2 - currentMinvertexPoint) * engine::Mathf::Clamp01(minVertexGrowthRate * dt);
    }
    tyreMark->minVertexDistance = currentMinvertexPoint;
}

void WheelEffects::DisableTyreMark() {
    // Makes repeated calls harmless: the skid sound is stopped once for each mark.
    if (!tyreMark || !tyreMark->emitting) return;
    tyreMark->minVertexDistance = 0.1f;
    tyreMark->emitting = false;
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopPlayingCarSkidSound();
    controlTheMinVertexOfTrail = false;
    currentMinvertexPoint = 0;
}

void WheelEffects::OnDestroy() {
    wheelReference.Reset();
    skidTrail.Reset();
    tyreMark.Reset();
    skidParticles.Reset();
    skidParticlesTransform.Reset();
    skidParticleMaterial.reset();
}

}  // namespace game
