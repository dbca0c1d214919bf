#pragma once
#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine {

class SequenceTweener;

// Handle to a sequence: tweens and callbacks on one timeline, with loops and completion like
// any tween. Build it in the frame it is made; a tween put in it leaves the top level, and its
// own handle may no longer kill, complete or pause it.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceTweener>& sequence);

    // At the end of everything so far.
    Sequence& Append(const Tween& tween);
    // Together with the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start.
    Sequence& Insert(float seconds, const Tween& tween);
    // A gap at the end.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);

private:
    std::shared_ptr<SequenceTweener> sequence() const;

    std::weak_ptr<SequenceTweener> sequence_;
};

}  // namespace engine
