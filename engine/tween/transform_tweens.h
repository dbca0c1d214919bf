#pragma once
#include "engine/math/vector.h"
#include "engine/tween/tweens.h"

namespace engine {

class Transform;

// Tween shortcuts for transforms. Each stops with its transform's object and replaces the
// started tweens that write the same axes (see TweenProperty).
namespace Tweens {

// World position.
Tween Move(Transform& t, Vector3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween MoveZ(Transform& t, float end, float duration);

Tween MoveLocal(Transform& t, Vector3 end, float duration);
Tween MoveLocalX(Transform& t, float end, float duration);
Tween MoveLocalY(Transform& t, float end, float duration);
Tween MoveLocalZ(Transform& t, float end, float duration);

// Local scale.
Tween Scale(Transform& t, Vector3 end, float duration);
Tween Scale(Transform& t, float end, float duration);

// To Euler angles in degrees, each axis the short way round. With SetRelative, by exactly the
// angles given: Rotate(t, {0, 0, 360}, 2).SetRelative().SetLoops(-1, LoopType::Incremental)
// spins for ever.
Tween Rotate(Transform& t, Vector3 euler, float duration);
Tween RotateLocal(Transform& t, Vector3 euler, float duration);

// Shakes around the value found at the start and ends on it exactly. `strength` is the
// largest offset per axis; `vibrato` swings per second; `randomness` in degrees turns each
// swing off the line of the last; `snapping` keeps offsets whole; `fadeOut` dies away.
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeLocalPosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                         bool snapping = false, bool fadeOut = true);
Tween ShakeLocalPosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                         bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// Shakes the rotation by Euler angles (degrees) about its own axes, `strength` the largest
// angle per axis, and ends on the starting rotation exactly; the other settings as above.
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Knocks the value by `punch` and lets it spring back: `vibrato` rebounds per second,
// `elasticity` how far past the start they swing (0 to 1). Ends on the start value exactly.
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                    bool snapping = false);
Tween PunchLocalPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                         bool snapping = false);
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace Tweens
}  // namespace engine
