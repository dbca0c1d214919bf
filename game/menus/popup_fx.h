#pragma once

#include "engine/audio/audio_source.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

// The small steps every menu pop-up shares: a sound that may be missing, and a dimmer that
// catches touches only while it is faded in.
namespace game::popup_fx {

inline void Play(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

inline void DimOn(engine::Image* image, float alpha, float seconds) {
    if (!image) return;
    image->raycastTarget = true;
    engine::Tweens::Fade(*image, alpha, seconds);
}

inline void DimOff(engine::Image* image, float seconds) {
    if (!image) return;
    image->raycastTarget = false;
    engine::Tweens::Fade(*image, 0, seconds);
}

}  // namespace game::popup_fx
