#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/host/script_runner.h"
#include "engine/render/render_frame.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

// The UI of the last frame as a window paints it. The frame's record already holds only what a
// rendering camera draws, in the window's order (camera views by depth, then the overlays).
namespace painted_ui {

inline std::vector<const engine::UIDrawItem*> PaintOrder() {
    std::vector<const engine::UIDrawItem*> out;
    for (const engine::UIDrawItem& item : engine::RenderFrame::Get().uiItems) out.push_back(&item);
    return out;
}

inline bool Within(const engine::SceneObject& o, const engine::SceneObject& root) {
    return &o == &root || o.transform().IsChildOf(&root.transform());
}

using engine::PathOf;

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
