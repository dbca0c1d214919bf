#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace sdl_test {

using namespace engine;

struct Rgb {
    int r, g, b;
};

inline Rgb ToRgb(Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }

// A runtime with a real window (skipped when there is no display).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        // Held for the whole run, so the display and its driver stay loaded between tests and
        // whatever the driver keeps is still reachable when leaks are counted.
        static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        ASSERT_TRUE(videoHeld);
        HostOptions options;
        options.fixedDt = 1.0f / 60;
        owned = SdlBackend::Open(options);
        ASSERT_TRUE(owned) << "a display is set but no OpenGL 3.3 window opens";
        backend = static_cast<SdlBackend*>(owned.get());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->PumpEvents();
            rt.Step(1.0f / 60);
            backend->Present();
        }
    }

    // A camera at the origin looking along +Z over a black background.
    Camera& MakeCamera(float farPlane = 100) {
        auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
        camera.clearFlags = Camera::ClearFlags::SolidColor;
        camera.backgroundColor = Color::Black();
        camera.farClipPlane = farPlane;
        return camera;
    }

    static SceneObject& MakeMesh(const char* name, std::shared_ptr<Mesh> mesh, Vector3 position, Color color) {
        auto& o = SceneObject::Create(name);
        o.AddComponent<MeshFilter>().mesh = std::move(mesh);
        auto material = std::make_shared<Material>();
        material->SetColor(color);
        o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        o.transform().SetPosition(position);
        return o;
    }

    // A root canvas at one pixel per unit whose rectangles are placed by their lower-left
    // corner in window pixels.
    static SceneObject& MakeCanvas() {
        SceneObject& o = CreateUIObject("Canvas");
        o.AddComponent<CanvasScaler>().uiScaleMode = CanvasScaleMode::ConstantPixelSize;
        o.AddComponent<Canvas>();
        return o;
    }
    static SceneObject& MakeRect(const char* name, SceneObject& parent, Rect r) {
        SceneObject& o = CreateUIObject(name, &parent.transform());
        RectTransform& rt = *GetRectTransform(o);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        return o;
    }

    // Pixel of the last read frame, from the bottom-left.
    Rgb At(int x, int y) const {
        const size_t i = (size_t(y) * size_t(backend->width()) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Draws what the scene holds now: the record is rebuilt first, as at the end of a frame.
    void ReadFrame() {
        RenderFrame::Get().Build();
        backend->DrawFrame();
        backend->ReadPixels(pixels);
    }

    EngineRuntime rt;
    std::unique_ptr<Backend> owned;
    SdlBackend* backend = nullptr;
    std::vector<uint8_t> pixels;
};

inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace sdl_test
