/*
 * Keeps each flare listed in RenderWorld, as a raw pointer, from Awake to OnDestroy.
 */
#include "engine/render/lens_flare.h"

#include <algorithm>

#include "engine/render/render_world.h"

namespace engine {

void LensFlare::Awake() { RenderWorld::Get().lensFlares.push_back(this); }
void LensFlare::OnDestroy() { std::erase(RenderWorld::Get().lensFlares, this); }

}  // namespace engine
