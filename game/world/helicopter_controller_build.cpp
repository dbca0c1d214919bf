// The race's helicopter and the invisible leader it follows.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/render/mesh.h"
#include "game/world/helicopter_controller.h"
#include "game/world/prop_build.h"

namespace game {

using namespace prop_build;

// Leader and copter are separate roots, as the controller places both in world space and derives
// the copter's position from the leader's. The body is a child of the copter, so the shake given
// to it leaves the copter's own position alone.
void BuildHelicopter() {
    engine::SceneObject& leader = AddGroup("HelicopterLeader", nullptr);
    engine::SceneObject& copter = AddGroup("Helicopter", nullptr);
    engine::SceneObject& body = AddGroup("HelicopterBody", &copter.transform());
    auto red = Paint(Hex("#D8262E")), dark = Paint(Hex("#1B1D22"));
    AddBox("Cabin", &body.transform(), {2.2f, 2.2f, 4}, {}, red);
    AddBox("Boom", &body.transform(), {0.5f, 0.5f, 5}, {0, 0.4f, -4.2f}, red);
    AddBox("Rotor", &body.transform(), {9, 0.1f, 0.4f}, {0, 1.4f, 0}, dark);
    auto& sound = copter.AddComponent<engine::AudioSource>();
    sound.loop = true;
    sound.spatialBlend = 1;
    sound.minDistance = 20;
    sound.maxDistance = 400;
    // The fields below must be in place before Start runs, as it uses the leader, the clip and the
    // distance.
    auto& controller = copter.AddComponent<HelicopterController>();
    controller.objectToFollow = &leader.transform();
    controller.helicopter = &copter;
    controller.helicopterLocalTransform = &body.transform();
    controller.sound = &sound;
    controller.helicopterClip = engine::Resources::Load<engine::AudioClip>("Sounds/Ambient/Helicopter_Loop");
    // Start puts the leader at z 120, so the copter, 20 behind it, first appears at about 100.
    controller.randomAppearanceDistance = 120;
}

}  // namespace game
