#pragma once
#include "engine/backends/sdl/gl.h"

namespace engine {

// An offscreen colour + depth buffer for drawing the 3D view below the window's resolution,
// then stretched onto the window.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the buffer, (re)made at this size when it differs.
    void Bind(int width, int height);
    // Stretches it over the window's framebuffer, which is bound afterwards.
    void BlitToWindow(int windowWidth, int windowHeight) const;

private:
    void Release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
