/*
 * Creates tweens from getters and setters, creates sequences, and offers kill and query functions
 * over the current runtime's TweenWorld. Whatever is created here goes into that world, which owns
 * it, while the caller gets a light handle. A new tween doesn't move before the world's next
 * update, which leaves time to chain options on the handle.
 */
#include "engine/tween/tweens.h"

#include "engine/tween/euler_tweener.h"
#include "engine/tween/sequence_tweener.h"
#include "engine/tween/tween_world.h"
#include "engine/tween/value_tweener.h"

namespace engine::Tweens {

Tween Launch(std::shared_ptr<Tweener> tweener) {
    // Made before the pointer is moved away. The handle doesn't keep the tween alive; the world's
    // list does.
    Tween handle(tweener);
    TweenWorld::Get().Add(std::move(tweener));
    return handle;
}

namespace {
template <class T>
Tween ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // Sets no target, property or link. Such a tween neither replaces others nor gets replaced,
    // Kill finds it by object only after SetTarget, and it goes on calling the setter until it
    // ends unless SetLink ties it to an owner.
    return Launch(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration));
}
}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}

Tween ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
              float duration) {
    return Launch(std::make_shared<EulerTweener>(std::move(getter), std::move(setter), endEuler, duration));
}

Sequence NewSequence() {
    auto sequence = std::make_shared<SequenceTweener>();
    // The sequence joins the world while still empty, so it should be filled before the next
    // update.
    TweenWorld::Get().Add(sequence);
    return Sequence(sequence);
}

void Kill(const void* target, bool complete) { TweenWorld::Get().Kill(target, complete); }
void KillById(int id, bool complete) { TweenWorld::Get().KillById(id, complete); }
void KillAll(bool complete) { TweenWorld::Get().KillAll(complete); }
bool IsTweening(const void* target) { return TweenWorld::Get().IsTweening(target); }

}  // namespace engine::Tweens
