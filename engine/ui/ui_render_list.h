#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/matrix.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class Canvas;
class RectTransform;
class Transform;

// The canvases flattened into draw order: canvases by sorting order, and within a canvas
// parents before children and earlier siblings before later ones (later ones on top).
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
    void BuildCanvas(Canvas& canvas);
    void Walk(Transform& t, const Context& inherited, bool isCanvasRoot);
    const Matrix4x4& ToWorld(const Transform& t, const RectTransform* rt, const Context& inherited, bool isCanvasRoot,
                             Matrix4x4& plain, uint64_t& stamp);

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
