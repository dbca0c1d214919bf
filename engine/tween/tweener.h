#pragma once
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_property.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop goes on from where the last ended
};

// One animation: its timing, loops and callbacks. Kinds of tweens derive and say how to read
// their start and how to show a point of the animation. The tween world owns the ones at the
// top level, a sequence the ones put in it; game code holds Tween handles.
class Tweener {
public:
    explicit Tweener(float duration, Ease defaultEase = Ease::OutQuad);
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Options; set them before the tween starts (before it goes in a sequence, for a child).
    float delay = 0;
    Ease ease;
    int loops = 1;  // below 0: endless (once, inside a sequence)
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;  // runs on real time, through time scale 0
    bool relative = false;  // the end value is an offset from the start value
    bool from = false;      // plays from the end value to the value found at the start
    int id = 0;
    const void* target = nullptr;
    TweenProperty property;
    std::function<void()> onComplete, onStepComplete, onUpdate;

    // Once the owner is destroyed, the tween stops without a word.
    void LinkTo(Component& owner) { component_ = Ref<Component>(owner); linked_ = Link::Component; }
    void LinkTo(std::weak_ptr<const void> owner) { shared_ = std::move(owner); linked_ = Link::Shared; }
    bool OwnerGone() const;

    bool active() const { return active_; }
    bool started() const { return started_; }
    bool playing() const { return playing_; }
    bool nested() const { return nested_; }

    // Top level: one frame on. False once the tween has finished or was killed.
    bool Update(float scaledDelta, float unscaledDelta);
    // Jumps to the end of the last loop (of the current one when endless) and completes.
    void Complete();
    void Kill();
    void Pause();
    void Play();
    // Reads the start now, so that a From tween shows its from value at once.
    void StartNow();
    // Does this tween (or one inside it) animate `object`?
    virtual bool Touches(const void* object) const { return target == object; }

    // Inside a sequence. Delay plus every loop; endless counts once.
    float FullDuration() const;
    void SetNested() { nested_ = true; }
    // Shows the tween `time` seconds after its place in the sequence; callbacks fire going forward.
    void SeekNested(float time);
    // Back to the start value, as if never reached, for the sequence's next loop.
    void RewindNested();
    void ForgetNestedProgress() { nestedTime_ = -1; }

protected:
    virtual float Duration() const { return duration_; }
    // Reads the start (and applies `from`); runs once, when the tween starts.
    virtual void Startup() = 0;
    // Shows eased progress `eased` (0 start, 1 end) of a loop that `increments` whole
    // changes are added to (Incremental loops).
    virtual void Render(float eased, int increments) = 0;
    // A new loop begins after the previous one ended.
    virtual void OnLoopStart(int loop) {}
    // Runs `fn` if set; false when the tween was killed meanwhile.
    bool Fire(const std::function<void()>& fn);

private:
    enum class Link { None, Component, Shared };

    void Start();
    void Step(float dt);
    void RenderLoop(int loop, float progress);
    int LoopCount() const;
    int LoopEndsAt(float nestedTime) const;
    void Finish();

    float duration_;
    float delayElapsed_ = 0;
    float elapsed_ = 0;       // within the current loop
    float nestedTime_ = -1;   // -1: not reached in this loop of the sequence
    int completedLoops_ = 0;
    bool active_ = true;
    bool started_ = false;
    bool playing_ = true;
    bool nested_ = false;
    Link linked_ = Link::None;
    Ref<Component> component_;
    std::weak_ptr<const void> shared_;
};

}  // namespace engine
