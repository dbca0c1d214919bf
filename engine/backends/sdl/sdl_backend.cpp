#include "engine/backends/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>

#include "engine/audio/audio_world.h"
#include "engine/backends/sdl/fade_overlay.h"
#include "engine/backends/sdl/font_atlas.h"
#include "engine/backends/sdl/gl.h"
#include "engine/backends/sdl/mesh_cache.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/render_target.h"
#include "engine/backends/sdl/scene_renderer.h"
#include "engine/backends/sdl/sprite_atlas.h"
#include "engine/backends/sdl/sprite_batch.h"
#include "engine/backends/sdl/texture_cache.h"
#include "engine/backends/sdl/ui_renderer.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/render/render_frame.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

constexpr float kDefaultDpi = 96;
constexpr float kMinRenderScale = 0.25f;
// Buffers of meshes and textures nobody holds are freed this often.
constexpr long kSweepFrames = 600;
// What a display that does not report its refresh rate most likely runs at.
constexpr double kAssumedRefreshRate = 60;

// Drivers that draw nowhere a player can see; used only when asked for by SDL_VIDEODRIVER.
bool ShowsAWindow(std::string_view driver) { return driver != "offscreen" && driver != "dummy" && driver != "evdev"; }

// A driver whose display is named by the environment is only worth trying when it is named,
// so that a machine without one stays quiet.
bool MayReachADisplay(std::string_view driver) {
    if (driver == "x11") return std::getenv("DISPLAY") != nullptr;
    if (driver == "wayland") return std::getenv("WAYLAND_DISPLAY") != nullptr;
    return true;
}

// Starts SDL's video on the first driver that shows a window; true when one started.
bool StartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) || std::getenv("SDL_VIDEODRIVER")) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!ShowsAWindow(driver) || !MayReachADisplay(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<Backend> SdlBackend::Open(const HostOptions& options) {
    // Mesa's drivers then run the GL calls on a thread of their own, so that a software
    // rasteriser's vertex work leaves the main thread; "silent" keeps its note that the
    // environment set an option off stderr. Values already set are kept.
    setenv("mesa_glthread", "true", 0);
    setenv("MESA_DEBUG", "silent", 0);
    if (!StartVideo()) return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!std::getenv("SDL_VIDEODRIVER") && (!driver || !ShowsAWindow(driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("overlane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                          kDefaultHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A fixed step runs as fast as it can (screenshots, measurements); otherwise wait for the display.
    SDL_GL_SetSwapInterval(options.fixedDt > 0 ? 0 : 1);
    return std::unique_ptr<Backend>(new SdlBackend(window, context));
}

SdlBackend::SdlBackend(SDL_Window* window, void* context) : window_(window), context_(context) {
    RenderFrame::WindowOpened();
    textures_ = std::make_unique<TextureCache>();
    meshes_ = std::make_unique<MeshCache>();
    batch_ = std::make_unique<SpriteBatch>(textures_->white());
    font_ = std::make_unique<FontAtlas>();
    sprites_ = std::make_unique<SpriteAtlas>(*font_);
    ui_ = std::make_unique<UIRenderer>(*batch_, *textures_, *font_, *sprites_);
    scene_ = std::make_unique<SceneRenderer>(*meshes_, *textures_, *batch_, *font_, *ui_);
    fade_ = std::make_unique<FadeOverlay>(*batch_, *textures_);
    target_ = std::make_unique<RenderTarget>();
    // Made now and flushed, so that the driver's thread clears its storage while the game
    // loads its first scene.
    font_->texture();
    glFlush();
    UpdateSize();
}

SdlBackend::~SdlBackend() {
    RenderFrame::WindowClosed();
    audio_.Close();
    target_.reset();
    fade_.reset();
    scene_.reset();
    ui_.reset();
    sprites_.reset();
    font_.reset();
    batch_.reset();
    meshes_.reset();
    textures_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // Closing queues the window's last events (hidden, focus lost), which must not reach the
    // game of a window opened next (a test's, a benchmark's) and pause it.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
}

void SdlBackend::Attach() {
    attached_ = true;
    UpdateSize();
    if (!audio_.Open(AudioWorld::Get().sharedRenderer()))
        std::fprintf(stderr, "overlane: no sound device (%s), playing silently\n", SDL_GetError());
}

void SdlBackend::UpdateSize() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    input_.SetWindowSize(width_, height_, pixelWidth_, pixelHeight_);
    if (!Runtime::HasCurrent()) return;
    float dpi = kDefaultDpi;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = kDefaultDpi;
    Screen::Get().SetResolution(pixelWidth_, pixelHeight_);
    Screen::Get().SetDpi(dpi);
    Device::Get().SetScreen(pixelWidth_, pixelHeight_, dpi);
}

void SdlBackend::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSize();
}

bool SdlBackend::PumpEvents() {
    if (!attached_) Attach();
    Input& input = Input::Get();
    EventSystem& events = EventSystem::Get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        const bool altEnter = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        if (e.type == SDL_KEYDOWN && !e.key.repeat && (e.key.keysym.sym == SDLK_F11 || altEnter)) ToggleFullscreen();
        input_.Handle(e, input, events);
    }
    return true;
}

float SdlBackend::FrameSeconds() { return timer_.Next(); }

double SdlBackend::VsyncRate() const {
    if (SDL_GL_GetSwapInterval() == 0) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return kAssumedRefreshRate;
    return mode.refresh_rate;
}

void SdlBackend::DrawFrame() {
    if (!Runtime::HasCurrent()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, pixelWidth_, pixelHeight_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const RenderFrame& frame = RenderFrame::Get();
    ui_->BeginFrame();
    const float scale = std::clamp(frame.renderScale, kMinRenderScale, 1.0f);
    // Below full scale everything, overlay canvases included, draws into a smaller target
    // that is stretched over the window.
    int w = pixelWidth_, h = pixelHeight_;
    if (scale < 1) {
        w = std::max(1, int(std::lround(float(pixelWidth_) * scale)));
        h = std::max(1, int(std::lround(float(pixelHeight_) * scale)));
        target_->Bind(w, h);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    scene_->Render(frame, w, h, float(h) / float(std::max(1, pixelHeight_)));
    // The fade hides the world and the canvases drawn through its cameras; the overlay canvases
    // (menus, loading screens) stay readable, and UI that should fade too fades by its own
    // canvas group.
    fade_->Draw(frame.fadeColor, w, h);
    scene_->DrawOverlayCanvases(frame, w, h, pixelWidth_, pixelHeight_);
    if (scale < 1) target_->BlitToWindow(pixelWidth_, pixelHeight_);
    if (++framesDrawn_ % kSweepFrames == 0) {
        meshes_->Sweep();
        textures_->Sweep();
        sprites_->Sweep();
    }
}

const std::vector<const Graphic*>& SdlBackend::uiDrawn() const { return ui_->drawn(); }

void SdlBackend::Present() {
    DrawFrame();
    SDL_GL_SwapWindow(window_);
}

void SdlBackend::ReadPixels(std::vector<uint8_t>& rgba) const {
    rgba.resize(size_t(pixelWidth_) * size_t(pixelHeight_) * 4);
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelWidth_, pixelHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

bool SdlBackend::WriteScreenshot(const std::string& pngPath) {
    // The last frame again, this time kept in the back buffer to be read.
    DrawFrame();
    std::vector<uint8_t> rgba;
    ReadPixels(rgba);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque
    return WritePng(pngPath, pixelWidth_, pixelHeight_, rgba.data());
}

}  // namespace engine
