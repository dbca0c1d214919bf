/*
 * Implements the handle through which game code sets up and controls a tween. It holds only a weak
 * pointer, so each method first asks tweener() for a live tween and does nothing, or answers
 * false, without one. Options go through Set and return the handle for chaining; the controls
 * forward to the Tweener, which ignores them while it is in a sequence.
 */
#include "engine/tween/tween.h"

namespace engine {

// A finished or killed tween can stay in the world's list until a later update clears it out, so a
// successful lock isn't enough and active() is tested too.
std::shared_ptr<Tweener> Tween::tweener() const {
    auto t = tweener_.lock();
    return t && t->active() ? t : nullptr;
}

template <class Fn>
Tween& Tween::Set(Fn fn) {
    // Runs `fn` before returning, which is why the callers can capture their parameters by
    // reference.
    if (auto t = tweener()) fn(*t);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    return Set([&](Tweener& t) { t.delay = seconds; });
}

Tween& Tween::SetEase(Ease ease) {
    return Set([&](Tweener& t) { t.ease = ease; });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return Set([&](Tweener& t) {
        t.loops = loops;
        t.loopType = type;
    });
}

Tween& Tween::SetUpdate(bool unscaled) {
    return Set([&](Tweener& t) { t.unscaled = unscaled; });
}

Tween& Tween::SetId(int id) {
    return Set([&](Tweener& t) { t.id = id; });
}

Tween& Tween::SetTarget(const void* target) {
    return Set([&](Tweener& t) { t.target = target; });
}

Tween& Tween::SetLink(Component& owner) {
    return Set([&](Tweener& t) { t.LinkTo(owner); });
}

Tween& Tween::SetRelative(bool relative) {
    return Set([&](Tweener& t) { t.relative = relative; });
}

Tween& Tween::From() {
    return Set([](Tweener& t) {
        // The flag has to be set before StartNow, since Startup applies it. Starting here happens
        // ahead of any delay and also replaces conflicting tweens at once. On a started tween the
        // call changes nothing.
        if (t.started()) return;
        t.from = true;
        t.StartNow();
    });
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    return Set([&](Tweener& t) { t.onComplete = std::move(fn); });
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    return Set([&](Tweener& t) { t.onStepComplete = std::move(fn); });
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    return Set([&](Tweener& t) { t.onUpdate = std::move(fn); });
}

void Tween::Kill(bool complete) {
    if (auto t = tweener()) complete ? t->Complete() : t->Kill();
}

void Tween::Complete() {
    if (auto t = tweener()) t->Complete();
}

void Tween::Pause() {
    if (auto t = tweener()) t->Pause();
}

void Tween::Play() {
    if (auto t = tweener()) t->Play();
}

bool Tween::IsActive() const {
    auto t = tweener();
    // The active flag falls only when the tween next updates or completes, so the owner is checked
    // here to answer false as soon as it is gone.
    return t && !t->OwnerGone();
}

bool Tween::IsPlaying() const {
    auto t = tweener();
    return t && !t->OwnerGone() && t->playing();
}

}  // namespace engine
