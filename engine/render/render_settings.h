#pragma once
#include <memory>

#include "engine/math/color.h"

namespace engine {

class Cubemap;
class Material;

// Scene-wide lighting, fog and fade, read by the backend every frame. Per runtime.
class RenderSettings {
public:
    enum class AmbientMode { Skybox, Trilight, Flat };

    static RenderSettings& Get();

    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    float ambientIntensity = 1;
    // Fog is linear between the two distances from the camera.
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    std::shared_ptr<Material> skybox;
    // What reflective surfaces mirror; none: the skybox.
    std::shared_ptr<Cubemap> customReflection;
    // Laid over the whole 3D view by its alpha (0: not drawn); the UI stays on top of it.
    Color fadeColor{0, 0, 0, 0};
};

}  // namespace engine
