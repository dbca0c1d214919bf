/*
 * Declares the wheel component together with the references and growth values its methods share
 * from one skid to the next.
 */
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"

namespace engine {
class Material;
class ParticleSystem;
class SceneObject;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

// One rear wheel's tyre mark and skid puff, started and stopped by the car.
class WheelEffects : public engine::Component {
public:
    engine::Ref<engine::Transform> wheelReference;
    // Kept only in the race scene; Start empties it elsewhere.
    engine::Template skidTrailPrefab;
    engine::Ref<engine::Transform> skidTrail;
    engine::Ref<engine::TrailRenderer> tyreMark;
    engine::Ref<engine::ParticleSystem> skidParticles;
    std::shared_ptr<engine::Material> skidParticleMaterial;
    engine::Ref<engine::Transform> skidParticlesTransform;
    // True from a mark's start until DisableTyreMark; while it is set, the growth values below
    // aren't started afresh.
    bool controlTheMinVertexOfTrail = false;
    float tyreMarkEmittedTime = 0;
    // Spacing at which each new mark begins.
    float initialMinVertexPoint = 0.05f;
    float currentMinvertexPoint = 0;
    float minVertexGrowthRate = 0;

    void Start() override;
    void OnDestroy() override;

    void StartSkidTrail();
    void EnableTyreMark();
    void DisableTyreMark();
};

}  // namespace game
