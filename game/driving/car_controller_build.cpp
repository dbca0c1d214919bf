/*
 * Creates the scene objects that the car finds by name: a road-wide kinematic box carrying the
 * road's speed-line plane, two bare contact markers, and an orange fire under a holder that waits
 * far behind the origin until a crash moves it.
 */
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/mesh.h"
#include "game/driving/car_controller.h"
#include "game/driving/shape_build.h"

namespace game {

void BuildCarSceneObjects() {
    // Road-wide, so that every vehicle the car passes leaves it.
    engine::SceneObject& monitor = engine::SceneObject::Create("OverTakeMonitor");
    monitor.transform().SetPosition({0, 1.2f, 0});
    auto& box = monitor.AddComponent<engine::BoxCollider>();
    box.size = {14, 2.4f, 0.5f};
    monitor.AddComponent<engine::Rigidbody>().isKinematic = true;
    // Local y -1.18 under a parent at 1.2 puts the plane 0.02 above y 0. Its alpha starts at 0;
    // SimulateSpeedLines raises it with speed.
    shape_build::MeshChild("Asphalt_SpeedLines", monitor.transform(), {0, -1.18f, 6}, engine::Mesh::Plane(13, 30),
                           shape_build::Paint({0.75f, 0.75f, 0.75f, 0}, "Unlit"));

    engine::SceneObject::Create("CollisionPlace");
    engine::SceneObject::Create("CollisionPlaceNormal");

    engine::SceneObject& explosion = engine::SceneObject::Create("CrashExplosionHolder");
    explosion.transform().SetPosition({0, 0, -1000});
    auto& fire = engine::SceneObject::Create("CrashExplosion", &explosion.transform()).AddComponent<engine::ParticleSystem>();
    fire.startColor = {1, 0.5f, 0.15f, 1};
    fire.startSize = engine::MinMax{0.6f, 1.4f};
    fire.startLifetime = engine::MinMax{0.6f};
    fire.startSpeed = engine::MinMax{3};
    fire.emission.rateOverTime = 40;
    fire.material = shape_build::Paint({1, 0.5f, 0.15f, 1}, "Unlit");
}

}  // namespace game
