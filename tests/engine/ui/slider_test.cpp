/*
 * Drives a slider through its setters and through injected pointer events, then checks its value,
 * its notifications and the anchors of its fill. MakeSlider builds the object tree and adds a
 * listener that appends to `values`, which the first test compares with a list it works out
 * itself. The setters take effect at once, so two of the tests step no frame; the pointer test
 * steps them through the fixture's helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

class SliderTest : public UITest {
protected:
    Slider& MakeSlider(SceneObject& parent, Rect r) {
        SceneObject& o = MakeImage("Slider", parent, r).gameObject();
        SceneObject& area = CreateUIObject("Fill Area", &o.transform());
        RectTransform& a = *GetRectTransform(area);
        a.SetAnchorMin({0, 0});
        a.SetAnchorMax({1, 1});
        a.SetSizeDelta({0, 0});
        // With zero size of its own, the fill is as large as its anchor span in the area, which
        // matches the track, so an anchor of 0.25 means a quarter of the track.
        SceneObject& fill = MakeImage("Fill", area, {0, 0, 0, 0}).gameObject();
        Slider& s = o.AddComponent<Slider>();
        s.SetFillRect(GetRectTransform(fill));
        s.onValueChanged.AddListener([this](float v) { values.push_back(v); });
        return s;
    }
    std::vector<float> values;
};

}  // namespace

TEST_F(SliderTest, ValueIsClampedAndRoundedAndNotifiesOnlyOnChange) {
    SceneObject& canvas = MakeCanvas();
    Slider& s = MakeSlider(canvas, {0, 0, 400, 40});
    s.SetMaxValue(10);

    struct Step {
        float set;
        bool whole;
        float expected;
    };
    // 2.5 goes to 2 and 3.5 to 4: halves round to the even number. The repeats (-5 after -3, 3.6
    // after 3.5) leave the value alone, so the expected notes are 4.4, 10, 0, 2, 4.
    const Step steps[] = {{4.4f, false, 4.4f}, {12, false, 10}, {-3, false, 0}, {-5, false, 0},
                          {2.5f, true, 2}, {3.5f, true, 4}, {3.6f, true, 4}};
    std::vector<float> expectedNotes;
    float last = s.value();
    for (const Step& step : steps) {
        if (s.wholeNumbers() != step.whole) s.SetWholeNumbers(step.whole);
        s.SetValue(step.set);
        EXPECT_FLOAT_EQ(s.value(), step.expected) << step.set;
        if (step.expected != last) expectedNotes.push_back(step.expected);
        last = step.expected;
    }
    EXPECT_EQ(values, expectedNotes);

    values.clear();
    s.SetValueWithoutNotify(7);
    EXPECT_EQ(s.value(), 7);
    EXPECT_TRUE(values.empty());
    s.SetMaxValue(5);  // re-clamps, and says so
    EXPECT_EQ(s.value(), 5);
    EXPECT_EQ(values, (std::vector<float>{5}));
}

TEST_F(SliderTest, FillFollowsTheValueInEveryDirection) {
    SceneObject& canvas = MakeCanvas();
    Slider& s = MakeSlider(canvas, {0, 0, 400, 40});
    s.SetValue(0.25f);
    EXPECT_EQ(s.fillRect()->anchorMax(), (Vector2{0.25f, 1}));
    s.SetDirection(SliderDirection::RightToLeft);
    EXPECT_EQ(s.fillRect()->anchorMin(), (Vector2{0.75f, 0}));
    EXPECT_EQ(s.fillRect()->anchorMax(), (Vector2{1, 1}));
    s.SetDirection(SliderDirection::BottomToTop);
    EXPECT_EQ(s.fillRect()->anchorMax(), (Vector2{1, 0.25f}));

    Image& fillImage = *s.fillRect()->gameObject().GetComponent<Image>();
    // For a filled image the fraction goes into the fill amount, and the rectangle is stretched
    // over the full track instead.
    fillImage.type = ImageType::Filled;
    s.SetValue(0.6f);
    EXPECT_FLOAT_EQ(fillImage.fillAmount(), 0.6f);
    EXPECT_EQ(s.fillRect()->anchorMax(), (Vector2{1, 1}));
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    SceneObject& canvas = MakeCanvas();
    Slider& s = MakeSlider(canvas, {100, 100, 400, 40});
    s.SetMaxValue(100);
    Frame();
    // The track spans x 100 to 500, so 200 gives (200 - 100) / 400 = 0.25 of the range, and 900 is
    // held at the maximum.
    Down({200, 120});
    EXPECT_FLOAT_EQ(s.value(), 25);
    MoveTo({400, 120});
    EXPECT_FLOAT_EQ(s.value(), 75);
    MoveTo({900, 120});
    EXPECT_FLOAT_EQ(s.value(), 100);
    Up({900, 120});

    s.SetInteractable(false);
    Down({200, 120});
    EXPECT_FLOAT_EQ(s.value(), 100);
}
