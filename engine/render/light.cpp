/*
 * Lists each light in RenderWorld from Awake until OnDestroy, whether enabled or not.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/render/render_world.h"

namespace engine {

void Light::Awake() { RenderWorld::Get().lights.push_back(this); }
void Light::OnDestroy() { std::erase(RenderWorld::Get().lights, this); }

}  // namespace engine
