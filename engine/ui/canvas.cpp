/*
 * Finds a canvas's root by walking up the hierarchy, fits root canvases to the screen and keeps
 * enabled canvases in the registry. The registry's Refresh calls FitToScreen, which stores the
 * scale factor on the root. Nested canvases read it from there and never use their own.
 */
#include "engine/ui/canvas.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* FindCanvasAbove(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

// The search starts at the parent, since starting here would find this canvas itself. Disabled
// canvases above count too.
bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !FindCanvasAbove(*parent);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    while (Transform* above = root->transform().parent()) {
        Canvas* c = FindCanvasAbove(*above);
        if (!c) break;
        root = c;
    }
    return root;
}

// Nested canvases draw at their root's scale.
float Canvas::scaleFactor() const { return rootCanvas()->scaleFactor_; }

RectTransform* Canvas::rectTransform() const { return GetRectTransform(gameObject()); }

// Does nothing on a nested canvas. At scale 2 a 1920x1080 screen gives a size of 960x540, centred
// at (960, 540).
void Canvas::FitToScreen(Vector2 screenSize) {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    auto* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenSize) : 1;
    // Written as a negation so that NaN falls back to 1 as well as zero and negatives; the size
    // below is divided by it.
    if (!(s > 0)) s = 1;
    scaleFactor_ = s;
    const Vector2 size = screenSize / s;
    const Vector2 centre = screenSize / 2;
    const Vector3 scale{s, s, s};
    // This runs every frame, so the setters are skipped when the rectangle already fits.
    if (rt->anchorMin() == Vector2::Zero() && rt->anchorMax() == Vector2::Zero() && rt->sizeDelta() == size &&
        rt->anchoredPosition() == centre && rt->localScale() == scale && rt->pivot() == Vector2{0.5f, 0.5f})
        return;
    rt->SetLocalScale(scale);
    rt->SetAnchorMin(Vector2::Zero());
    rt->SetAnchorMax(Vector2::Zero());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
}

void Canvas::ForceUpdateCanvases() {
    CanvasRegistry& registry = CanvasRegistry::Get();
    registry.Refresh();
    registry.RunLayoutGroups();
}

// Refresh must follow Add, as it walks the enabled list; the canvas is then fitted and in the draw
// order without waiting for the next frame.
void Canvas::OnEnable() {
    CanvasRegistry::Get().Add(*this);
    EventSystem::Get();  // pointer routing runs wherever there is a canvas
    CanvasRegistry::Get().Refresh();
}

void Canvas::OnDisable() { CanvasRegistry::Get().Remove(*this); }

// A disabled canvas that goes can leave a canvas below it as the root.
void Canvas::OnDestroy() { CanvasRegistry::Get().OnCanvasDestroyed(); }

}  // namespace engine
