#pragma once
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

// Transform of a UI element: a rectangle placed by anchors on its parent's rectangle.
// The anchored values are the truth; the plain local position is kept in step with them so
// that the ordinary Transform API (position, SetPosition, InverseTransformPoint) sees the
// rectangle's pivot. Units are canvas units; under a screen-space canvas, world space is
// screen pixels with the origin at the bottom-left.
class RectTransform : public Transform {
public:
    static constexpr ComponentKind kKind = ComponentKind::RectTransform;
    using KindOwner = RectTransform;
    RectTransform() { AddKind(kKind); }
    ~RectTransform() override { DropKind(kKind); }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    // Pivot relative to the point the anchors give on the parent's rectangle.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    // Size beyond the distance between the anchors.
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Resizes along one axis to `size`, keeping anchors and pivot position.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    // rect() for a known parent rectangle (the empty one under a plain transform), so a walk down
    // the tree need not climb back to the root for every node.
    Rect RectIn(const Rect& parentRect) const;
    // A local rectangle's corners in GetLocalCorners' order.
    static void LocalCornersOf(const Rect& r, Vector3 corners[4]);
    // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Moving the local position moves the anchored position with it.
    void SetLocalPosition(Vector3 p) override;
    // Re-parenting, through any Transform reference, keeps the
    // cached positions in step at once. With worldPositionStays the rectangle stays where it
    // is on screen; without, it keeps its anchored values under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true) override;

    // Brings the cached local positions of this subtree in line with the anchored values.
    void SyncSubtree();
    // True when the parent changed since the positions were last brought in line.
    bool NeedsSync() const { return syncedParent_ != parent(); }
    // Local position of the pivot that the anchored values give, relative to the parent's pivot.
    Vector2 AnchoredLocalPosition() const;

    // The UI draw list's matrix to the world for this rectangle and what it was made from, so a
    // frame in which nothing above moved reuses it.
    struct DrawnPlacement {
        Matrix4x4 toWorld;
        uint64_t stamp = 0;        // a new one whenever toWorld changes; 0 before the first
        uint64_t parentStamp = 0;  // the stamp of the parent's matrix it was made under
        uint32_t version = 0;      // the placement version it was made at
        // The rectangle's corners in the world, made by the matrix of cornersStamp.
        Vector3 corners[4];
        Rect cornersRect;
        uint64_t cornersStamp = 0;
    };
    mutable DrawnPlacement drawn;

private:
    Rect ParentRect() const;
    // Point on the parent's rectangle that the anchored position is measured from.
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    const Transform* syncedParent_ = nullptr;
};

// Local-to-world matrix that reads rectangles from their anchored values, so it is right even
// before the cached positions were brought in line.
Matrix4x4 LocalToWorldMatrix(const Transform& t);

// Creates a scene object with a RectTransform under `parent` (null = scene root).
SceneObject& CreateUIObject(std::string name, Transform* parent = nullptr);

// The RectTransform of an object, or null when it has a plain transform.
RectTransform* GetRectTransform(const SceneObject& object);

}  // namespace engine
