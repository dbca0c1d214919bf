/*
 * Builds a float tween over a source's volume, tags it with its target and property, and launches
 * it.
 */
#include "engine/tween/audio_tweens.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/value_tweener.h"

namespace engine::Tweens {

Tween Volume(AudioSource& source, float volume, float duration) {
    auto tweener = std::make_shared<ValueTweener<float>>([&source] { return source.volume; },
                                                         [&source](float v) { source.volume = v; }, volume, duration);
    tweener->target = &source;
    tweener->property = {TweenFamily::Volume, 0, TweenChannel::All};
    // The lambdas hold only a reference to the source, so they must not run once it is gone; the
    // link ties the tween to it.
    tweener->LinkTo(source);
    return Launch(std::move(tweener));
}

}  // namespace engine::Tweens
