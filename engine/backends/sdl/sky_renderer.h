#pragma once
#include "engine/backends/sdl/gl_program.h"

namespace engine {

class Material;
struct SceneView;

// The sky behind a camera: a gradient from a ground tone through the horizon to the zenith,
// coloured by the skybox material's "_Tint" and "_Exposure" and turned by its "_Rotation"
// (degrees about the vertical), with a brighter side where the sky's rotation faces. A material
// may bring its own "_HorizonColor" and "_ZenithColor" (a night sky) and a "_Stars" brightness.
class SkyRenderer {
public:
    SkyRenderer();
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    // Draws at the far plane, where nothing nearer was drawn. Null material: a neutral sky.
    void Draw(const SceneView& view, float fieldOfView, const Material* skybox);

private:
    GlProgram program_;
    GLint forwardLoc_, rightLoc_, upLoc_, tintLoc_, facingLoc_, horizonLoc_, zenithLoc_, starsLoc_;
    GLuint vao_ = 0;
};

}  // namespace engine
