/*
 * Steps the runtime's particle systems and trails, and keeps the list of shown mesh renderers
 * sorted by when they woke.
 */
#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {

RenderWorld& RenderWorld::Get() { return Runtime::Current().Get<RenderWorld>(); }

void RenderWorld::Simulate() {
    const float dt = Time::deltaTime();
    for (ParticleSystem* p : particleSystems)
        if (p->isActiveAndEnabled()) p->Simulate(dt);
    for (TrailRenderer* t : trails)
        if (t->isActiveAndEnabled()) t->Record(float(Runtime::Current().time()));
}

void RenderWorld::ShowMeshRenderer(MeshRenderer* r) {
    // The binary search relies on the list being sorted by wakeSeq. Inserting at the place found
    // keeps it so, and a renderer already there is not added twice.
    const auto at = std::lower_bound(shownMeshRenderers.begin(), shownMeshRenderers.end(), r,
                                     [](const MeshRenderer* a, const MeshRenderer* b) { return a->wakeSeq() < b->wakeSeq(); });
    if (at == shownMeshRenderers.end() || *at != r) shownMeshRenderers.insert(at, r);
}

// Hiding one that is not listed does nothing.
void RenderWorld::HideMeshRenderer(MeshRenderer* r) { std::erase(shownMeshRenderers, r); }

}  // namespace engine
