/*
 * Forwards each building call to the sequence's tweener and returns the handle for chaining. The
 * handle owns nothing: once the tweener is gone or inactive, calls do nothing and the chain
 * carries on.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/sequence_tweener.h"

namespace engine {

Sequence::Sequence(const std::shared_ptr<SequenceTweener>& sequence) : Tween(sequence), sequence_(sequence) {}

std::shared_ptr<SequenceTweener> Sequence::sequence() const {
    auto s = sequence_.lock();
    return s && s->active() ? s : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    // The result is dropped, so a tween that the sequence refuses is skipped without breaking the
    // chain.
    if (auto s = sequence()) s->Append(tween.tweener());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = sequence()) s->Join(tween.tweener());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (auto s = sequence()) s->Insert(seconds, tween.tweener());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = sequence()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto s = sequence()) s->AppendCallback(std::move(fn));
    return *this;
}

}  // namespace engine
