#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/text_mesh.h"
#include "engine/core/developer_console.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class Canvas;
class Material;
class Mesh;
class ParticleSystem;

// One enabled camera, in the order the views draw (increasing depth).
struct RenderView {
    Matrix4x4 view;  // world to camera space, as Camera::ViewMatrix
    Vector3 eye, right, up, forward;
    float fieldOfView = 60, nearClip = 0.3f, farClip = 1000;
    Rect viewport{0, 0, 1, 1};  // share of the target
    Camera::ClearFlags clear = Camera::ClearFlags::Skybox;
    Color background;
    int cullingMask = ~0;
    bool postProcessing = false;       // the camera's switch and a volume in effect
    const Material* sky = nullptr;     // the skybox, when the camera clears to it
};

// A mesh of the record by plain pointer, so that building and clearing the record count no
// references; its filter holds it until objects are next destroyed.
class MeshRef {
public:
    MeshRef() = default;
    MeshRef(const Mesh* mesh) : mesh_(mesh) {}
    const Mesh* get() const { return mesh_; }
    friend bool operator==(MeshRef a, const std::shared_ptr<Mesh>& b) { return a.mesh_ == b.get(); }

private:
    const Mesh* mesh_ = nullptr;
};

// One sub-mesh of a renderer with one of its materials.
struct DrawItem {
    MeshRef mesh;
    int subMesh = 0;
    uint32_t indexStart = 0, indexCount = 0;
    const Material* material = nullptr;  // never null: a default white one stands in
    Matrix4x4 model;
    int layer = 0;
    // The material's render queue; from Material::TransparentQueue on (or with a see-through
    // colour) the item blends.
    int sortKey = 0;
};

struct LightItem {
    Light::Type type = Light::Type::Point;
    Vector3 position, direction;  // direction: the way the light travels
    Color color;                  // colour x intensity
    float range = 10;
    float spotAngle = 30;
};

// Particles as quads facing the viewer: world space, or for a canvas's systems the canvas's
// pixels (x right, y up, z away from the viewer).
struct ParticleQuad {
    Vector3 centre;
    float size = 0;
    Color color;
};
struct ParticleBatch {
    const Material* material = nullptr;  // null: a soft round spot
    uint32_t first = 0, count = 0;       // into RenderFrame::particleQuads
    int layer = 0;
    int canvas = -1;  // index into RenderFrame::canvases; -1 for the 3D scene
};

struct TrailPoint {
    Vector3 position;
    float width = 0;
};
struct TrailItem {
    const Material* material = nullptr;
    uint32_t first = 0, count = 0;  // into RenderFrame::trailPoints, oldest first
    int layer = 0;
};

// A 3D text with one of its renderer's materials.
struct TextItem {
    const Material* material = nullptr;  // null when the text has none
    Color color;                         // text colour x material colour
    uint32_t textStart = 0, textLength = 0;  // into RenderFrame::textChars
    int fontSize = 0;
    float characterSize = 1;
    TextMesh::Anchor anchor = TextMesh::Anchor::UpperLeft;
    Vector3 position;
    float scale = 1;  // the transform's vertical scale
    int layer = 0;
};

struct FlareItem {
    Vector3 position;
    Color color;
    float brightness = 1;
    int layer = 0;
};

// One canvas (root or sorting on its own) of the UI draw list, drawn by sorting order:
// through its camera when it renders with one, else over everything.
struct CanvasDraw {
    int view = -1;  // index into RenderFrame::views; -1 for an overlay
    int sortingOrder = 0;
    uint32_t firstItem = 0, itemCount = 0;  // into RenderFrame::uiItems
    // Canvas pixels to the world, on the plane `planeDistance` in front of the camera.
    Matrix4x4 toWorld;
    int layer = 0;
};

// What is to be drawn this frame, built once at the end of the frame. The backend draws from
// this alone. The buffers are reused, so steady frames build it without allocating; the
// pointers are valid until objects are next destroyed.
class RenderFrame {
public:
    RenderFrame();
    // The record of the last finished frame, built now if nobody asked for it yet.
    static RenderFrame& Get();

    // Rebuilds the record from the runtime's rendering components and UI.
    void Build();
    // Ends a frame: with a window open the record is built now; headless nobody may ask, so it
    // is built on the first ask, the frame's development lines taken now as they last until
    // the frame's end.
    void EndFrame();
    // A window draws every frame, so while one is open every frame's end builds the record.
    static void WindowOpened() { ++openWindows_; }
    static void WindowClosed() { --openWindows_; }

    long frame = -1;  // Runtime::frameCount of the last build
    std::vector<RenderView> views;
    std::vector<DrawItem> items;
    std::vector<LightItem> lights;
    std::vector<ParticleQuad> particleQuads;
    std::vector<ParticleBatch> particles;
    std::vector<TrailPoint> trailPoints;
    std::vector<TrailItem> trails;
    std::string textChars;
    std::vector<TextItem> texts;
    std::vector<FlareItem> flares;
    std::vector<UIDrawItem> uiItems;
    std::string uiChars;  // the characters of uiItems' texts
    std::vector<CanvasDraw> canvases;
    std::vector<DebugLineItem> debugLines;  // development lines, world space
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 300;
    Color fadeColor{0, 0, 0, 0};
    float renderScale = 1;  // share of the screen's pixels the 3D views draw at

    std::string_view TextOf(const TextItem& t) const { return std::string_view(textChars).substr(t.textStart, t.textLength); }
    std::string_view TextOf(const UIDrawItem& item) const {
        return std::string_view(uiChars).substr(item.textLook.start, item.textLook.length);
    }

private:
    static constexpr int kHidden = -2;

    void Clear();
    void AddViews();
    void AddMeshes();
    void AddLights();
    void AddParticles();
    void AddTrails();
    void AddTexts();
    void AddFlares();
    void AddCanvases();
    void AddDebugLines();
    // Index into `canvases` of the canvas drawing the system, -1 outside canvases, kHidden
    // under a canvas that is not drawn.
    int CanvasIndexOf(const ParticleSystem& ps) const;

    static inline int openWindows_ = 0;
    bool stale_ = false;  // a frame ended since the last build
    std::vector<const Camera*> viewCameras_;     // parallel to views
    std::vector<const Canvas*> drawnCanvases_;  // parallel to canvases
};

}  // namespace engine
