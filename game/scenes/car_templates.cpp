// Placeholder car models "Cars/Car0" to "Cars/Car14": a body and four wheels, painted with
// the car's first paint.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/types.h"
#include "game/scenes/game_scenes.h"

namespace game {

namespace {

void AddMesh(engine::SceneObject& o, std::shared_ptr<engine::Mesh> mesh, engine::Color color) {
    o.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    auto material = std::make_shared<engine::Material>();
    material->SetColor(color);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

void BuildCar(engine::SceneObject& root, int car) {
    // Longer bodies for the later, faster cars.
    const float length = 4.0f + 0.05f * float(car);
    engine::SceneObject& body = engine::SceneObject::Create("Body", &root.transform());
    AddMesh(body, engine::Mesh::Box({1.8f, 0.9f, length}), {1, 0.6824f, 0.0549f, 1});
    body.transform().SetLocalPosition({0, 0.45f, 0});
    const float wx = 0.85f, wz = length * 0.32f;
    const engine::Vector3 wheels[4] = {{-wx, 0, wz}, {wx, 0, wz}, {-wx, 0, -wz}, {wx, 0, -wz}};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& wheel = engine::SceneObject::Create("Wheel" + std::to_string(i), &root.transform());
        AddMesh(wheel, engine::Mesh::Cylinder(0.35f, 0.25f, 12), {0.08f, 0.08f, 0.08f, 1});
        wheel.transform().SetLocalPosition(wheels[i]);
        wheel.transform().SetLocalEulerAngles({0, 0, 90});
    }
}

}  // namespace

void RegisterCarTemplates() {
    for (int car = 0; car < kCarCount; ++car) {
        engine::Resources::Get().RegisterTemplate(
            "Cars/Car" + std::to_string(car),
            engine::Template{"Car" + std::to_string(car), [car](engine::SceneObject& root) { BuildCar(root, car); }});
    }
}

}  // namespace game
