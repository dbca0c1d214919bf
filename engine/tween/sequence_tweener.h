#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tweener.h"

namespace engine {

// Tweens and callbacks placed on one timeline, played as one tween. Linear by default.
// Going backwards (Yoyo loops) shows the children backwards and fires no callbacks.
class SequenceTweener final : public Tweener {
public:
    SequenceTweener() : Tweener(0, Ease::Linear) {}

    // False when `child` cannot go in: it ran already, sits in a sequence, or this one started.
    bool Insert(float at, const std::shared_ptr<Tweener>& child);
    bool Append(const std::shared_ptr<Tweener>& child);
    bool Join(const std::shared_ptr<Tweener>& child);
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> fn);

    bool Touches(const void* object) const override;

private:
    struct Entry {
        float at = 0;
        std::shared_ptr<Tweener> tweener;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };

    float Duration() const override { return duration_; }
    void Startup() override {}
    void Render(float eased, int increments) override;
    void OnLoopStart(int loop) override;
    bool CanTake(const std::shared_ptr<Tweener>& child) const;
    void Forward(float time);
    void Backward(float time);

    std::vector<Entry> entries_;
    float duration_ = 0;
    float lastStart_ = 0;  // where the last appended or inserted tween starts, for Join
    float time_ = 0;       // where the children were last shown
};

}  // namespace engine
