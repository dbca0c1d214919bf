/*
 * Holds the shared mesh that an object's renderer looks up, adding its component kind at
 * construction and dropping it at destruction.
 */
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

// The geometry its object's MeshRenderer draws.
class MeshFilter final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::MeshFilter;
    using KindOwner = MeshFilter;
    MeshFilter() { AddKind(kKind); }
    ~MeshFilter() override { DropKind(kKind); }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
