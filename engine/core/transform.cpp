/*
 * Converts between local and world space, edits the parent and child links, and caches world
 * placements. The plain getters recompute by walking up the parents, whereas world() returns a
 * cached result and refreshes it only when stale. Changes to local values or to the parent go
 * through the Mark methods, which flag the subtree. That marking must follow each such write, or
 * world() would keep returning the old placement.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// An axis with zero scale yields 0 instead of infinity or NaN, so a point flattened on that axis
// can't be recovered.
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
}  // namespace

// Scales, rotates, then translates, and passes the result up to the parent. With no rotation,
// local x 3 at scale 2 and position 1 gives 7; a parent at 10 with scale 1 makes it 17.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition() + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order: the ancestors first, from the root down, then this
// object's translation, rotation and scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - localPosition()), localScale_);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition()) : localPosition();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// A per-axis product that ignores rotation, so the skew from a rotated child under an unevenly
// scaled parent isn't represented.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::GetWorldTRS(Vector3& position, Quaternion& rotation, Vector3& lossyScale) const {
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        // The array holds this object and up to 63 ancestors. A deeper chain falls back to the
        // single getters, which have no such limit.
        if (n == kMaxDepth) {
            position = this->position();
            rotation = this->rotation();
            lossyScale = this->lossyScale();
            return;
        }
        // chain[0] is this object and chain[n - 1] the root.
        chain[n++] = t;
    }
    // Rotation and scale fold from the root down, the position from this object up, as the
    // single getters do.
    rotation = chain[n - 1]->localRotation_;
    lossyScale = chain[n - 1]->localScale_;
    for (int i = n - 2; i >= 0; --i) {
        rotation = rotation * chain[i]->localRotation_;
        lossyScale = Vector3::Scale(lossyScale, chain[i]->localScale_);
    }
    position = chain[0]->localPosition_;
    for (int i = 1; i < n; ++i)
        position = chain[i]->localPosition_ + chain[i]->localRotation_ * Vector3::Scale(chain[i]->localScale_, position);
}

// The reference points at the cache itself, so its contents change in place when a later call
// refreshes it.
const Transform::WorldPlacement& Transform::world() const {
    if (!worldStale_) return world_;
    // The refresh below overwrites world_, so the old values are saved to decide whether the
    // matrix needs rebuilding.
    const Quaternion keptRotation = world_.rotation;
    const Vector3 keptScale = world_.lossyScale;
    if (!parent_) {
        GetWorldTRS(world_.position, world_.rotation, world_.lossyScale);
    } else {
        // The parents first, so none of them stays stale above a fresh one. Rotation and scale
        // fold from the root down, so the parent's are this one's but for the last step, to the
        // same bits.
        const WorldPlacement& above = parent_->world();
        world_.rotation = above.rotation * localRotation_;
        world_.lossyScale = Vector3::Scale(above.lossyScale, localScale_);
        // The position folds from here up; every step but the root's is kept, since the root
        // alone moves most often (the road moving under the cars).
        const Transform* root = parent_;
        // With unrotated, unscaled objects at x 10 (root), 2 and 3, the last one keeps 5 here and
        // lands at 15. If the root moves to 20, the kept 5 gives 25 without another fold through
        // the middle object.
        if (positionUnderRootStale_) {
            Vector3 p = localPosition_;
            for (; root->parent_; root = root->parent_)
                p = root->localPosition_ + root->localRotation_ * Vector3::Scale(root->localScale_, p);
            positionUnderRoot_ = p;
        } else {
            while (root->parent_) root = root->parent_;
        }
        world_.position =
            root->localPosition_ + root->localRotation_ * Vector3::Scale(root->localScale_, positionUnderRoot_);
    }
    // Moved without turning or scaling (all the road, every frame): only the matrix's
    // translation, which is the position itself, changes.
    if (!matrixMade_ || std::memcmp(&keptRotation, &world_.rotation, sizeof keptRotation) != 0 ||
        std::memcmp(&keptScale, &world_.lossyScale, sizeof keptScale) != 0) {
        world_.matrix = Matrix4x4::TRS(world_.position, world_.rotation, world_.lossyScale);
        matrixMade_ = true;
    } else {
        world_.matrix(0, 3) = world_.position.x;
        world_.matrix(1, 3) = world_.position.y;
        world_.matrix(2, 3) = world_.position.z;
    }
    // Cleared only after the parents were refreshed, which preserves the rule that nothing below a
    // stale transform is fresh.
    worldStale_ = false;
    positionUnderRootStale_ = false;
    return world_;
}

// The version rises even if the cache is already stale, because readers of placementVersion()
// track changes separately from world().
void Transform::MarkMoved() {
    ++placementVersion_;
    // A root's own values are not in its subtree's positions under it.
    if (parent_) MarkChainStale();
    else MarkWorldStale();
}

// Marks the full chain even when this object has just become a root, since its descendants now
// fold up to a different root.
void Transform::MarkParentChanged() {
    ++placementVersion_;
    MarkChainStale();
}

void Transform::MarkWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* child : children_) child->MarkWorldStale();
}

// A stale position under the root comes with a stale placement, so both being stale means the
// whole subtree is.
void Transform::MarkChainStale() {
    if (worldStale_ && positionUnderRootStale_) return;
    worldStale_ = positionUnderRootStale_ = true;
    for (Transform* child : children_) child->MarkChainStale();
}

void Transform::SetPosition(Vector3 world) {
    // Goes through the virtual SetLocalPosition, so a derived transform's override also sees
    // world-space moves.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the left
    // to isolate the local part.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
    MarkMoved();
}

void Transform::Rotate(Vector3 eulerDegrees) {
    // Multiplying on the right turns the object about its own current axes, not the parent's.
    localRotation_ = localRotation_ * Quaternion::Euler(eulerDegrees);
    MarkMoved();
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 dir = worldTarget - position();
    // A target at this very position gives no direction, so the rotation is left alone.
    if (dir.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir, up));
}

// A null parent makes this a root. Without worldPositionStays the local values are untouched, so
// the object may jump in the world.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    const bool wasActive = gameObject().activeInHierarchy();
    // Read before the links change, because these getters walk the current parents.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Must come before the callbacks and setters below, so that none of them can read a placement
    // cached under the old parent.
    MarkParentChanged();
    Runtime::Current().OnParentChanged();
    gameObject().RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetRotation(worldRot);
        // A world scale of 4 under a parent scale of 2 becomes a local 2. Where the parent's scale
        // is 0 the result is 0, and the world scale is lost on that axis.
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
        MarkMoved();
        SetPosition(worldPos);
    }
    // Reported only if the move really switched the object on or off, and only once its placement
    // is final.
    if (wasActive != gameObject().activeInHierarchy()) Runtime::Current().OnActiveChanged(gameObject());
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

// A root also returns 0, so the result alone doesn't tell a root from a first child.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // The index counts positions with this transform already removed: moving A to 1 in A, B, C
    // gives B, A, C. Clamping keeps the insertion inside the list.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this transform, so it's one too high after the removal; the clamp
    // turns it into the end position.
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as its own child; a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first living child with the name and never backtracks: with two children named
        // A, "A/B" looks for B only under the first.
        for (Transform* c : t->children_)
            if (!c->gameObject().IsDestroyed() && c->gameObject().name() == seg) { next = c; break; }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves t at this transform, which is reported as not found.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

}  // namespace engine
