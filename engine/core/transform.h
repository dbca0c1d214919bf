#pragma once
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the object hierarchy.
class Transform : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Transform;
    using KindOwner = Transform;
    Transform() { AddKind(kKind); }
    ~Transform() override { DropKind(kKind); }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    virtual void SetLocalPosition(Vector3 p) { Assign(localPosition_, p); }
    void SetLocalRotation(Quaternion q) { Assign(localRotation_, q); }
    void SetLocalScale(Vector3 s) { Assign(localScale_, s); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    // position(), rotation() and lossyScale() in one walk up the parents, to the same bits.
    void GetWorldTRS(Vector3& position, Quaternion& rotation, Vector3& lossyScale) const;
    // GetWorldTRS and its matrix, kept until this object or one above it moves.
    struct WorldPlacement {
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale;
        Matrix4x4 matrix;
    };
    const WorldPlacement& world() const;
    // Changes whenever this object's own local values or its parent change, so what a walk down
    // the tree derives from them can be kept until then.
    uint32_t placementVersion() const { return placementVersion_; }
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    void Translate(Vector3 delta) { SetLocalPosition(localPosition_ + delta); }
    void Rotate(Vector3 eulerDegrees);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    virtual void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // Child by relative path "A/B/C"; inactive children are found too.
    Transform* Find(std::string_view path) const;

protected:
    // After a change of the local values: the cached placements below are stale.
    void MarkMoved();
    // Sets a local value; the same bits again (as many objects get every frame) move nothing.
    template <class V>
    void Assign(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        MarkMoved();
    }

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};

private:
    friend class SceneObject;
    friend class Runtime;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // After a new parent (or none): the positions kept under the root are stale too.
    void MarkParentChanged();
    void MarkWorldStale();
    void MarkChainStale();
    // A stale placement has stale ones all the way down, so marking stops at the first stale one.
    mutable WorldPlacement world_;
    mutable bool worldStale_ = true;
    mutable bool matrixMade_ = false;  // world_.matrix was made once
    // The position folded up to the root's own space, all of world_.position but the root's step.
    mutable Vector3 positionUnderRoot_;
    mutable bool positionUnderRootStale_ = true;
    uint32_t placementVersion_ = 0;
};

}  // namespace engine
