#pragma once
#include <functional>
#include <memory>

#include "engine/tween/tweener.h"

namespace engine {

// Handle to a tween. It never dangles: once the tween has finished or was killed, options do
// nothing and the queries answer false. Options chain:
//   Tweens::MoveX(t, 5, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<Tweener>& tweener) : tweener_(tweener) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // `loops` below 0: endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real time and go on while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    Tween& SetId(int id);
    Tween& SetTarget(const void* target);
    // Stops the tween without a word once `owner` is destroyed.
    Tween& SetLink(Component& owner);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the end value to the current one, and shows the end value at once; call it
    // after SetRelative.
    Tween& From();
    Tween& OnComplete(std::function<void()> fn);
    // After every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> fn);
    // After every update that moved the value.
    Tween& OnUpdate(std::function<void()> fn);

    // Stops where it is; with `complete`, jumps to the end first and fires OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsPlaying() const;

    // The tween itself while it is alive (for sequences); null afterwards.
    std::shared_ptr<Tweener> tweener() const;

private:
    template <class Fn>
    Tween& Set(Fn fn);

    std::weak_ptr<Tweener> tweener_;
};

}  // namespace engine
