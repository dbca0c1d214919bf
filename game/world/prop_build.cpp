/*
 * Turns colours, meshes and positions into scene objects for code-built props. AddBox goes through
 * AddMesh, which attaches a filter and a renderer, while AddGroup makes a bare parent to hang
 * parts on. Paint makes a new material per call, so parts that should share one must reuse its
 * result.
 */
#include "game/world/prop_build.h"

#include <cstdlib>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace game::prop_build {

// Text that does not parse as hexadecimal reads as 0 and so gives black.
engine::Color Hex(const char* rgb) {
    const long v = std::strtol(rgb + (rgb[0] == '#' ? 1 : 0), nullptr, 16);
    return {float((v >> 16) & 0xff) / 255, float((v >> 8) & 0xff) / 255, float(v & 0xff) / 255, 1};
}

std::shared_ptr<engine::Material> Paint(engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->SetColor(color);
    return material;
}

engine::SceneObject& AddMesh(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, engine::Vector3 position) {
    // Parts of a merged group take the group's material.
    if (!material && parent)
        if (auto* group = parent->gameObject().GetComponent<engine::MeshRenderer>()) material = group->sharedMaterial();
    engine::SceneObject& o = engine::SceneObject::Create(name, parent);
    o.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    o.transform().SetLocalPosition(position);
    return o;
}

engine::SceneObject& AddBox(const std::string& name, engine::Transform* parent, engine::Vector3 size,
                            engine::Vector3 position, std::shared_ptr<engine::Material> material) {
    return AddMesh(name, parent, engine::Mesh::Box(size), std::move(material), position);
}

engine::SceneObject& AddGroup(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
    engine::SceneObject& o = engine::SceneObject::Create(name, parent);
    o.transform().SetLocalPosition(position);
    return o;
}

// Advances the state by a linear congruential step with unsigned wraparound, then uses the upper
// bits, as the low ones repeat quickly. Dividing by 2^24 gives a fraction from 0 to just under 1.
float Scatter::Range(float min, float max) {
    state_ = state_ * 1664525u + 1013904223u;
    return min + (max - min) * float(state_ >> 8) / float(1u << 24);
}

}  // namespace game::prop_build
