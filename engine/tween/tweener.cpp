/*
 * Runs the clock of one tween: delay, loops, easing and callbacks, leaving the reading and showing
 * of values to Startup and Render. A top-level tween is driven by Update, which waits out the
 * delay, starts it once and passes the remaining time to Step. One in a sequence is driven by
 * SeekNested, which works out the loop from an absolute time instead. Both show values through
 * RenderLoop.
 */
#include "engine/tween/tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tween_world.h"

namespace engine {

namespace {
// A loop far shorter than a frame must not hold the frame up.
constexpr int kMaxLoopEndsPerUpdate = 64;
}  // namespace

Tweener::Tweener(float duration, Ease defaultEase) : ease(defaultEase), duration_(std::max(0.0f, duration)) {}

bool Tweener::OwnerGone() const {
    switch (linked_) {
        case Link::None: return false;
        case Link::Component: return !component_;
        case Link::Shared: return shared_.expired();
    }
    return false;
}

bool Tweener::Update(float scaledDelta, float unscaledDelta) {
    if (!active_ || nested_) return false;
    if (OwnerGone()) {
        active_ = false;
        return false;
    }
    // A paused tween stays in the world's list, and its delay stands still as well.
    if (!playing_) return true;
    float dt = unscaled ? unscaledDelta : scaledDelta;
    if (delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay) return true;
        // Time beyond the delay goes to the animation: with a delay of 0.5, 0.4 already waited and
        // a frame of 0.2, the first step is about 0.1.
        dt = delayElapsed_ - delay;
    }
    if (!started_) Start();
    Step(dt);
    return active_;
}

void Tweener::Start() {
    started_ = true;
    if (!nested_) TweenWorld::Get().ReplaceConflicts(*this);
    Startup();
}

void Tweener::StartNow() {
    if (active_ && !started_ && !OwnerGone()) Start();
}

void Tweener::Step(float dt) {
    const float duration = Duration();
    elapsed_ += dt;
    // One frame may end several loops. With a duration of 1, 0.9 elapsed and a step of 0.3, this
    // shows the loop at exactly 1, fires the callback and carries about 0.2 into the next loop.
    for (int ends = 0; elapsed_ >= duration;) {
        RenderLoop(completedLoops_, 1);
        ++completedLoops_;
        if (loops >= 0 && completedLoops_ >= LoopCount()) {
            // A callback that kills the tween stops the chain, so onComplete doesn't fire then.
            if (Fire(onUpdate) && Fire(onStepComplete)) Finish();
            return;
        }
        if (!Fire(onStepComplete)) return;
        elapsed_ -= duration;
        OnLoopStart(completedLoops_);
        if (duration <= 0) {
            // One empty loop per update, or an endless one would never let the frame go.
            elapsed_ = 0;
            Fire(onUpdate);
            return;
        }
        if (++ends >= kMaxLoopEndsPerUpdate) {
            // Drops the whole loops still owed, without counting them or firing their callbacks.
            elapsed_ = std::fmod(elapsed_, duration);
            break;
        }
    }
    RenderLoop(completedLoops_, elapsed_ / duration);
    Fire(onUpdate);
}

void Tweener::RenderLoop(int loop, float progress) {
    // Odd loops of a yoyo run the curve in reverse: progress 0.25 is eased as 0.75, and progress 1
    // lands on the start value.
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float eased = EaseValue(ease, backward ? 1 - progress : progress);
    Render(eased, loopType == LoopType::Incremental ? loop : 0);
}

int Tweener::LoopCount() const { return std::max(loops, 1); }

void Tweener::Complete() {
    if (!active_ || nested_) return;
    if (OwnerGone()) {
        active_ = false;
        return;
    }
    if (!started_) Start();
    // A yoyo of 2 loops completes on loop 1, which runs backwards, so it jumps to the start value.
    // Of the callbacks, only onComplete fires.
    const int last = loops < 0 ? completedLoops_ : LoopCount() - 1;
    RenderLoop(last, 1);
    completedLoops_ = last + 1;
    Finish();
}

void Tweener::Finish() {
    // Cleared first, so that within onComplete the handle already reads as finished and another
    // Complete does nothing.
    active_ = false;
    if (onComplete) onComplete();
}

void Tweener::Kill() {
    if (!nested_) active_ = false;
}

void Tweener::Pause() {
    if (!nested_) playing_ = false;
}

void Tweener::Play() {
    if (!nested_) playing_ = true;
}

bool Tweener::Fire(const std::function<void()>& fn) {
    if (fn) fn();
    return active_;
}

float Tweener::FullDuration() const { return delay + Duration() * float(LoopCount()); }

int Tweener::LoopEndsAt(float nestedTime) const {
    if (nestedTime < delay) return 0;
    // Also keeps a zero duration away from the division below, since the full duration then equals
    // the delay.
    if (nestedTime >= FullDuration()) return LoopCount();
    return std::min(LoopCount(), int((nestedTime - delay) / Duration()));
}

void Tweener::SeekNested(float time) {
    if (OwnerGone()) return;
    time = std::clamp(time, 0.0f, FullDuration());
    if (time == nestedTime_) return;
    const float before = nestedTime_;
    nestedTime_ = time;
    if (time < delay) {
        if (started_) RenderLoop(0, 0);
        return;
    }
    if (!started_) Start();
    const int count = LoopCount();
    const float duration = Duration();
    const float local = time - delay;
    if (time >= FullDuration() || duration <= 0) {
        RenderLoop(count - 1, 1);
    } else {
        // The cap keeps rounding in the division from yielding a loop past the last.
        const int loop = std::min(count - 1, int(local / duration));
        RenderLoop(loop, (local - float(loop) * duration) / duration);
    }
    if (onUpdate) onUpdate();
    const int endsBefore = LoopEndsAt(before), endsAfter = LoopEndsAt(time);
    // Fires once per loop end passed: with delay 0.5 and duration 1, going from 0.7 to 2.7 passes
    // two. Going backwards passes none.
    for (int i = endsBefore; i < endsAfter; ++i)
        if (onStepComplete) onStepComplete();
    if (endsAfter == count && endsBefore < count && onComplete) onComplete();
}

void Tweener::RewindNested() {
    if (started_ && !OwnerGone()) RenderLoop(0, 0);
    // Lets the callbacks fire again on the next pass. The tween stays started, so its start value
    // isn't read anew.
    nestedTime_ = -1;
}

}  // namespace engine
