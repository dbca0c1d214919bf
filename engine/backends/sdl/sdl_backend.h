#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/audio_output.h"
#include "engine/backends/sdl/frame_timer.h"
#include "engine/backends/sdl/input_mapper.h"
#include "engine/host/host.h"

struct SDL_Window;

namespace engine {

class FadeOverlay;
class FontAtlas;
class Graphic;
class MeshCache;
class RenderTarget;
class SceneRenderer;
class SpriteAtlas;
class SpriteBatch;
class TextureCache;
class UIRenderer;

// The desktop: a resizable SDL2 window with an OpenGL 3.3 core context that draws the
// engine's scene and UI every frame, the sound device, and the mouse, keyboard and touch
// screen as the engine's input. It attaches to the current runtime on its first frame and
// draws that runtime's frame record; it keeps nothing of the runtime's (the sound device
// shares the mixer renderer), so the runtime may end first.
class SdlBackend final : public Backend {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // Null when no window with an OpenGL 3.3 context can be opened.
    static std::unique_ptr<Backend> Open(const HostOptions& options);
    ~SdlBackend() override;

    bool PumpEvents() override;
    void Present() override;
    float FrameSeconds() override;
    bool WriteScreenshot(const std::string& pngPath) override;
    // The window's display refresh rate while the swap waits for vsync (60 when the display
    // does not say); 0 with vsync off.
    double VsyncRate() const override;

    // Window pixels.
    int width() const { return pixelWidth_; }
    int height() const { return pixelHeight_; }
    // Draws the current runtime's last recorded frame into the back buffer without showing it;
    // black without a runtime.
    void DrawFrame();
    // The back buffer's pixels, rows from the bottom up.
    void ReadPixels(std::vector<uint8_t>& rgba) const;
    // The UI graphics the last drawn frame drew, in draw order.
    const std::vector<const Graphic*>& uiDrawn() const;

private:
    SdlBackend(SDL_Window* window, void* context);
    void Attach();
    void UpdateSize();
    void ToggleFullscreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<SpriteAtlas> sprites_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<FadeOverlay> fade_;
    std::unique_ptr<UIRenderer> ui_;
    std::unique_ptr<RenderTarget> target_;
    AudioOutput audio_;
    InputMapper input_;
    FrameTimer timer_;
    bool attached_ = false;
    int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace engine
