/*
 * Keeps the list of tweens for a runtime and moves them on once per update. Killing only marks a
 * tween inactive; the entry leaves the list in Update, after the loop. That lets callbacks add,
 * kill or complete tweens while the list is being walked. Tweens placed in a sequence are skipped
 * and dropped from the list, as the sequence drives them.
 */
#include "engine/tween/tween_world.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/tween/tweener.h"

namespace engine {

TweenWorld::TweenWorld() {
    // Room to grow without reallocating at first, not a limit.
    tweeners_.reserve(256);
}

TweenWorld& TweenWorld::Get() { return Runtime::Current().Get<TweenWorld>(); }

void TweenWorld::Add(std::shared_ptr<Tweener> tweener) { tweeners_.push_back(std::move(tweener)); }

void TweenWorld::Update() {
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    bool anyDone = false;
    // Callbacks may add tweens (they wait for the next update) but never remove any here.
    const size_t count = tweeners_.size();
    // Goes by index because a callback that adds a tween may reallocate the vector and would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) anyDone |= !tweeners_[i]->Update(scaled, unscaled);
    if (anyDone)
        std::erase_if(tweeners_, [](const std::shared_ptr<Tweener>& t) { return !t->active() || t->nested(); });
}

template <class Match>
void TweenWorld::KillMatching(Match match, bool complete) {
    // Completing runs callbacks, which may start tweens; those are not this call's to kill.
    const size_t count = tweeners_.size();
    for (size_t i = 0; i < count; ++i) {
        Tweener& t = *tweeners_[i];
        if (!t.active() || t.nested() || !match(t)) continue;
        if (complete) t.Complete();
        else t.Kill();
    }
}

void TweenWorld::Kill(const void* target, bool complete) {
    KillMatching([target](const Tweener& t) { return t.Touches(target); }, complete);
}

void TweenWorld::KillById(int id, bool complete) {
    // Compares the tween's own id only. Ids start at 0, so 0 matches every top-level tween that
    // was given none.
    KillMatching([id](const Tweener& t) { return t.id == id; }, complete);
}

void TweenWorld::KillAll(bool complete) {
    KillMatching([](const Tweener&) { return true; }, complete);
}

bool TweenWorld::IsTweening(const void* target) const {
    // Paused tweens and those still in their delay count as tweening.
    return std::any_of(tweeners_.begin(), tweeners_.end(), [target](const std::shared_ptr<Tweener>& t) {
        return t->active() && !t->nested() && !t->OwnerGone() && t->Touches(target);
    });
}

void TweenWorld::ReplaceConflicts(const Tweener& starting) {
    if (starting.property.family == TweenFamily::None) return;
    // Tweens that haven't started are spared; they replace this one if they start while it still
    // runs. For example, a starting Move (channels 7) kills a running MoveX (1), but a starting
    // MoveY (2) doesn't. The killed tween stays where it is and fires no callbacks.
    for (auto& t : tweeners_)
        if (t.get() != &starting && t->active() && t->started() && !t->nested() && t->target == starting.target &&
            t->property.Overlaps(starting.property))
            t->Kill();
}

}  // namespace engine
