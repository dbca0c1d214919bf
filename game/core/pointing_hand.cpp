/*
 * Drives the hand with three tweens linked to its owner, one fade on the image and two endless
 * yoyo loops on the rect, and ends those loops by killing the rect's tweens.
 */
#include "game/core/pointing_hand.h"

#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

void StartPointingHand(engine::RectTransform& hand, engine::Image& image, engine::Component& owner) {
    engine::Tweens::Fade(image, 1, 0.5f).SetLink(owner);
    // A loop count of -1 never runs out.
    engine::Tweens::MoveAnchoredY(hand, -15, 0.3f).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true).SetLink(owner);
    engine::Tweens::Scale(hand, engine::Vector3{0.8f, 0.8f, 0}, 0.3f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetLink(owner);
}

void StopPointingHand(engine::RectTransform& hand, engine::Image& image) {
    image.color.a = 0;
    engine::Tweens::Kill(&hand);
}

}  // namespace game
