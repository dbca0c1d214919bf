/*
 * Volumes list themselves in RenderWorld from waking to destruction, so readers must check for
 * disabled ones.
 */
#include "engine/render/post_process_volume.h"

#include <algorithm>

#include "engine/render/render_world.h"

namespace engine {

void PostProcessVolume::Awake() { RenderWorld::Get().postProcessVolumes.push_back(this); }
void PostProcessVolume::OnDestroy() { std::erase(RenderWorld::Get().postProcessVolumes, this); }

}  // namespace engine
