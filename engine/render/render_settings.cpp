/*
 * Fetches the scene settings that belong to the current runtime.
 */
#include "engine/render/render_settings.h"

#include "engine/core/runtime.h"

namespace engine {

RenderSettings& RenderSettings::Get() { return Runtime::Current().Get<RenderSettings>(); }

}  // namespace engine
