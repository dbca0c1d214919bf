/*
 * Builds tweens for UI components out of lambda pairs that read and write one value, and tags each
 * tween with the family and channels it writes. Plain values go through ValueTween, shakes and
 * punches of the anchored position through AnchoredPath, and TypeText makes its own tweener. All
 * three routes end in Bind, which tags the tweener, links it to the component and passes it to
 * Launch. The lambdas capture the component by reference, so they must not run after it is gone.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/core/runtime.h"
#include "engine/tween/offset_path.h"
#include "engine/tween/offset_path_tweener.h"
#include "engine/tween/text_tweener.h"
#include "engine/tween/value_tweener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::Tweens {

namespace {

namespace Ch = TweenChannel;

// Target, property and link are all in place before Launch takes the tweener over. The target is
// the address of the component, not of its scene object, so that is what Tweens::Kill must be
// given.
Tween Bind(std::shared_ptr<Tweener> tweener, Component& target, TweenFamily family, unsigned channels) {
    tweener->target = &target;
    tweener->property = {family, 0, channels};
    tweener->LinkTo(target);
    return Launch(std::move(tweener));
}

// T has to be one of the four types ValueTweener is instantiated for. The getter is not called
// here but when the tween starts, so changes made to the value before then move the starting
// point.
template <class T, class Get, class Set>
Tween ValueTween(Component& target, TweenFamily family, unsigned channels, Get get, Set set, T end, float duration) {
    return Bind(std::make_shared<ValueTweener<T>>(get, set, end, duration), target, family, channels);
}

// The path is in Vector3, so the anchored position is widened on reading and its z dropped again
// on writing.
Tween AnchoredPath(RectTransform& rect, std::vector<Vector3> path, float duration, bool snapping) {
    auto tweener = std::make_shared<OffsetPathTweener>(
        [&rect] { return Vector3(rect.anchoredPosition()); },
        [&rect](Vector3 v) { rect.SetAnchoredPosition(Vector2(v)); }, std::move(path), duration, snapping);
    return Bind(std::move(tweener), rect, TweenFamily::Position, Ch::XY);
}

}  // namespace

Tween MoveAnchored(RectTransform& rect, Vector2 end, float duration) {
    return ValueTween<Vector2>(
        rect, TweenFamily::Position, Ch::XY, [&rect] { return rect.anchoredPosition(); },
        [&rect](Vector2 v) { rect.SetAnchoredPosition(v); }, end, duration);
}

// Each write reads y afresh and claims only the X channel, so a MoveAnchoredY can run on the same
// rectangle at the same time.
Tween MoveAnchoredX(RectTransform& rect, float end, float duration) {
    return ValueTween<float>(
        rect, TweenFamily::Position, Ch::X, [&rect] { return rect.anchoredPosition().x; },
        [&rect](float x) { rect.SetAnchoredPosition({x, rect.anchoredPosition().y}); }, end, duration);
}

Tween MoveAnchoredY(RectTransform& rect, float end, float duration) {
    return ValueTween<float>(
        rect, TweenFamily::Position, Ch::Y, [&rect] { return rect.anchoredPosition().y; },
        [&rect](float y) { rect.SetAnchoredPosition({rect.anchoredPosition().x, y}); }, end, duration);
}

Tween SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    return ValueTween<Vector2>(
        rect, TweenFamily::Size, Ch::XY, [&rect] { return rect.sizeDelta(); },
        [&rect](Vector2 v) { rect.SetSizeDelta(v); }, end, duration);
}

// The random path is drawn now, from the current runtime's generator, and not when the tween
// starts.
Tween ShakeAnchored(RectTransform& rect, float duration, Vector2 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    auto path = ShakePath(Runtime::Current().random(), duration, Vector3(strength), vibrato, randomness, fadeOut);
    return AnchoredPath(rect, std::move(path), duration, snapping);
}

// One strength serves both axes: 5 becomes (5, 5).
Tween ShakeAnchored(RectTransform& rect, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return ShakeAnchored(rect, duration, Vector2(strength, strength), vibrato, randomness, snapping, fadeOut);
}

Tween PunchAnchored(RectTransform& rect, Vector2 punch, float duration, int vibrato, float elasticity,
                    bool snapping) {
    return AnchoredPath(rect, PunchPath(Vector3(punch), duration, vibrato, elasticity), duration, snapping);
}

// Claims all of Rgba, alpha included, so it and Fade on the same graphic compete for the alpha
// channel.
Tween ColorTo(Graphic& graphic, Color end, float duration) {
    return ValueTween<Color>(
        graphic, TweenFamily::Color, Ch::Rgba, [&graphic] { return graphic.color; },
        [&graphic](Color c) { graphic.color = c; }, end, duration);
}

// Writes only the alpha member, leaving red, green and blue to whatever else sets them.
Tween Fade(Graphic& graphic, float alpha, float duration) {
    return ValueTween<float>(
        graphic, TweenFamily::Color, Ch::Alpha, [&graphic] { return graphic.color.a; },
        [&graphic](float a) { graphic.color.a = a; }, alpha, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return ValueTween<float>(
        group, TweenFamily::Color, Ch::Alpha, [&group] { return group.alpha; },
        [&group](float a) { group.alpha = a; }, alpha, duration);
}

Tween Fill(Image& image, float amount, float duration) {
    return ValueTween<float>(
        image, TweenFamily::Fill, Ch::All, [&image] { return image.fillAmount(); },
        [&image](float f) { image.SetFillAmount(f); }, amount, duration);
}

// Goes through SetValue rather than a field, which is how listeners get to hear the steps.
Tween SlideValue(Slider& slider, float value, float duration) {
    return ValueTween<float>(
        slider, TweenFamily::Value, Ch::All, [&slider] { return slider.value(); },
        [&slider](float v) { slider.SetValue(v); }, value, duration);
}

Tween TypeText(Text& label, std::string text, float duration, std::string scrambleChars) {
    auto tweener = std::make_shared<TextTweener>(
        [&label] { return label.text; }, [&label](const std::string& s) { label.text = s; }, std::move(text),
        duration, std::move(scrambleChars));
    return Bind(std::move(tweener), label, TweenFamily::Text, Ch::All);
}

}  // namespace engine::Tweens
