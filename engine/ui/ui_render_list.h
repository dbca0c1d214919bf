#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/matrix.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

// The canvases that are drawn, flattened into draw order: first the canvases drawn through a
// camera, camera by camera in the order the views draw (increasing depth), then the overlays;
// among those by sorting order; within a canvas parents before children and earlier siblings
// before later ones (later ones on top). A canvas drawn through a camera that does not render
// (off, its culling mask without the canvas's layer, the canvas's plane outside its clip range)
// is not drawn, so its graphics are neither listed nor hit.
// Rebuilt on demand; after warm-up a rebuild allocates nothing. The items point at the
// graphics, so they are valid until objects are next destroyed.
class UIRenderList {
public:
    static UIRenderList& Get();

    void Build();
    // Graphics to draw, back to front (hidden mask graphics and fully transparent ones left out).
    const std::vector<UIDrawItem>& items() const { return items_; }
    // The run of items() each drawn canvas (root, or sorting on its own) put in, in draw order.
    struct CanvasSpan {
        const Canvas* canvas;
        const Camera* camera;  // the camera it is drawn through; null for an overlay
        size_t first, count;
    };
    const std::vector<CanvasSpan>& canvasSpans() const { return spans_; }
    // The characters of the items' texts (TextLook::start and length).
    const std::string& textChars() const { return textChars_; }
    // Graphics that catch pointers, back to front, whatever their alpha.
    const std::vector<UIDrawItem>& raycastTargets() const { return targets_; }
    // The graphic of raycastTargets()[i], or null once it was destroyed (a handler may load a
    // scene while the list is in use).
    Graphic* LiveTarget(size_t i) const;

private:
    struct Context {
        const Matrix4x4* parentToWorld = &kIdentity;
        uint64_t parentStamp = 0;  // of parentToWorld (see RectTransform::DrawnPlacement); 0 above a canvas
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        int sortingOrder = 0;
        Rect parentRect;  // the parent's rectangle, empty under a plain transform
    };
    static inline const Matrix4x4 kIdentity = Matrix4x4::Identity();
    struct DrawnCanvas {
        Canvas* canvas;
        const Camera* camera;
        int view;  // index into views_; views_.size() for an overlay
    };
    // The rendering cameras by depth and the canvases they and the overlay draw, in draw order.
    void OrderCanvases();
    void BuildCanvas(Canvas& canvas, const Camera* camera);
    void Walk(Transform& t, const Context& inherited, bool isCanvasRoot);
    const Matrix4x4& ToWorld(const Transform& t, const RectTransform* rt, const Context& inherited, bool isCanvasRoot,
                             Matrix4x4& plain, uint64_t& stamp);

    std::vector<const Camera*> views_;
    std::vector<DrawnCanvas> drawn_;
    std::vector<UIDrawItem> items_;
    std::vector<CanvasSpan> spans_;
    std::string textChars_;
    std::vector<UIDrawItem> targets_;
    std::vector<Ref<Graphic>> targetRefs_;
    uint64_t lastStamp_ = 0;  // the last stamp given to a matrix of the walk
};

// Rebuilds the list for the renderer and returns what to draw.
const std::vector<UIDrawItem>& BuildUIRenderList();

// The item's quad (and its clip) contains the screen point.
bool HitTest(const UIDrawItem& item, Vector2 screenPoint);

}  // namespace engine
