/*
 * Flattens the UI canvases into draw items and a separate list of pointer targets. Build refreshes
 * the registry, OrderCanvases picks and sorts the canvases, and BuildCanvas walks each one's tree
 * depth first, handing matrix, alpha, clip and sorting order down in a Context. Matrices and
 * corners are kept on each RectTransform and checked by stamps drawn from lastStamp_, so the
 * corners of an unchanged rectangle are not transformed again. LiveTarget indexes the targets of
 * the last Build.
 */
#include "engine/ui/ui_render_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

Rect QuadBounds(const Vector3 corners[4]) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet get size 0, not a negative one: x spans 0 to 10 and 20 to 30
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void ApplyGroup(const CanvasGroup& group, float& alpha, bool& blocks) {
    alpha = group.ignoreParentGroups ? group.alpha : alpha * group.alpha;
    blocks = (group.ignoreParentGroups || blocks) && group.blocksRaycasts;
}

// Alpha and raycast blocking that the groups above a canvas hand down to it.
void InheritedGroups(const Transform* above, float& alpha, bool& blocks) {
    // Collected top-down so that ignoreParentGroups resets in the right place.
    const Transform* chain[64];
    int n = 0;
    // Fills the array from the nearest ancestor upwards, at most 64 of them, which is why the next
    // loop runs backwards.
    for (const Transform* p = above; p && n < 64; p = p->parent()) chain[n++] = p;
    for (int i = n - 1; i >= 0; --i)
        for (const auto& c : chain[i]->gameObject().components())
            if (auto* g = ComponentAs<CanvasGroup>(c.get()); g && g->enabled() && !g->IsDestroyed())
                ApplyGroup(*g, alpha, blocks);
}

