/*
 * Steps a real engine runtime by fixed amounts and compares the values that tweens write into UI
 * components at known moments. A test builds a rig, starts a tween through a shortcut, advances
 * time and reads the component back. Where a midpoint is checked, a linear ease makes the expected
 * number a plain proportion of the distance. Other tests cover which tweens displace one another
 * and what the target's destruction does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// A quarter second is exact in binary, so four steps add up to precisely the one-second duration
// used below.
constexpr float kDt = 0.25f;

// Members are built in order of declaration, so the runtime has to come first: the object is
// created while it exists, and rect is looked up from object.
struct UIRig {
    EngineRuntime rt;
    SceneObject& object = CreateUIObject("Element");
    RectTransform& rect = *GetRectTransform(object);
    UIRig() {
        rect.SetAnchoredPosition({10, 20});
        rect.SetSizeDelta({100, 50});
    }
};

// half is the value after two linear steps: moving x from 10 to -3000 gives (10 - 3000) / 2 =
// -1495 while y stays at 20.
struct RectCase {
    const char* name;
    std::function<Tween(RectTransform&)> start;
    std::function<Vector2(const RectTransform&)> read;
    Vector2 half, end;
};

Vector2 Anchored(const RectTransform& r) { return r.anchoredPosition(); }
Vector2 Size(const RectTransform& r) { return r.sizeDelta(); }

const RectCase kRectCases[] = {
    {"anchored", [](RectTransform& r) { return Tweens::MoveAnchored(r, {30, -20}, 1); }, Anchored, {20, 0}, {30, -20}},
    {"anchored x", [](RectTransform& r) { return Tweens::MoveAnchoredX(r, -3000, 1); }, Anchored, {-1495, 20},
     {-3000, 20}},
    {"anchored y", [](RectTransform& r) { return Tweens::MoveAnchoredY(r, -500, 1); }, Anchored, {10, -240},
     {10, -500}},
    {"size", [](RectTransform& r) { return Tweens::SizeDelta(r, {200, 0}, 1); }, Size, {150, 25}, {200, 0}},
};

}  // namespace

TEST(UITweens, RectShortcutsMoveTheirValue) {
    for (const RectCase& c : kRectCases) {
        SCOPED_TRACE(c.name);
        UIRig rig;
        c.start(rig.rect).SetEase(Ease::Linear);
        rig.rt.StepFrames(2, kDt);
        EXPECT_EQ(c.read(rig.rect), c.half);
        rig.rt.StepFrames(2, kDt);
        EXPECT_EQ(c.read(rig.rect), c.end);
    }
}

TEST(UITweens, AnchoredAxesRunTogetherAndTheWholePositionReplacesThem) {
    UIRig rig;
    Tween x = Tweens::MoveAnchoredX(rig.rect, 0, 1);
    Tween y = Tweens::MoveAnchoredY(rig.rect, 0, 1);
    rig.rt.Step(kDt);
    EXPECT_TRUE(x.IsActive() && y.IsActive());
    Tween size = Tweens::SizeDelta(rig.rect, {0, 0}, 1);
    // The punch drives both axes, so it ends the x and y tweens; size is another property and its
    // tween keeps running.
    Tweens::PunchAnchored(rig.rect, {2, 2}, 1);
    rig.rt.Step(kDt);
    EXPECT_FALSE(x.IsActive() || y.IsActive());
    EXPECT_TRUE(size.IsActive());
}

TEST(UITweens, AnchoredShakeAndPunchEndOnTheStart) {
    UIRig rig;
    const Vector2 start = rig.rect.anchoredPosition();
    Tween shake = Tweens::ShakeAnchored(rig.rect, 0.5f, {6, 6}, 20, 8, true, false);
    bool moved = false;
    shake.OnUpdate([&] {
        const Vector2 offset = rig.rect.anchoredPosition() - start;
        // Rules out a shake that does nothing, which would also end on the start.
        moved |= offset != Vector2(0, 0);
        EXPECT_EQ(offset.x, float(int(offset.x)));
    });
    rig.rt.StepFrames(32, 1.0f / 64);
    EXPECT_TRUE(moved);
    EXPECT_EQ(rig.rect.anchoredPosition(), start);
    Tweens::PunchAnchored(rig.rect, {2, 2}, 1.3f, 10, 1);
    rig.rt.Step(kDt);
    EXPECT_NE(rig.rect.anchoredPosition(), start);
    // Together with the step above this makes 1.5 s, past the punch's 1.3 s.
    rig.rt.StepFrames(5, kDt);
    EXPECT_EQ(rig.rect.anchoredPosition(), start);
}

TEST(UITweens, GraphicColourAndAlpha) {
    UIRig rig;
    Image& image = rig.object.AddComponent<Image>();
    Text& text = CreateUIObject("Label").AddComponent<Text>();
    image.color = Color(1, 1, 1, 0);
    Tweens::Fade(image, 1, 1).SetEase(Ease::Linear);
    Tweens::ColorTo(text, Color(0.937255f, 0.6745098f, 0.1607843f, 1), 1);
    rig.rt.StepFrames(2, kDt);
    EXPECT_EQ(image.color, Color(1, 1, 1, 0.5f));
    rig.rt.StepFrames(2, kDt);
    EXPECT_EQ(image.color, Color(1, 1, 1, 1));
    EXPECT_EQ(text.color, Color(0.937255f, 0.6745098f, 0.1607843f, 1));
}

TEST(UITweens, ColourReplacesAFadeButAFadeLeavesTheColourAlone) {
    UIRig rig;
    Image& image = rig.object.AddComponent<Image>();
    Tween fade = Tweens::Fade(image, 0, 1);
    rig.rt.Step(kDt);
    // Colour includes alpha, so this displaces the fade. It starts a quarter second in and needs
    // the four steps that follow to reach red.
    Tween tint = Tweens::ColorTo(image, Color::Red(), 1);
    rig.rt.Step(kDt);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(tint.IsActive());
    rig.rt.StepFrames(3, kDt);
    EXPECT_EQ(image.color, Color::Red());
}

TEST(UITweens, FillSliderAndCanvasGroup) {
    UIRig rig;
    Image& image = rig.object.AddComponent<Image>();
    image.type = ImageType::Filled;
    image.SetFillAmount(0);
    CanvasGroup& group = rig.object.AddComponent<CanvasGroup>();
    Slider& slider = CreateUIObject("Slider").AddComponent<Slider>();
    // Makes room for the target of 8, and comes before the listener so that heard holds just the
    // tween's changes.
    slider.SetMaxValue(10);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Tweens::Fill(image, 1, 1).SetEase(Ease::Linear);
    Tweens::Fade(group, 0, 1).SetEase(Ease::Linear);
    Tweens::SlideValue(slider, 8, 1).SetEase(Ease::Linear);
    rig.rt.StepFrames(2, kDt);
    EXPECT_EQ(image.fillAmount(), 0.5f);
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(slider.value(), 4);
    rig.rt.StepFrames(2, kDt);
    EXPECT_EQ(image.fillAmount(), 1);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(heard, (std::vector<float>{2, 4, 6, 8}));
}

namespace {
// Text expected after one and two of four steps. New characters replace the old ones from the
// left, while a longer old text shrinks from its end: going from 8 characters to 2, the length is
// 6.5 at the quarter, rounded to 7, and 5 at the half. scramble fills places not typed yet.
struct TypeCase {
    const char* name;
    std::string from, to, scramble;
    std::string atQuarter, atHalf;
};
const TypeCase kTypeCases[] = {
    {"onto empty", "", "HELLO", "", "H", "HEL"},  // 1.25 rounds to 1, 2.5 to 3
    {"over a longer text", "abcdefgh", "XY", "", "Xbcdefg", "Xbcde"},
    {"over a shorter text", "ab", "WXYZ", "", "Wb", "WX"},
    {"scrambled", "", "HELLO", "#", "H####", "HEL##"},
    {"by code points", "", "été!", "", "é", "ét"},
};
}  // namespace

TEST(UITweens, TypeTextTypesOverTheOldText) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        UIRig rig;
        Text& text = rig.object.AddComponent<Text>();
        text.text = c.from;
        Tweens::TypeText(text, c.to, 1, c.scramble).SetEase(Ease::Linear);
        rig.rt.Step(kDt);
        EXPECT_EQ(text.text, c.atQuarter);
        rig.rt.Step(kDt);
        EXPECT_EQ(text.text, c.atHalf);
        rig.rt.StepFrames(2, kDt);
        EXPECT_EQ(text.text, c.to);
    }
}

TEST(UITweens, ScrambleDrawsFromTheGivenCharacters) {
    UIRig rig;
    Text& text = rig.object.AddComponent<Text>();
    // 0 is not among the filler characters, so typed and filler can be told apart. At the quarter
    // 2.5 rounds to 3 zeros, leaving 7 places for a or b.
    Tweens::TypeText(text, "0000000000", 1, "ab").SetEase(Ease::Linear);
    rig.rt.Step(kDt);
    EXPECT_EQ(text.text.size(), 10u);
    EXPECT_EQ(text.text.find_first_not_of("0ab"), std::string::npos);
    EXPECT_NE(text.text.find_first_of("ab"), std::string::npos);
}

TEST(UITweens, ADestroyedComponentStopsItsTween) {
    UIRig rig;
    Image& image = rig.object.AddComponent<Image>();
    int completes = 0;
    Tween t = Tweens::Fade(image, 0, 1).OnComplete([&] { ++completes; });
    // Removes the component but not its object. Eight steps last two seconds, twice the fade, so a
    // surviving tween would have completed.
    SceneObject::Destroy(&image);
    rig.rt.StepFrames(8, kDt);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
}
