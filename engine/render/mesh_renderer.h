#pragma once
#include <cstdint>

#include "engine/render/renderer.h"

namespace engine {

class MeshFilter;

// Draws its object's MeshFilter mesh with the renderer's materials, one per submesh.
class MeshRenderer final : public Renderer {
public:
    static constexpr ComponentKind kKind = ComponentKind::MeshRenderer;
    using KindOwner = MeshRenderer;
    MeshRenderer() { AddKind(kKind); }
    ~MeshRenderer() override { DropKind(kKind); }

    Bounds bounds() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Where it woke among the runtime's mesh renderers; the draw order.
    uint64_t wakeSeq() const { return wakeSeq_; }
    // Its object's MeshFilter, or null; remembered, since every drawn frame asks.
    const MeshFilter* filter() const;

private:
    uint64_t wakeSeq_ = 0;
    mutable const MeshFilter* filter_ = nullptr;
    mutable uint32_t filterVersion_ = 0;  // the object's components version filter_ was found at
};

}  // namespace engine