// Every canvas above is enabled, so a canvas drawn on its own is not hidden by them.
bool CanvasesAboveEnabled(const Transform* above) {
    for (const Transform* p = above; p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

}  // namespace

UIRenderList& UIRenderList::Get() { return Runtime::Current().Get<UIRenderList>(); }

void UIRenderList::Build() {
    items_.clear();
    spans_.clear();
    textChars_.clear();
    targets_.clear();
    targetRefs_.clear();
    // The registry must be current before OrderCanvases reads it, and the loop below relies on the
    // order left in drawn_.
    CanvasRegistry::Get().Refresh();
    OrderCanvases();
    for (const DrawnCanvas& d : drawn_) BuildCanvas(*d.canvas, d.camera);
}

void UIRenderList::OrderCanvases() {
    // As the views draw: by depth, equal depths in the order the cameras woke.
    views_.clear();
    for (const Camera* c : RenderWorld::Get().cameras) {
        if (!c->isActiveAndEnabled()) continue;
        // Each camera goes after those of equal or lower depth: with depths 0 and 2 in the list,
        // another 0 lands at index 1, behind the first 0.
        size_t at = views_.size();
        while (at > 0 && views_[at - 1]->depth > c->depth) --at;
        views_.insert(views_.begin() + long(at), c);
    }
    drawn_.clear();
    for (Canvas* canvas : CanvasRegistry::Get().canvases()) {
        // Other nested canvases are drawn by the walk of the canvas above them; listing them here
        // would draw them twice.
        if (!canvas->isRootCanvas() && !canvas->overrideSorting) continue;
        const Canvas& root = *canvas->rootCanvas();
        const Camera* camera = root.renderMode == Canvas::RenderMode::ScreenSpaceCamera ? root.worldCamera.get() : nullptr;
        // Without a camera the canvas gets the index past the last view, so it sorts after the
        // camera canvases: with two views, 0 and 1 are cameras and 2 is the overlay. A camera-mode
        // root whose worldCamera is null lands here too.
        int view = int(views_.size());
        if (camera) {
            const auto it = std::find(views_.begin(), views_.end(), camera);
            if (it == views_.end()) continue;
            // Tests the layer of this canvas's own object, while the plane distance below is the
            // root's. Layer 5 tests bit value 32; the & 31 keeps the shift within the mask.
            if (!(camera->cullingMask & (1 << (canvas->gameObject().layer & 31)))) continue;
            if (root.planeDistance < camera->nearClipPlane || root.planeDistance > camera->farClipPlane) continue;
            view = int(it - views_.begin());
        }
        // Insertion by view keeps the sorting order within each; it allocates nothing once warm.
        size_t at = drawn_.size();
        while (at > 0 && drawn_[at - 1].view > view) --at;
        drawn_.insert(drawn_.begin() + long(at), {canvas, camera, view});
    }
}

void UIRenderList::BuildCanvas(Canvas& canvas, const Camera* camera) {
    if (!canvas.isActiveAndEnabled()) return;
    const Transform* above = canvas.transform().parent();
    if (!CanvasesAboveEnabled(above)) return;
    Context root;
    // Declared outside the branch because root keeps a pointer to it for the whole walk.
    Matrix4x4 aboveToWorld;
    if (above) {
        aboveToWorld = LocalToWorldMatrix(*above);
        root.parentToWorld = &aboveToWorld;
    }
    InheritedGroups(above, root.alpha, root.blocksRaycasts);
    root.sortingOrder = canvas.sortingOrder;
    const size_t first = items_.size();
    Walk(canvas.transform(), root, true);
    // Recorded even when the walk added nothing, with a count of 0.
    spans_.push_back({&canvas, camera, first, items_.size() - first});
}

// The parent's matrix times this placement's. A rectangle keeps it while neither its placement
// nor the matrix it was made under changed; a canvas root's parent matrix is made anew by every
// walk, so the root compares what it makes with what it kept. A plain transform keeps nothing.
const Matrix4x4& UIRenderList::ToWorld(const Transform& t, const RectTransform* rt, const Context& inherited,
                                       bool isCanvasRoot, Matrix4x4& plain, uint64_t& stamp) {
    if (rt) {
        RectTransform::DrawnPlacement& d = rt->drawn;
        // Stamp 0 means no matrix was made yet. A canvas root cannot take this path: its
        // parentStamp is 0 on every walk, so a move of something above it would go unnoticed.
        if (!isCanvasRoot && d.stamp != 0 && d.version == t.placementVersion() && d.parentStamp == inherited.parentStamp) {
            stamp = d.stamp;
            return d.toWorld;
        }
        const Matrix4x4 m = *inherited.parentToWorld * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        // The stamp changes only when the matrix does. A root that comes out the same keeps its
        // stamp, so the rectangles below still match their parentStamp and reuse their own
        // matrices.
        if (d.stamp == 0 || std::memcmp(&m, &d.toWorld, sizeof m) != 0) {
            d.toWorld = m;
            d.stamp = ++lastStamp_;
        }
        // Updated even when the matrix came out equal, so the next walk can take the early return.
        d.version = t.placementVersion();
        d.parentStamp = inherited.parentStamp;
        stamp = d.stamp;
        return d.toWorld;
    }
    plain = *inherited.parentToWorld * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // A new stamp on every walk makes rectangles directly below recompute their matrix, but if the
    // result is equal they keep their own stamp and so their corners.
    stamp = ++lastStamp_;
    return plain;
}

void UIRenderList::Walk(Transform& t, const Context& inherited, bool isCanvasRoot) {
    SceneObject& o = t.gameObject();
    if (!o.activeSelf() || o.IsDestroyed()) return;
    // A copy, so groups and masks found on this object reach its children but not its siblings.
    Context here = inherited;
    Graphic* graphic = nullptr;
    const Mask* mask = nullptr;
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed()) continue;
        // Tested before the general enabled check because a disabled nested canvas ends the whole
        // subtree, while other disabled components are only skipped.
        if (auto* canvas = ComponentAs<Canvas>(c)) {
            // A nested canvas that is off hides its subtree; one that sorts itself draws on its own.
            if (!isCanvasRoot && (!canvas->enabled() || canvas->overrideSorting)) return;
        } else if (!c->enabled()) {
            continue;
        } else if (auto* group = ComponentAs<CanvasGroup>(c)) {
            ApplyGroup(*group, here.alpha, here.blocksRaycasts);
        } else if (auto* g = ComponentAs<Graphic>(c)) {
            // The first enabled graphic on the object is the one drawn; of several masks the last
            // counts.
            if (!graphic) graphic = g;
        } else if (auto* m = ComponentAs<Mask>(c)) {
            mask = m;
        }
    }

    auto* rt = ComponentAs<RectTransform>(&t);
    // Lives in this frame because toWorld may refer to it and the children are handed its address.
    Matrix4x4 plainToWorld;
    uint64_t stamp;
    const Matrix4x4& toWorld = ToWorld(t, rt, inherited, isCanvasRoot, plainToWorld, stamp);
    // A canvas root may sit under anything; below it each rectangle comes from its parent's.
    const Rect rect = !rt ? Rect{} : isCanvasRoot ? rt->rect() : rt->RectIn(inherited.parentRect);
    if (rt && (graphic || mask)) {
        // Kept with the matrix they were placed by and the rectangle they came from.
        RectTransform::DrawnPlacement& d = rt->drawn;
        // The rectangle is compared as well as the stamp, since its size can change while the
        // matrix stays the same.
        if (d.cornersStamp != stamp || std::memcmp(&d.cornersRect, &rect, sizeof rect) != 0) {
            RectTransform::LocalCornersOf(rect, d.corners);
            for (auto& corner : d.corners) corner = toWorld.MultiplyPoint3x4(corner);
            d.cornersStamp = stamp;
            d.cornersRect = rect;
        }
        const Vector3* corners = d.corners;
        if (graphic) {
            UIDrawItem item;
            item.graphic = graphic;
            graphic->Describe(item);
            if (item.text) {
                // Look() leaves start at 0. The real offset is the length before appending: after
                // a text of 5 characters the next one starts at 5.
                item.textLook.start = uint32_t(textChars_.size());
                textChars_ += item.text->text;
            }
            item.size = {rect.width, rect.height};
            std::copy(corners, corners + 4, item.corners);
            item.rect = QuadBounds(corners);
            item.color = Multiply(graphic->color, graphic->tint);
            item.color.a *= here.alpha;
            item.clipped = here.clipped;
            item.clipRect = here.clip;
            item.sortingOrder = here.sortingOrder;
            item.raycastable = graphic->raycastTarget && here.blocksRaycasts;
            const bool hiddenByMask = mask && !mask->showMaskGraphic;
            // Drawing and hit testing part here: a graphic with alpha 0, or hidden by its mask, is
            // not drawn but can still catch pointers.
            if (!hiddenByMask && item.color.a > 0) items_.push_back(item);
            if (item.raycastable) {
                targets_.push_back(item);
                // Pushed together with targets_, so index i means the same graphic in both.
                targetRefs_.emplace_back(graphic);
            }
        }
        if (mask) {
            // Done after the object's own graphic was recorded, so the mask clips its children and
            // not itself. The clip is the upright bounds of the corners, so a rotated mask clips
            // to its bounding box.
            Rect r = QuadBounds(corners);
            here.clip = here.clipped ? Intersect(here.clip, r) : r;
            here.clipped = true;
        }
    }
    here.parentToWorld = &toWorld;
    here.parentStamp = stamp;
    here.parentRect = rect;
    const auto& children = t.children();
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], here, false);
}

