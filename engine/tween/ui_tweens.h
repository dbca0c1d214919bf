#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;

// Tween shortcuts for UI elements. Each stops with its component and replaces the started
// tweens that write the same part of the same value (see TweenProperty).
namespace Tweens {

Tween MoveAnchored(RectTransform& rect, Vector2 end, float duration);
Tween MoveAnchoredX(RectTransform& rect, float end, float duration);
Tween MoveAnchoredY(RectTransform& rect, float end, float duration);
Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);

// Shake and punch of the anchored position, as for transforms (transform_tweens.h).
Tween ShakeAnchored(RectTransform& rect, float duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeAnchored(RectTransform& rect, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween PunchAnchored(RectTransform& rect, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1,
                    bool snapping = false);

// Colour or alpha of an image or a text.
Tween ColorTo(Graphic& graphic, Color end, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fill(Image& image, float amount, float duration);
// Sets the value as a user would, so listeners hear every step.
Tween SlideValue(Slider& slider, float value, float duration);

// Characters any scramble may draw from.
inline constexpr const char* kScrambleAll = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Types `text` over the current one; with `scrambleChars`, its untyped part shows random ones.
Tween TypeText(Text& label, std::string text, float duration, std::string scrambleChars = {});

}  // namespace Tweens
}  // namespace engine
