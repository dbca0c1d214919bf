#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// The small steps every menu pop-up shares: a sound, a slide and an object that may be missing,
// and a dimmer that catches touches only while it is faded in.
namespace game::popup_fx {

inline void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SlideX(const engine::Ref<engine::RectTransform>& rect, float x, float seconds) {
    if (rect) engine::Tweens::MoveAnchoredX(*rect, x, seconds);
}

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
