/*
 * Turns lists of boxes and plain colours into meshes, materials and positioned child objects,
 * MeshChild being Child plus a filter and a renderer.
 */
#include "game/driving/shape_build.h"

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace game::shape_build {

std::shared_ptr<engine::Mesh> Boxes(std::initializer_list<Box> boxes) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (const Box& b : boxes) {
        auto part = engine::Mesh::Box(b.size);
        // Taken before this box's vertices go in: a part's indices count from its own first vertex
        // and must be moved past the earlier boxes. If 24 vertices are already there, index 3 of
        // this part becomes 27.
        const auto base = uint32_t(mesh->vertices.size());
        for (engine::Vector3 v : part->vertices) mesh->vertices.push_back(v + b.centre);
        mesh->normals.insert(mesh->normals.end(), part->normals.begin(), part->normals.end());
        mesh->uv.insert(mesh->uv.end(), part->uv.begin(), part->uv.end());
        for (uint32_t i : part->indices) mesh->indices.push_back(base + i);
    }
    return mesh;
}

std::shared_ptr<engine::Material> Paint(engine::Color color, const std::string& shader) {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor(color);
    // Only an alpha below 1 changes the queue; at exactly 1 the material keeps the queue it was
    // made with.
    if (color.a < 1) material->renderQueue = engine::Material::TransparentQueue;
    return material;
}

engine::SceneObject& MeshChild(const std::string& name, engine::Transform& parent, engine::Vector3 localPosition,
                               std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    engine::SceneObject& o = Child(name, parent, localPosition);
    o.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return o;
}

engine::SceneObject& Child(const std::string& name, engine::Transform& parent, engine::Vector3 localPosition) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
    // Set after the object has its parent, so the position counts from that parent and not from
    // the scene's origin.
    o.transform().SetLocalPosition(localPosition);
    return o;
}

}  // namespace game::shape_build
