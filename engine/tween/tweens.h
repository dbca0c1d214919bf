#pragma once
#include <functional>
#include <memory>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class Tweener;

// Making and stopping tweens of the current runtime. Shortcuts for particular targets live
// beside this (transform_tweens.h, ui_tweens.h, render_tweens.h, audio_tweens.h).
namespace Tweens {

// Tweens a value from what `getter` reads when the tween starts to `end`.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

// Turns a rotation to Euler angles (degrees), each axis the short way round; relative, by
// exactly the angles given.
Tween ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
              float duration);

Sequence NewSequence();

// Kills (or completes) every tween on `target`, and every sequence holding one.
void Kill(const void* target, bool complete = false);
void KillById(int id, bool complete = false);
void KillAll(bool complete = false);
bool IsTweening(const void* target);

// Hands a made tween to the runtime's tween world; for the shortcut families.
Tween Launch(std::shared_ptr<Tweener> tweener);

}  // namespace Tweens
}  // namespace engine
