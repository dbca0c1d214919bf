/*
 * Plays child tweens and callbacks from one timeline. Building calls place entries and stretch
 * `duration_` until the sequence starts; Render then turns progress into a time and goes Forward
 * or Backward from `time_`, the last one shown. OnLoopStart prepares the entries for another pass.
 */
#include "engine/tween/sequence_tweener.h"

#include <algorithm>

namespace engine {

bool SequenceTweener::CanTake(const std::shared_ptr<Tweener>& child) const {
    return child && child.get() != this && child->active() && !child->started() && !child->nested() && !started();
}

bool SequenceTweener::Insert(float at, const std::shared_ptr<Tweener>& child) {
    if (!CanTake(child)) return false;
    at = std::max(0.0f, at);
    child->SetNested();
    entries_.push_back({at, child, {}, false});
    lastStart_ = at;
    // Appending 2 seconds and then 1 second starts them at 0 and 2 and makes the duration 3;
    // joining 4 seconds starts at 2 and makes it 6.
    duration_ = std::max(duration_, at + child->FullDuration());
    return true;
}

bool SequenceTweener::Append(const std::shared_ptr<Tweener>& child) { return Insert(duration_, child); }

bool SequenceTweener::Join(const std::shared_ptr<Tweener>& child) { return Insert(lastStart_, child); }

void SequenceTweener::AppendInterval(float seconds) {
    // `lastStart_` stays put, so a Join after a gap still lines up with the last tween.
    if (!started()) duration_ += std::max(0.0f, seconds);
}

void SequenceTweener::AppendCallback(std::function<void()> fn) {
    if (!started()) entries_.push_back({duration_, nullptr, std::move(fn), false});
}

bool SequenceTweener::Touches(const void* object) const {
    if (target == object) return true;
    return std::any_of(entries_.begin(), entries_.end(),
                       [object](const Entry& e) { return e.tweener && e.tweener->Touches(object); });
}

void SequenceTweener::Render(float eased, int) {
    const float time = std::clamp(eased * duration_, 0.0f, duration_);
    if (time >= time_) Forward(time);
    else Backward(time);
    time_ = time;
}

void SequenceTweener::Forward(float time) {
    // Entries run in the order they were added, not by their time.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.at > time) continue;
        if (e.tweener) {
            e.tweener->SeekNested(time - e.at);
        } else if (!e.fired) {
            e.fired = true;
            if (e.callback) e.callback();
        }
        // A callback or child may have ended this sequence, so no further entry may run.
        if (!active()) return;
    }
}

void SequenceTweener::Backward(float time) {
    // Latest first, so that a value several children write ends as the earliest shows it.
    for (size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        // A child not yet started has shown nothing to take back. For a started one that begins
        // after `time`, the local time is negative.
        if (e.tweener && e.tweener->started()) e.tweener->SeekNested(time - e.at);
    }
}

void SequenceTweener::OnLoopStart(int loop) {
    if (loopType == LoopType::Yoyo) {
        // Odd loops are the way back and reset nothing. Even ones arm the callbacks again without
        // rewinding, as the timeline is already back at its start.
        if (loop % 2 == 1) return;
        for (Entry& e : entries_) {
            e.fired = false;
            if (e.tweener) e.tweener->ForgetNestedProgress();
        }
        return;
    }
    // Rewound last to first, so a value shared by several children ends as the earliest one leaves
    // it.
    for (size_t i = entries_.size(); i-- > 0;) {
        entries_[i].fired = false;
        if (entries_[i].tweener) entries_[i].tweener->RewindNested();
    }
    // Otherwise the first Render of the new loop would see a smaller time and go Backward.
    time_ = 0;
}

}  // namespace engine
