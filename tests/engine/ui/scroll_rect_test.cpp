/*
 * Scrolls a tall list inside a smaller view by drag, fling and direct calls, and checks the
 * content's anchored position, the normalized position and the change events. Each test picks a
 * movement type and inertia through the fixture, which also collects the reported positions. The
 * expected numbers rest on one range: the content can travel 1000 - 300 = 700.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

// A 400x300 view at (100, 100) over a 400x1000 list whose top starts at the view's top.
class ScrollRectTest : public UITest {
protected:
    ScrollRect& MakeScroll(ScrollMovement movement, bool inertia) {
        SceneObject& canvas = MakeCanvas();
        SceneObject& view = MakeImage("View", canvas, {100, 100, 400, 300}).gameObject();
        view.AddComponent<Mask>();
        ScrollRect& s = view.AddComponent<ScrollRect>();
        SceneObject& list = CreateUIObject("Content", &view.transform());
        // At y -700 the list's top meets the view's top, which is normalized position 1; at y 0
        // the bottoms meet, which is 0.
        Place(list, {0, -700, 400, 1000});
        s.content = GetRectTransform(list);
        s.horizontal = false;
        s.movementType = movement;
        s.inertia = inertia;
        s.onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p); });
        Frame();
        return s;
    }
    float ContentY(ScrollRect& s) { return s.content->anchoredPosition().y; }
    std::vector<Vector2> positions;
};

}  // namespace

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFingerWithinItsBounds) {
    ScrollRect& s = MakeScroll(ScrollMovement::Clamped, false);
    EXPECT_NEAR(s.verticalNormalizedPosition(), 1, 1e-5f);
    Down({300, 200});
    MoveTo({320, 400});  // sideways movement is ignored
    // The finger rose by 200, so the content goes from -700 to -500.
    EXPECT_NEAR(ContentY(s), -500, 1e-3f);
    EXPECT_EQ(s.content->anchoredPosition().x, 0);
    EXPECT_NEAR(s.verticalNormalizedPosition(), 500.0f / 700, 1e-5f);
    // Following the finger would put the content at +300; clamping stops it at 0.
    MoveTo({320, 1200});
    EXPECT_NEAR(ContentY(s), 0, 1e-3f);  // its bottom reached the view's bottom
    Up({320, 1200});
    EXPECT_NEAR(s.verticalNormalizedPosition(), 0, 1e-5f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 0, 1e-5f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterRelease) {
    ScrollRect& s = MakeScroll(ScrollMovement::Elastic, false);
    Down({300, 300});
    MoveTo({300, 100});  // pulls the top 200 px down past the view's top
    const float stretched = ContentY(s);
    EXPECT_LT(stretched, -700);
    // Following the finger fully would give -700 - 200 = -900.
    EXPECT_GT(stretched, -900);  // resists: moves less than the finger
    Up({300, 100});
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(ContentY(s), -700, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesAFlingOnAndSlowsDown) {
    ScrollRect& s = MakeScroll(ScrollMovement::Clamped, true);
    Down({300, 150});
    for (int i = 1; i <= 4; ++i) MoveTo({300, 150 + 15.0f * float(i)});
    Up({300, 210});
    const float released = ContentY(s);
    Frame();
    // Read after one frame of coasting, to be compared with the speed a frame later.
    const float v1 = s.velocity().y;
    Frame();
    EXPECT_GT(ContentY(s), released);
    EXPECT_GT(v1, 0);
    EXPECT_LT(s.velocity().y, v1);
    s.StopMovement();
    const float stopped = ContentY(s);
    Frame();
    EXPECT_EQ(ContentY(s), stopped);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    ScrollRect& s = MakeScroll(ScrollMovement::Clamped, false);
    s.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(s), 0, 1e-3f);
    s.SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(ContentY(s), -350, 1e-3f);
    Frame();
    // Two calls before the frame give one event, carrying the last position. The frame run during
    // setup reported nothing.
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_NEAR(positions[0].y, 0.5f, 1e-5f);
}
