#pragma once
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
}

// Small builders for the flat-shaded props that world templates are made of.
namespace game::prop_build {

// "#RRGGBB" as an opaque colour.
engine::Color Hex(const char* rgb);
std::shared_ptr<engine::Material> Paint(engine::Color color);
// A child drawing `mesh` with `material` (null: the parent's) at `position` in the parent's space.
engine::SceneObject& AddMesh(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, engine::Vector3 position);
engine::SceneObject& AddBox(const std::string& name, engine::Transform* parent, engine::Vector3 size,
                            engine::Vector3 position, std::shared_ptr<engine::Material> material);
// An empty child at `position`.
engine::SceneObject& AddGroup(const std::string& name, engine::Transform* parent, engine::Vector3 position = {});

// Deterministic numbers for laying props out, so a template builds the same every time.
class Scatter {
public:
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1) {}
    float Range(float min, float max);
    int Pick(int count) { return int(Range(0, float(count) - 0.001f)); }

private:
    unsigned state_;
};

}  // namespace game::prop_build
