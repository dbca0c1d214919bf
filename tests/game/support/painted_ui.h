#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/render/render_frame.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

// The UI of the last frame in the order a window paints it: each camera's canvases in the
// camera's pass when its culling mask takes the canvas's layer, then the overlay canvases. A
// canvas no camera draws is left out, as on screen.
namespace painted_ui {

inline std::vector<const engine::UIDrawItem*> PaintOrder() {
    const engine::RenderFrame& frame = engine::RenderFrame::Get();
    std::vector<const engine::UIDrawItem*> out;
    auto add = [&](const engine::CanvasDraw& c) {
        for (uint32_t i = 0; i < c.itemCount; ++i) out.push_back(&frame.uiItems[c.firstItem + i]);
    };
    for (size_t v = 0; v < frame.views.size(); ++v)
        for (const engine::CanvasDraw& c : frame.canvases)
            if (c.view == int(v) && (frame.views[v].cullingMask & (1 << (c.layer & 31)))) add(c);
    for (const engine::CanvasDraw& c : frame.canvases)
        if (c.view < 0) add(c);
    return out;
}

inline bool Within(const engine::SceneObject& o, const engine::SceneObject& root) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

inline std::string PathOf(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The part of the item's rectangle that shows on screen: a mask above it clips it.
inline engine::Rect VisibleRect(const engine::UIDrawItem& item) {
    if (!item.clipped) return item.rect;
    const engine::Rect& r = item.rect;
    const engine::Rect& c = item.clipRect;
    const float x0 = std::max(r.xMin(), c.xMin()), y0 = std::max(r.yMin(), c.yMin());
    const float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Screen rectangle of a UI object (pixels from the bottom-left).
inline engine::Rect ScreenRect(const engine::SceneObject& o) {
    engine::Vector3 c[4];
    engine::GetRectTransform(o)->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Whether any graphic of `o` or under it is painted on screen this frame (not fully transparent).
inline bool Painted(const engine::SceneObject& o) {
    const engine::Rect screen{0, 0, float(engine::Screen::Get().width()), float(engine::Screen::Get().height())};
    for (const engine::UIDrawItem* item : PaintOrder())
        if (item->graphic && item->color.a > 0 && Overlap(VisibleRect(*item), screen) && Within(item->graphic->gameObject(), o))
            return true;
    return false;
}

// The topmost visible graphic painted at `p`, or null.
inline const engine::SceneObject* TopmostAt(engine::Vector2 p) {
    const engine::SceneObject* top = nullptr;
    for (const engine::UIDrawItem* item : PaintOrder())
        if (item->graphic && item->color.a > 0 && VisibleRect(*item).Contains(p)) top = &item->graphic->gameObject();
    return top;
}

// Paths of the visible graphics painted over any part of `o` after its own first graphic, its
// own children left out: what hides part of it from the player.
inline std::vector<std::string> PaintedOver(const engine::SceneObject& o) {
    const engine::Rect area = ScreenRect(o);
    std::vector<std::string> over;
    bool reached = false;
    for (const engine::UIDrawItem* item : PaintOrder()) {
        if (!item->graphic) continue;
        const engine::SceneObject& g = item->graphic->gameObject();
        if (Within(g, o)) {
            reached = true;
            continue;
        }
        if (reached && item->color.a > 0.01f && Overlap(VisibleRect(*item), area)) over.push_back(PathOf(g));
    }
    return over;
}

}  // namespace painted_ui
