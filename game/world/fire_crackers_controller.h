#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

// Fireworks on a road set; the first firework set of a race decides for all of them.
class FireCrackersController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> fireCrackerParticle;
    engine::Ref<engine::SceneObject> particleHolder;
    void Start() override;
};

}  // namespace game
