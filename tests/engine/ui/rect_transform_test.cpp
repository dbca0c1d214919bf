/*
 * Checks the geometry of rect transforms: how anchors, pivot, anchored position and size delta
 * turn into screen corners, and how the setters work back from a wanted position or size. Most
 * expectations are plain arithmetic on a 1920x1080 screen where one canvas unit is one pixel. Some
 * tests switch to 1280x1024, where the canvas scale of 2/3 separates units from pixels. Several
 * read results without running a frame, so those values have to follow a change at once.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

class RectTransformTest : public UITest {};

namespace {

struct Layout {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    bool underFirst;  // child of the first case's rectangle instead of the canvas
    Rect at1920x1080;  // expected screen rectangle (x, y, width, height)
    Rect at1280x1024;  // the canvas is 1920x1536 units there, scaled by 2/3
};

// For the first case at 1920x1080 the pivot lies at (960 + 100, 540 + 50) = (1060, 590), and half
// the size back gives (960, 540). At 1280x1024 the canvas centre is (960, 768), the lower-left
// comes out at (960, 768) units, and 2/3 of that is (640, 512). Where the anchors are apart, the
// size delta is added to their distance: the bottom bar is 1920 - 100 = 1820 wide.
const Layout kLayouts[] = {
    {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, false,
     {960, 540, 200, 100}, {640, 512, 133.333f, 66.667f}},
    {"full stretch inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, false,
     {10, 10, 1900, 1060}, {6.667f, 6.667f, 1266.667f, 1010.667f}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, false,
     {1810, 1020, 100, 50}, {1206.667f, 984, 66.667f, 33.333f}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-100, 80}, false,
     {50, 20, 1820, 80}, {33.333f, 13.333f, 1213.333f, 53.333f}},
    {"left half of the first", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, true,
     {960, 540, 100, 100}, {640, 512, 66.667f, 66.667f}},
};

// Corners run from the lower-left by way of upper-left and upper-right to lower-right. The
// tolerance also covers the table's values, which are rounded to three decimals.
void ExpectCorners(const RectTransform& rt, Rect expected, const char* name) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const float tol = 0.01f;
    EXPECT_NEAR(c[0].x, expected.xMin(), tol) << name;
    EXPECT_NEAR(c[0].y, expected.yMin(), tol) << name;
    EXPECT_NEAR(c[1].x, expected.xMin(), tol) << name;
    EXPECT_NEAR(c[1].y, expected.yMax(), tol) << name;
    EXPECT_NEAR(c[2].x, expected.xMax(), tol) << name;
    EXPECT_NEAR(c[2].y, expected.yMax(), tol) << name;
    EXPECT_NEAR(c[3].x, expected.xMax(), tol) << name;
    EXPECT_NEAR(c[3].y, expected.yMin(), tol) << name;
}

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveScreenCornersAtTwoScreenSizes) {
    SceneObject& canvas = MakeCanvas();
    std::vector<RectTransform*> rects;
    for (const Layout& l : kLayouts) {
        // The first case must itself sit on the canvas, since front() needs an element to be there
        // when a later case asks for it.
        Transform* parent = l.underFirst ? rects.front() : &canvas.transform();
        RectTransform& r = *GetRectTransform(CreateUIObject(l.name, parent));
        r.SetAnchorMin(l.anchorMin);
        r.SetAnchorMax(l.anchorMax);
        r.SetPivot(l.pivot);
        r.SetAnchoredPosition(l.anchored);
        r.SetSizeDelta(l.sizeDelta);
        rects.push_back(&r);
    }
    Frame();
    for (size_t i = 0; i < rects.size(); ++i) ExpectCorners(*rects[i], kLayouts[i].at1920x1080, kLayouts[i].name);

    Screen::Get().SetResolution(1280, 1024);
    Frame();
    // The scale follows the width here, 1280 / 1920, and not the height, which would give 1024 /
    // 1080.
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), 2.0f / 3, 1e-5f);
    for (size_t i = 0; i < rects.size(); ++i) {
        ExpectCorners(*rects[i], kLayouts[i].at1280x1024, kLayouts[i].name);
        // The plain Transform view agrees: the pivot is where the corners put it.
        Vector3 c[4];
        rects[i]->GetWorldCorners(c);
        Vector2 pivot = rects[i]->pivot();
        // The pivot is a fraction of the way from the lower-left to the upper-right corner. This
        // holds because the rectangles are not rotated.
        Vector3 expectedPivot{c[0].x + (c[2].x - c[0].x) * pivot.x, c[0].y + (c[2].y - c[0].y) * pivot.y, 0};
        EXPECT_NEAR(rects[i]->position().x, expectedPivot.x, 0.01f) << kLayouts[i].name;
        EXPECT_NEAR(rects[i]->position().y, expectedPivot.y, 0.01f) << kLayouts[i].name;
    }
}

TEST_F(RectTransformTest, ResizingAParentMovesAnchoredChildrenAtOnce) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = CreateUIObject("Panel", &canvas.transform());
    RectTransform& p = *GetRectTransform(panel);
    p.SetSizeDelta({400, 200});
    RectTransform& corner = *GetRectTransform(CreateUIObject("Corner", &panel.transform()));
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({20, 20});

    p.SetSizeDelta({800, 400});  // no frame in between: the cached positions follow at once
    // The panel is centred at (960, 540), and its upper-right corner is half its new size away.
    // With the child's pivot at (1, 1), its position is that very corner.
    EXPECT_NEAR(corner.position().x, 960 + 400, 1e-3f);
    EXPECT_NEAR(corner.position().y, 540 + 200, 1e-3f);
    // Both anchors are the same point, so the parent's growth adds nothing to the child's size.
    EXPECT_EQ(corner.rect().width, 20);
}

TEST_F(RectTransformTest, ReparentingKeepsTheRectangleOnScreen) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& a = CreateUIObject("A", &canvas.transform());
    Place(a, {100, 100, 300, 300});
    SceneObject& b = CreateUIObject("B", &canvas.transform());
    RectTransform& bt = *GetRectTransform(b);
    bt.SetAnchorMin({1, 0});
    bt.SetAnchorMax({1, 1});
    bt.SetPivot({1, 0.5f});
    bt.SetSizeDelta({500, -100});
    // The scale of 2 and the stretched right-edge anchors make the two parents differ in size,
    // place and scale, so the move below has to recompute more than an offset.
    bt.SetLocalScale({2, 2, 1});
    SceneObject& item = CreateUIObject("Item", &a.transform());
    RectTransform& it = *GetRectTransform(item);
    it.SetAnchorMin({0.25f, 0.75f});
    it.SetAnchorMax({0.25f, 0.75f});
    it.SetSizeDelta({40, 30});
    it.SetAnchoredPosition({10, -5});
    Vector3 before[4];
    it.GetWorldCorners(before);

    // Without a second argument the move keeps the rectangle where it is in the world, so the
    // item's local values have to change instead.
    it.SetParent(&b.transform());
    Vector3 after[4];
    it.GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << i;
    }
    // Under a parent scaled by 2, the item needs a local scale of 0.5 to keep its size on screen.
    EXPECT_NEAR(it.localScale().x, 0.5f, 1e-6f);
    EXPECT_NE(it.anchoredPosition(), (Vector2{10, -5}));

    // Without keeping the world position, the anchored values carry over instead.
    const Vector2 anchored = it.anchoredPosition();
    // The position read below is that of the pivot, which the item's own scale does not move, so
    // the anchors and the carried-over offset are enough to predict it.
    it.SetParent(&a.transform(), false);
    EXPECT_EQ(it.anchoredPosition(), anchored);
    // A's lower-left is at (100, 100) and it is 300 wide: the anchors point at (175, 325).
    EXPECT_NEAR(it.position().x, 175 + anchored.x, 1e-3f);
    EXPECT_NEAR(it.position().y, 325 + anchored.y, 1e-3f);
}

TEST_F(RectTransformTest, SetPositionMovesTheAnchoredPosition) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& r = *GetRectTransform(CreateUIObject("R", &canvas.transform()));
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPosition({300, 200, 0});
    EXPECT_NEAR(r.anchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition().y, 200, 1e-3f);
    // A drag-style move in screen pixels on a canvas scaled by 2/3.
    Screen::Get().SetResolution(1280, 1024);
    // Brings the canvas to its new scale without running a frame, so the position read next is
    // already in pixels of the new screen.
    Canvas::ForceUpdateCanvases();
    Vector3 p = r.position();
    r.SetPosition(p + Vector3{20, 0, 0});
    // 20 pixels at a scale of 2/3 are 30 canvas units, so 300 becomes 330.
    EXPECT_NEAR(r.anchoredPosition().x, 330, 1e-3f);
}

TEST_F(RectTransformTest, SizeAndOffsetSettersKeepAnchors) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& r = *GetRectTransform(CreateUIObject("R", &canvas.transform()));
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 0});
    r.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    r.SetSizeWithCurrentAnchors(RectAxis::Vertical, 40);
    EXPECT_EQ(r.rect().width, 100);
    EXPECT_EQ(r.rect().height, 40);
    // The setter works the size delta out from the anchors. Horizontally they span the canvas's
    // 1920, so a width of 100 needs -1820; vertically they coincide, so the delta is the height
    // itself.
    EXPECT_EQ(r.sizeDelta(), (Vector2{100 - 1920, 40}));

    r.SetAnchorMax({1, 1});
    // Offsets count from the matching anchor corner: the lower-left ends at (10, 20), and the
    // upper-right at (1920 - 30, 1080 - 40) = (1890, 1040). Together they replace the size set
    // above.
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    Vector3 c[4];
    r.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 10, 1e-3f);
    EXPECT_NEAR(c[0].y, 20, 1e-3f);
    EXPECT_NEAR(c[2].x, 1890, 1e-3f);
    EXPECT_NEAR(c[2].y, 1040, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointFollowsRotationAndScale) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& r = *GetRectTransform(CreateUIObject("R", &canvas.transform()));
    r.SetAnchoredPosition({100, 0});  // pivot at screen (1060, 540)
    r.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    r.SetLocalScale({2, 2, 1});
    Vector2 local;
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(r, {1060, 560}, local));
    // 20 px up on screen is local +x after a quarter turn, halved by the scale.
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(RectangleContainsScreenPoint(r, {1060, 560}));
    // 160 pixels up is local x 80 after the turn and the halving, which lies outside the
    // rectangle.
    EXPECT_FALSE(RectangleContainsScreenPoint(r, {1060, 700}));

    // The rectangle's plane now runs along the line of sight, so a screen point has no single
    // local point and the conversion reports failure.
    r.SetLocalRotation(Quaternion::Euler(0, 90, 0));  // edge-on
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(r, {1060, 560}, local));
}
