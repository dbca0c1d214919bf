/*
 * Gathers the rectangles and images under a pin's button once, at construction, and hands them out
 * by position, so callers restyle a pin by index. Colour and Badges fetch their images through
 * Image, so an index the tree does not have yields null and that tween is skipped.
 */
#include "game/modes/challenge_mode_pins.h"

#include "engine/core/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/types.h"
#include "game/modes/challenge_mode.h"

namespace game {

namespace {

// By PinStatus: Completed, Current, Locked.
constexpr engine::Color kStatusColour[3] = {
    {0.1411765f, 0.7372549f, 0.09019608f, 1}, {1, 0.6616161f, 0, 1}, {0.9803922f, 0.08627451f, 0, 1}};

// Depth first, parent before children. A transform that is not a RectTransform takes no index, but
// its children are still visited.
void CollectRects(engine::Transform& t, std::vector<engine::RectTransform*>& out) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) out.push_back(rect);
    for (engine::Transform* child : t.children()) CollectRects(*child, out);
}

void FadeTo(engine::Image* image, float alpha, float seconds) {
    if (image) engine::Tweens::Fade(*image, alpha, seconds);
}

}  // namespace

PinParts::PinParts(engine::Button& pin) : images_(pin.gameObject().GetComponentsInChildren<engine::Image>(true)) {
    CollectRects(pin.gameObject().transform(), rects_);
}

engine::RectTransform* PinParts::Rect(int index) const {
    return index >= 0 && size_t(index) < rects_.size() ? rects_[size_t(index)] : nullptr;
}

engine::Image* PinParts::Image(int index) const {
    return index >= 0 && size_t(index) < images_.size() ? images_[size_t(index)] : nullptr;
}

void PinParts::Colour(int status) const {
    engine::Image* body = Image(ChallengeMode::kBody);
    // The range check guards the table: a status outside 0 to 2 would read past its three colours.
    if (body && status >= 0 && status <= int(PinStatus::Locked)) engine::Tweens::ColorTo(*body, kStatusColour[status], 0.1f);
}

void PinParts::Badges(float current, float completed, float locked, float seconds) const {
    FadeTo(Image(ChallengeMode::kCurrentBadge), current, seconds);
    FadeTo(Image(ChallengeMode::kCompletedBadge), completed, seconds);
    FadeTo(Image(ChallengeMode::kLockedBadge), locked, seconds);
}

}  // namespace game
