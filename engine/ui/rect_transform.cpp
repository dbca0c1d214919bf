/*
 * Turns anchors, pivot, anchored position and size into a rectangle and a local position. The x
 * and y of localPosition_ are derived from those values and the parent's rectangle, so setters
 * that can affect children call SyncSubtree to recompute from this node down. SetLocalPosition
 * works backwards, deriving the anchored position from the local one. Rectangles are not stored:
 * each is worked out from its parent's on request.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas_registry.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& Axis(Vector2& v, RectAxis axis) { return axis == RectAxis::Horizontal ? v.x : v.y; }
}  // namespace

// Offsets are measured from the anchors: position 50, size 100 and pivot 0.5 give 0 here and 100
// for offsetMax.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vector2::One() - pivot_); }

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    SyncSubtree();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    SyncSubtree();
}

void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    SyncSubtree();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    if (NeedsSync()) {
        SyncSubtree();
        return;
    }
    // Moving the pivot does not move the children relative to it.
    Vector2 p = AnchoredLocalPosition();
    // Anchors govern x and y only, so z is carried over.
    localPosition_ = {p.x, p.y, localPosition_.z};
    MarkMoved();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    SyncSubtree();
}

// Moves the lower-left edges and leaves offsetMax alone. With offsets 0 and 100 and pivot 0.5,
// setting 20 shrinks the size to 80 and moves the position from 50 to 60, so the far edge stays at
// 60 + 40 = 100.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 shift = v - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Mul(shift, Vector2::One() - pivot_);
    SyncSubtree();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 shift = v - offsetMax();
    sizeDelta_ += shift;
    // The position takes the pivot's share of the growth, which keeps offsetMin where it was.
    anchoredPosition_ += Mul(shift, pivot_);
    SyncSubtree();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect parent = ParentRect();
    Vector2 parentSize{parent.width, parent.height};
    Vector2 span = Mul(parentSize, anchorMax_ - anchorMin_);
    // sizeDelta is what is added to the anchors' span: parent width 400 with anchors 0.25 and 0.75
    // spans 200, so a size of 300 stores 100.
    Axis(sizeDelta_, axis) = size - Axis(span, axis);
    SyncSubtree();
}

// Without a RectTransform as parent, the default Rect stands in.
Rect RectTransform::ParentRect() const {
    auto* p = ComponentAs<RectTransform>(parent());
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parent) const {
    Vector2 size = Mul({parent.width, parent.height}, anchorMax_ - anchorMin_) + sizeDelta_;
    // The origin is the pivot: size 200 x 100 with pivot (0.5, 0) gives x -100, y 0.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point between the anchors picked out by the pivot, in the parent's local space. Anchors 0
// and 1 with pivot 0.5 over a parent from -100 to 100 give 0.
Vector2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Vector2{parent.x, parent.y} + Mul({parent.width, parent.height}, anchor);
}

Vector2 RectTransform::AnchoredLocalPosition() const { return AnchorReference() + anchoredPosition_; }

void RectTransform::GetLocalCorners(Vector3 corners[4]) const { LocalCornersOf(rect(), corners); }

void RectTransform::LocalCornersOf(const Rect& r, Vector3 corners[4]) {
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 toWorld = LocalToWorldMatrix(*this);
    for (int i = 0; i < 4; ++i) corners[i] = toWorld.MultiplyPoint3x4(corners[i]);
}

void RectTransform::SetLocalPosition(Vector3 p) {
    // Solved backwards from p, so a later sync under the same parent rectangle arrives at p again.
    anchoredPosition_ = Vector2{p.x, p.y} - AnchorReference();
    localPosition_ = p;
    MarkMoved();
    if (NeedsSync()) SyncSubtree();  // re-parented: the children's parent rectangle may differ
}

void RectTransform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Before the move: what its OnEnable calls run may refresh the canvases meanwhile.
    CanvasRegistry::Get().NoteRectMoved();
    Transform::SetParent(newParent, worldPositionStays);
    if (NeedsSync()) SyncSubtree();
}

void RectTransform::SyncSubtree() {
    Vector2 p = AnchoredLocalPosition();
    localPosition_ = {p.x, p.y, localPosition_.z};
    MarkMoved();
    syncedParent_ = parent();
    // Stops at a child without a RectTransform; rectangles below it do not depend on this one.
    for (Transform* child : children())
        if (auto* r = ComponentAs<RectTransform>(child)) r->SyncSubtree();
}

Matrix4x4 LocalToWorldMatrix(const Transform& t) {
    Vector3 local = t.localPosition();
    if (auto* r = ComponentAs<RectTransform>(&t)) {
        // Computed from the anchors, not read from localPosition_, so the matrix is right even
        // before a pending sync.
        Vector2 p = r->AnchoredLocalPosition();
        local = {p.x, p.y, local.z};
    }
    Matrix4x4 m = Matrix4x4::TRS(local, t.localRotation(), t.localScale());
    return t.parent() ? LocalToWorldMatrix(*t.parent()) * m : m;
}

SceneObject& CreateUIObject(std::string name, Transform* parent) {
    SceneObject& o = SceneObject::Create(std::move(name), parent, std::make_shared<RectTransform>());
    // Gives the new object a position and syncedParent_ that match its parent before the caller
    // gets it.
    static_cast<RectTransform&>(o.transform()).SyncSubtree();
    return o;
}

RectTransform* GetRectTransform(const SceneObject& object) {
    return ComponentAs<RectTransform>(&object.transform());
}

}  // namespace engine