Graphic* UIRenderList::LiveTarget(size_t i) const { return i < targetRefs_.size() ? targetRefs_[i].get() : nullptr; }

const std::vector<UIDrawItem>& BuildUIRenderList() {
    UIRenderList& list = UIRenderList::Get();
    list.Build();
    return list.items();
}

bool HitTest(const UIDrawItem& item, Vector2 p) {
    if (item.clipped && !(p.x >= item.clipRect.xMin() && p.x <= item.clipRect.xMax() &&
                          p.y >= item.clipRect.yMin() && p.y <= item.clipRect.yMax()))
        return false;
    // Solve p = c0 + a * (c3 - c0) + b * (c1 - c0) for the quad's own axes.
    const Vector3& o = item.corners[0];
    Vector2 u{item.corners[3].x - o.x, item.corners[3].y - o.y};
    Vector2 v{item.corners[1].x - o.x, item.corners[1].y - o.y};
    Vector2 d{p.x - o.x, p.y - o.y};
    float det = u.x * v.y - u.y * v.x;
    // A quad squashed to a line or a point has no two axes to solve for, so it is never hit.
    if (std::fabs(det) < 1e-6f) return false;
    // For corner (10, 10), u (100, 0), v (0, 50) and p (60, 20), d is (50, 10) and det 5000, so a
    // = 0.5 and b = 0.2: inside. Edges count as inside.
    float a = (d.x * v.y - d.y * v.x) / det;
    float b = (u.x * d.y - u.y * d.x) / det;
    return a >= 0 && a <= 1 && b >= 0 && b <= 1;
}

}  // namespace engine
