#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
class SceneObject;
class Transform;
}  // namespace engine

// Small builders for the placeholder geometry of templates made in code.
namespace game::shape_build {

struct Box {
    engine::Vector3 centre, size;
};

// One mesh of several axis-aligned boxes.
std::shared_ptr<engine::Mesh> Boxes(std::initializer_list<Box> boxes);
// A lit material of one colour; `shader` "Unlit" for lamps and glows.
std::shared_ptr<engine::Material> Paint(engine::Color color, const std::string& shader = "Default");
// A child at `localPosition` drawing `mesh` with `material`.
engine::SceneObject& MeshChild(const std::string& name, engine::Transform& parent, engine::Vector3 localPosition,
                               std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
// An empty child at `localPosition`.
engine::SceneObject& Child(const std::string& name, engine::Transform& parent, engine::Vector3 localPosition = {});

}  // namespace game::shape_build
