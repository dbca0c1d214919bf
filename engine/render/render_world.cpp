#include "engine/render/render_world.h"

#include "engine/core/runtime.h"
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

}  // namespace engine
