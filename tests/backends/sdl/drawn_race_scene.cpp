/*
 * Fills the current runtime with a fixed, repeatable race scene. Global render settings come
 * first, then the objects are created between BeginBuild and EndBuild. The cars are collected in a
 * list as they are made, because the smoke, trails and labels are later parented to the first six
 * and travel with them. Meshes and most repeated materials are created once and shared, while each
 * car body gets a colour of its own.
 */
#include "backends/sdl/drawn_race_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

using namespace engine;

namespace {

// Moves its object forward at a frame-rate independent speed. The camera keeps the default 30 and
// the cars are set to 20, so the camera gradually gains on them.
struct Drive : Component {
    float speed = 30;
    void Update() override { transform().Translate({0, 0, speed * Time::deltaTime()}); }
};

// Each call makes a new material, so objects share one only when the caller passes the same
// pointer on, as the wheels do with tyre.
std::shared_ptr<Material> Colored(Color c) {
    auto m = std::make_shared<Material>();
    m->SetColor(c);
    return m;
}

void AddMesh(SceneObject& o, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
    o.AddComponent<MeshFilter>().mesh = mesh;
    o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

}  // namespace

void BuildDrawnRaceScene() {
    Runtime& rt = Runtime::Current();
    RenderSettings& rs = RenderSettings::Get();
    rs.fog = true;
    rs.fogColor = {0.7f, 0.75f, 0.8f, 1};
    // Fog ends at 170, inside the camera's far plane of 180, so objects have faded into it before
    // they are clipped.
    rs.fogStartDistance = 40;
    rs.fogEndDistance = 170;
    rs.ambientLight = {0.45f, 0.45f, 0.5f, 1};
    rs.skybox = std::make_shared<Material>("Skybox");
    rs.skybox->SetColor("_Tint", {0.5f, 0.55f, 0.6f, 1});
    rs.skybox->SetFloat("_Exposure", 1.1f);

    rt.BeginBuild();
    auto& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().farClipPlane = 180;
    cam.transform().SetPosition({0, 3, -7});
    cam.transform().SetEulerAngles({12, 0, 0});
    cam.AddComponent<Drive>();

    auto& sun = SceneObject::Create("Sun");
    auto& light = sun.AddComponent<Light>();
    light.type = Light::Type::Directional;
    sun.transform().SetEulerAngles({40, 30, 0});
    for (int i = 0; i < 4; ++i) {
        auto& lamp = SceneObject::Create("Lamp" + std::to_string(i));
        auto& l = lamp.AddComponent<Light>();
        l.color = {1, 0.8f, 0.5f, 1};
        l.range = 15;
        // Lamps alternate sides, 30 apart: the first is at x = -8, z = 20, the second at x = 8, z
        // = 50.
        lamp.transform().SetPosition({i % 2 ? 8.0f : -8.0f, 6, 20.0f + 30.0f * float(i)});
    }

    auto& road = SceneObject::Create("Road");
    AddMesh(road, Mesh::Plane(14, 400), Colored({0.18f, 0.18f, 0.2f, 1}));
    road.transform().SetPosition({0, 0, 150});
    auto& grass = SceneObject::Create("Grass");
    AddMesh(grass, Mesh::Plane(400, 400), Colored({0.2f, 0.45f, 0.15f, 1}));
    // Slightly lower than the road, because two surfaces in the same plane would flicker against
    // each other.
    grass.transform().SetPosition({0, -0.05f, 150});

    const auto body = Mesh::Box({1.8f, 1.2f, 4.2f});
    const auto wheel = Mesh::Cylinder(0.35f, 0.3f, 16);
    const auto tyre = Colored({0.05f, 0.05f, 0.05f, 1});
    std::vector<SceneObject*> cars;
    for (int i = 0; i < 60; ++i) {
        auto& car = SceneObject::Create("Car" + std::to_string(i));
        cars.push_back(&car);
        AddMesh(car, body, Colored({0.2f + 0.013f * float(i), 0.3f, 0.8f - 0.01f * float(i), 1}));
        // Four lanes at x = -4.8, -1.6, 1.6 and 4.8. Each car is 6 further on than the last, so
        // neighbours in one lane are 24 apart and the bodies, 4.2 long, start clear of each other.
        car.transform().SetPosition({float(i % 4) * 3.2f - 4.8f, 0.8f, 10.0f + float(i) * 6.0f});
        car.AddComponent<Drive>().speed = 20;
        for (int w = 0; w < 4; ++w) {
            auto& o = SceneObject::Create("Wheel", &car.transform(), nullptr);
            AddMesh(o, wheel, tyre);
            // The low bit of w picks the side and w < 2 the front axle, so w = 3 is right rear.
            // Height 0.8 - 0.45 = 0.35 equals the wheel radius, which rests the wheel on the road.
            o.transform().SetLocalPosition({w % 2 ? 0.9f : -0.9f, -0.45f, w < 2 ? 1.4f : -1.4f});
            // Lays the upright cylinder on its side so that its axis runs across the car.
            o.transform().SetLocalEulerAngles({0, 0, 90});
        }
    }
    const auto trunk = Mesh::Cylinder(0.3f, 4, 12);
    const auto crown = Mesh::Box({2.5f, 2.5f, 2.5f});
    const auto bark = Colored({0.35f, 0.25f, 0.15f, 1}), leaves = Colored({0.15f, 0.5f, 0.2f, 1});
    for (int i = 0; i < 100; ++i) {
        // Integer division gives both trees of a pair the same z: i = 6 and i = 7 both stand at
        // 24, on opposite sides.
        const float x = i % 2 ? 11.0f : -11.0f, z = float(i / 2) * 8.0f;
        auto& t = SceneObject::Create("Trunk");
        AddMesh(t, trunk, bark);
        t.transform().SetPosition({x, 2, z});
        auto& c = SceneObject::Create("Crown");
        AddMesh(c, crown, leaves);
        // The crown spans heights 3.75 to 6.25 and so overlaps the top of the trunk, which ends at
        // 4.
        c.transform().SetPosition({x, 5, z});
    }

    for (int i = 0; i < 2; ++i) {
        auto& smoke = SceneObject::Create("Exhaust", &cars[size_t(i)]->transform(), nullptr);
        auto& ps = smoke.AddComponent<ParticleSystem>();
        ps.emission.rateOverTime = 60;
        ps.startLifetime = 1.5f;
        ps.startSpeed = 2;
        ps.startSize = 0.5f;
        ps.startColor = {0.6f, 0.6f, 0.6f, 0.5f};
        // Particles stay where they were emitted instead of moving with the car. At 60 a second
        // living 1.5 seconds, each system levels off at about 90.
        ps.simulationSpace = ParticleSystem::Space::World;
        ps.material = std::make_shared<Material>("Particles/Additive");
        // Offset by 2 so that trails go on cars 2 and 3, leaving 0 and 1 with the smoke.
        auto& trail = SceneObject::Create("Trail", &cars[size_t(i + 2)]->transform(), nullptr);
        auto& tr = trail.AddComponent<TrailRenderer>();
        tr.time = 1;
        tr.startWidth = 0.4f;
        tr.endWidth = 0;
        tr.SetSharedMaterial(Colored({1, 0.2f, 0.2f, 0.6f}));
    }
    for (int i = 0; i < 6; ++i) {
        auto& label = SceneObject::Create("Label", &cars[size_t(i)]->transform(), nullptr);
        auto& tm = label.AddComponent<TextMesh>();
        tm.text = "CAR " + std::to_string(i);
        tm.anchor = TextMesh::Anchor::LowerCenter;
        tm.characterSize = 0.2f;
        label.transform().SetLocalPosition({0, 1.5f, 0});
    }
    rt.EndBuild();
}
