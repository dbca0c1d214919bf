/*
 * Builds the tweens that move, turn, scale, shake and punch a Transform. The public functions are
 * thin: most pick a slot (world position, local position or local scale) and pass it to a builder,
 * which wraps the slot's getter and setter in lambdas over the transform and makes the tweener.
 * Rotations are quaternions and have no slot, so they bring their own lambdas. Each path ends in
 * Bind, which records target, property and link and then launches. Those records let a tween
 * replace others on the same axes when it starts, and stop when the transform is destroyed.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/euler_tweener.h"
#include "engine/tween/offset_path.h"
#include "engine/tween/offset_path_tweener.h"
#include "engine/tween/value_tweener.h"

namespace engine::Tweens {

namespace {

namespace Ch = TweenChannel;

// Target and property have to be set before the tween starts, because TweenWorld::ReplaceConflicts
// compares them at that moment and ignores a tween without a family. The link matters as much: the
// lambdas hold `t` by reference, and Tweener::Update checks the link before it reads or writes
// through them.
Tween Bind(std::shared_ptr<Tweener> tweener, Transform& t, TweenFamily family, unsigned channels) {
    tweener->target = &t;
    tweener->property = {family, 0, channels};
    tweener->LinkTo(t);
    return Launch(std::move(tweener));
}

// Where a vector lives on a transform, read and written whole.
struct VectorSlot {
    // Plain function pointers, filled from lambdas without captures. The builders copy them into
    // their own lambdas, so a running tween doesn't refer back to the slot.
    Vector3 (*get)(const Transform&);
    void (*set)(Transform&, Vector3);
    TweenFamily family;
};

const VectorSlot kPosition{[](const Transform& t) { return t.position(); },
                           [](Transform& t, Vector3 v) { t.SetPosition(v); }, TweenFamily::Position};
// Has the same family as kPosition, so a local move that starts replaces a started world move on a
// shared axis, and the other way round.
const VectorSlot kLocalPosition{[](const Transform& t) { return t.localPosition(); },
                                [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, TweenFamily::Position};
const VectorSlot kLocalScale{[](const Transform& t) { return t.localScale(); },
                             [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, TweenFamily::Scale};

Tween VectorTween(Transform& t, const VectorSlot& slot, Vector3 end, float duration) {
    auto tweener = std::make_shared<ValueTweener<Vector3>>([&t, get = slot.get] { return get(t); },
                                                           [&t, set = slot.set](Vector3 v) { set(t, v); }, end,
                                                           duration);
    return Bind(std::move(tweener), t, slot.family, Ch::XYZ);
}

// One axis (0 x, 1 y, 2 z) of a vector; the others stay as they are at every step.
Tween AxisTween(Transform& t, const VectorSlot& slot, int axis, float end, float duration) {
    auto get = [&t, get = slot.get, axis] {
        const Vector3 v = get(t);
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    // Reads the vector afresh at each step instead of keeping the one found at the start, so
    // tweens on different axes can run together. With the position at {3, 5, 0}, a MoveX step to 4
    // writes {4, 5, 0} and keeps the 5 that a MoveY may have just written.
    auto set = [&t, get = slot.get, set = slot.set, axis](float value) {
        Vector3 v = get(t);
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        set(t, v);
    };
    auto tweener = std::make_shared<ValueTweener<float>>(get, set, end, duration);
    // The shift turns the axis into its channel bit: 0 gives 1 (X), 1 gives 2 (Y), 2 gives 4 (Z).
    // MoveX and MoveY share no bit and leave each other alone, while Move writes XYZ, which is 7,
    // and overlaps both.
    return Bind(std::move(tweener), t, slot.family, 1u << axis);
}

Tween PathTween(Transform& t, const VectorSlot& slot, std::vector<Vector3> path, float duration, bool snapping) {
    auto tweener = std::make_shared<OffsetPathTweener>([&t, get = slot.get] { return get(t); },
                                                       [&t, set = slot.set](Vector3 v) { set(t, v); },
                                                       std::move(path), duration, snapping);
    return Bind(std::move(tweener), t, slot.family, Ch::XYZ);
}

Tween Shake(Transform& t, const VectorSlot& slot, float duration, Vector3 strength, int vibrato, float randomness,
            bool snapping, bool fadeOut) {
    // The random numbers are drawn here, at the call, and not when the tween starts. A delayed
    // shake therefore has its path fixed already, and the order of the calls decides which numbers
    // each shake gets.
    auto path = ShakePath(Runtime::Current().random(), duration, strength, vibrato, randomness, fadeOut);
    return PathTween(t, slot, std::move(path), duration, snapping);
}

Vector3 Uniform(float s) { return {s, s, s}; }

// The path's offsets are angles on top of the rotation found at the start, so the shake
// never goes through Euler angles of the rotation itself.
Tween RotationShake(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Lives on the heap because both lambdas need the same quaternion: the getter stores the
    // rotation in it and the setter builds on it. Captured by value, the setter would keep its own
    // copy and miss what the getter found. The getter must therefore run before the setter.
    auto start = std::make_shared<Quaternion>();
    auto path = ShakePath(Runtime::Current().random(), duration, strength, vibrato, randomness, fadeOut);
    auto tweener = std::make_shared<OffsetPathTweener>(
        [&t, start] {
            *start = t.rotation();
            // With zero reported as the start value, the vectors that reach the setter are the
            // path's offsets alone.
            return Vector3::Zero();
        },
        [&t, start](Vector3 angles) {
            // Zero angles write the stored rotation itself, so coming back to the start involves
            // no rounding from a multiplication. Other angles are multiplied on the right, which
            // turns about the rotation's own axes.
            t.SetRotation(angles == Vector3::Zero() ? *start : *start * Quaternion::Euler(angles));
        },
        std::move(path), duration, false);
    // A quaternion is written whole, so the tween claims all channels and conflicts with any other
    // rotation tween of this transform, world or local.
    return Bind(std::move(tweener), t, TweenFamily::Rotation, Ch::All);
}

}  // namespace

Tween Move(Transform& t, Vector3 end, float duration) { return VectorTween(t, kPosition, end, duration); }
Tween MoveX(Transform& t, float end, float duration) { return AxisTween(t, kPosition, 0, end, duration); }
Tween MoveY(Transform& t, float end, float duration) { return AxisTween(t, kPosition, 1, end, duration); }
Tween MoveZ(Transform& t, float end, float duration) { return AxisTween(t, kPosition, 2, end, duration); }

Tween MoveLocal(Transform& t, Vector3 end, float duration) { return VectorTween(t, kLocalPosition, end, duration); }
Tween MoveLocalX(Transform& t, float end, float duration) { return AxisTween(t, kLocalPosition, 0, end, duration); }
Tween MoveLocalY(Transform& t, float end, float duration) { return AxisTween(t, kLocalPosition, 1, end, duration); }
Tween MoveLocalZ(Transform& t, float end, float duration) { return AxisTween(t, kLocalPosition, 2, end, duration); }

Tween Scale(Transform& t, Vector3 end, float duration) { return VectorTween(t, kLocalScale, end, duration); }
// One number serves all three axes: 2 becomes {2, 2, 2}. The current scale may still be uneven;
// each axis then travels its own distance to the same end.
Tween Scale(Transform& t, float end, float duration) { return VectorTween(t, kLocalScale, Uniform(end), duration); }

Tween Rotate(Transform& t, Vector3 euler, float duration) {
    auto tweener = std::make_shared<EulerTweener>([&t] { return t.rotation(); },
                                                  [&t](Quaternion q) { t.SetRotation(q); }, euler, duration);
    return Bind(std::move(tweener), t, TweenFamily::Rotation, Ch::All);
}

Tween RotateLocal(Transform& t, Vector3 euler, float duration) {
    auto tweener = std::make_shared<EulerTweener>([&t] { return t.localRotation(); },
                                                  [&t](Quaternion q) { t.SetLocalRotation(q); }, euler, duration);
    return Bind(std::move(tweener), t, TweenFamily::Rotation, Ch::All);
}

Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return Shake(t, kPosition, duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return Shake(t, kPosition, duration, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}

Tween ShakeLocalPosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                         bool fadeOut) {
    return Shake(t, kLocalPosition, duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tween ShakeLocalPosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                         bool fadeOut) {
    return Shake(t, kLocalPosition, duration, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}

Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Scale shakes offer no snapping, hence the fixed false.
    return Shake(t, kLocalScale, duration, strength, vibrato, randomness, false, fadeOut);
}

Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, kLocalScale, duration, Uniform(strength), vibrato, randomness, false, fadeOut);
}

Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return RotationShake(t, duration, strength, vibrato, randomness, fadeOut);
}

Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return RotationShake(t, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    // Unlike a shake, a punch takes no random source. The offsets are worked out at the call, and
    // `duration` is needed twice: to build the path and to time the tween that plays it.
    return PathTween(t, kPosition, PunchPath(punch, duration, vibrato, elasticity), duration, snapping);
}

Tween PunchLocalPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    return PathTween(t, kLocalPosition, PunchPath(punch, duration, vibrato, elasticity), duration, snapping);
}

Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PathTween(t, kLocalScale, PunchPath(punch, duration, vibrato, elasticity), duration, false);
}

}  // namespace engine::Tweens
