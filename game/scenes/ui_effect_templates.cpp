// Placeholder unlock bursts under "UIElements/": a gold spray over the top edge and a blow from the
// lower left, each a one-shot particle system that waits for its Play.
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "game/driving/shape_build.h"
#include "game/scenes/game_scenes.h"

namespace game {

namespace {

void BuildBurst(engine::SceneObject& root, engine::Color color, float speed) {
    auto& burst = root.AddComponent<engine::ParticleSystem>();
    burst.playOnAwake = false;
    burst.loop = false;
    burst.duration = 0.5f;
    burst.startColor = color;
    burst.startSize = engine::MinMax{12, 28};
    burst.startLifetime = engine::MinMax{0.8f, 1.4f};
    burst.startSpeed = engine::MinMax{speed * 0.5f, speed};
    burst.emission.rateOverTime = 160;
    burst.material = shape_build::Paint(color, "Unlit");
}

}  // namespace

void RegisterUiEffectTemplates() {
    engine::Resources& resources = engine::Resources::Get();
    resources.RegisterTemplate("UIElements/GameLocationUnlockOverFlow_Particles",
                               {"GameLocationUnlockOverFlow_Particles", [](engine::SceneObject& root) {
                                    BuildBurst(root, {1, 0.76f, 0.23f, 1}, 600);
                                }});
    resources.RegisterTemplate("UIElements/GameLocationUnlockBlow_Particles",
                               {"GameLocationUnlockBlow_Particles", [](engine::SceneObject& root) {
                                    BuildBurst(root, {1, 1, 1, 1}, 900);
                                }});
}

}  // namespace game
