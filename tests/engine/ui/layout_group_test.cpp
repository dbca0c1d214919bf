/*
 * Checks where vertical and horizontal layout groups put their children, and when a group is laid
 * out again. The first tests compare screen rectangles with values worked out by hand from
 * padding, spacing and alignment. The later ones use a plain column of rows: a row added far from
 * its place shows, after a frame, whether the group ran. That way they follow a group through
 * switched-off parents, disabled canvases, moves between canvases and the loss of a root canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

class LayoutGroupTest : public UITest {};

// Builds the rectangle from the lower-left corner (0) and the upper-right corner (2), which is
// enough as long as nothing is rotated.
Rect ScreenRect(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

struct LayoutCase {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    // A controlled axis overrides the children's own size. Across the stack a child gets the full
    // inner extent, 370 wide here; along the stack the children share what the gaps leave, (530 -
    // 2 * 5) / 3 = 173.333 each.
    bool controlWidth, controlHeight;
    // One rectangle per visible child in sibling order, y growing upwards. In the upper left
    // column the bottom edges are 670 - 50 = 620, 620 - 5 - 60 = 555 and 555 - 5 - 70 = 480. In
    // the centred column children and gaps take 190 of 530, so the stack starts half of the
    // remaining 340, that is 170, below 670.
    Rect expected[3];
};

// The group covers (100, 100)-(500, 700); padding left 10, right 20, top 30, bottom 40 leaves
// (110, 140)-(480, 670). Children are 100x50, 200x60 and 50x70, spaced by 5.
const LayoutCase kCases[] = {
    {"vertical upper left", true, TextAnchor::UpperLeft, false, false,
     {{110, 620, 100, 50}, {110, 555, 200, 60}, {110, 480, 50, 70}}},
    {"vertical middle centre", true, TextAnchor::MiddleCenter, false, false,
     {{245, 450, 100, 50}, {195, 385, 200, 60}, {270, 310, 50, 70}}},
    {"vertical lower right", true, TextAnchor::LowerRight, false, false,
     {{380, 280, 100, 50}, {280, 215, 200, 60}, {430, 140, 50, 70}}},
    {"vertical controlling width", true, TextAnchor::UpperLeft, true, false,
     {{110, 620, 370, 50}, {110, 555, 370, 60}, {110, 480, 370, 70}}},
    {"vertical controlling both", true, TextAnchor::UpperLeft, true, true,
     {{110, 496.667f, 370, 173.333f}, {110, 318.333f, 370, 173.333f}, {110, 140, 370, 173.333f}}},
    {"horizontal upper left controlling height", false, TextAnchor::UpperLeft, false, true,
     {{110, 140, 100, 530}, {215, 140, 200, 530}, {420, 140, 50, 530}}},
    {"horizontal middle right", false, TextAnchor::MiddleRight, false, false,
     {{120, 380, 100, 50}, {225, 375, 200, 60}, {430, 370, 50, 70}}},
};

}  // namespace

TEST_F(LayoutGroupTest, ChildrenStackInSiblingOrderInsideThePadding) {
    for (const LayoutCase& c : kCases) {
        SceneObject& canvas = MakeCanvas(c.name);
        SceneObject& group = CreateUIObject("Group", &canvas.transform());
        Place(group, {100, 100, 400, 600});
        // The cast gives the conditional a common type: the two group classes do not convert to
        // each other, but both convert to a LayoutGroup reference.
        LayoutGroup& layout = c.vertical ? static_cast<LayoutGroup&>(group.AddComponent<VerticalLayoutGroup>())
                                         : group.AddComponent<HorizontalLayoutGroup>();
        layout.padding = {10, 20, 30, 40};
        layout.spacing = 5;
        layout.childAlignment = c.alignment;
        layout.childControlWidth = c.controlWidth;
        layout.childControlHeight = c.controlHeight;
        const Vector2 sizes[] = {{100, 50}, {200, 60}, {50, 70}};
        RectTransform* children[3];
        for (int i = 0; i < 3; ++i) {
            children[i] = GetRectTransform(CreateUIObject("Child", &group.transform()));
            children[i]->SetSizeDelta(sizes[i]);
            // Its place between the first two visible children matters: if the group counted it,
            // the children after it would be shifted by an extra gap.
            if (i == 0) CreateUIObject("Hidden", &group.transform()).SetActive(false);  // takes no room
        }
        Frame();
        for (int i = 0; i < 3; ++i) {
            Rect got = ScreenRect(*children[i]);
            EXPECT_NEAR(got.x, c.expected[i].x, 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(got.y, c.expected[i].y, 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(got.width, c.expected[i].width, 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(got.height, c.expected[i].height, 0.01f) << c.name << " child " << i;
        }
        // Each case builds its own canvas, so the finished one is switched off before the next is
        // made.
        canvas.SetActive(false);
    }
}

TEST_F(LayoutGroupTest, HidingAChildClosesTheGapOnTheNextPass) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& group = CreateUIObject("Group", &canvas.transform());
    Place(group, {0, 0, 300, 600});
    group.AddComponent<VerticalLayoutGroup>().spacing = 10;
    RectTransform* rows[3];
    for (auto& row : rows) {
        row = GetRectTransform(CreateUIObject("Row", &group.transform()));
        row->SetSizeDelta({300, 100});
    }
    Frame();
    // Three rows of 100 and two gaps of 10 use 320 of the 600, which puts the bottom of the last
    // row at 280.
    EXPECT_NEAR(ScreenRect(*rows[2]).y, 600 - 320, 0.01f);
    rows[1]->gameObject().SetActive(false);
    rows[2]->SetAsFirstSibling();
    // Lays out directly, without a frame. Row 2 now comes first and ends at 600 - 100 = 500; with
    // row 1 hidden, row 0 follows at 500 - 10 - 100 = 390.
    group.GetComponent<VerticalLayoutGroup>()->ApplyLayout();
    EXPECT_NEAR(ScreenRect(*rows[2]).y, 500, 0.01f);
    EXPECT_NEAR(ScreenRect(*rows[0]).y, 390, 0.01f);
}

namespace {

// A vertical group with rows 300 wide and 50 high, placed at (100, 100)-(400, 700).
struct Column {
    SceneObject& object;
    // Kept in sibling order, because LaidOut derives the expected place of a row from its index.
    std::vector<RectTransform*> rows;
};

// Anchors and pivot at the lower-left make the anchored position the column's lower-left corner in
// its parent. The parent has to start at the screen's origin with scale 1, or the fixed numbers in
// LaidOut do not hold.
Column MakeColumn(SceneObject& parent, int rows) {
    SceneObject& o = CreateUIObject("Column", &parent.transform());
    RectTransform& rt = *GetRectTransform(o);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({300, 600});
    rt.SetAnchoredPosition({100, 100});
    o.AddComponent<VerticalLayoutGroup>();
    Column c{o, {}};
    for (int i = 0; i < rows; ++i) c.rows.push_back(GetRectTransform(CreateUIObject("Row", &o.transform())));
    for (RectTransform* r : c.rows) r->SetSizeDelta({300, 50});
    return c;
}

// A row added later: where it lies shows whether the group has laid it out.
RectTransform& AddRow(Column& c) {
    RectTransform& r = *GetRectTransform(CreateUIObject("Late", &c.object.transform()));
    r.SetSizeDelta({300, 50});
    r.SetAnchoredPosition({1000, 1000});
    c.rows.push_back(&r);
    return r;
}

// Compares positions and not sizes. Row i belongs at x 100 and y 650 - 50 * i: the first hangs
// from the column's top at 700, the third lies at 550.
bool LaidOut(const Column& c) {
    for (size_t i = 0; i < c.rows.size(); ++i) {
        Rect r = ScreenRect(*c.rows[i]);
        if (std::abs(r.x - 100) > 0.01f || std::abs(r.y - (650 - 50 * float(i))) > 0.01f) return false;
    }
    return true;
}

}  // namespace

TEST_F(LayoutGroupTest, ANestedGroupLaysOutInsideTheRectangleItsParentGroupGaveIt) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& outer = CreateUIObject("Outer", &canvas.transform());
    Place(outer, {0, 0, 400, 600});
    SceneObject& top = CreateUIObject("Top", &outer.transform());
    CreateUIObject("Bottom", &outer.transform());
    // The inner group comes first, while its row is still 100 x 100.
    auto& inner = top.AddComponent<HorizontalLayoutGroup>();
    inner.childControlWidth = inner.childControlHeight = true;
    RectTransform* cells[2];
    for (auto& cell : cells) cell = GetRectTransform(CreateUIObject("Cell", &top.transform()));
    auto& column = outer.AddComponent<VerticalLayoutGroup>();
    column.childControlWidth = column.childControlHeight = true;
    Frame();
    // The outer column halves its 600 of height, so the top row is 400x300 at (0, 300), and the
    // inner group halves that width. Had the inner group used the old 100 x 100 row, its cells
    // would be 50 wide.
    const Rect expected[] = {{0, 300, 200, 300}, {200, 300, 200, 300}};
    for (int i = 0; i < 2; ++i) {
        Rect got = ScreenRect(*cells[i]);
        EXPECT_NEAR(got.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(got.y, expected[i].y, 0.01f) << i;
        EXPECT_NEAR(got.width, expected[i].width, 0.01f) << i;
        EXPECT_NEAR(got.height, expected[i].height, 0.01f) << i;
    }
}

TEST_F(LayoutGroupTest, AGroupWhoseParentWasSwitchedOffLaysOutAgainOnceSwitchedOn) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& panel = CreateUIObject("Panel", &canvas.transform());
    Place(panel, {0, 0, 1920, 1080});
    Column column = MakeColumn(panel, 2);
    Frame();
    EXPECT_TRUE(LaidOut(column));
    panel.SetActive(false);
    AddRow(column);
    Frame();
    EXPECT_FALSE(LaidOut(column)) << "nothing lays out a switched-off subtree";
    panel.SetActive(true);
    Frame();
    EXPECT_TRUE(LaidOut(column));
}

TEST_F(LayoutGroupTest, AGroupFollowsTheCanvasItIsMovedUnder) {
    SceneObject& shown = MakeCanvas("Shown");
    SceneObject& hidden = MakeCanvas("Hidden");
    hidden.GetComponent<Canvas>()->SetEnabled(false);
    Column column = MakeColumn(shown, 2);
    Frame();
    EXPECT_TRUE(LaidOut(column));

    // Passing false keeps the anchored values, so the column stays at (100, 100) under the new
    // canvas and LaidOut can use the same numbers.
    column.object.transform().SetParent(&hidden.transform(), false);
    AddRow(column);
    Frame();
    EXPECT_FALSE(LaidOut(column)) << "under a canvas that is off";

    hidden.GetComponent<Canvas>()->SetEnabled(true);
    Frame();
    EXPECT_TRUE(LaidOut(column)) << "that canvas switched on";

    // Switched off again so that the layout after the move back can come only from the canvas the
    // column now belongs to.
    hidden.GetComponent<Canvas>()->SetEnabled(false);
    column.object.transform().SetParent(&shown.transform(), false);
    AddRow(column);
    Frame();
    EXPECT_TRUE(LaidOut(column)) << "moved back";
}

TEST_F(LayoutGroupTest, AGroupUnderANestedCanvasLaysOutWhileItsRootCanvasIsOn) {
    SceneObject& root = MakeCanvas("Root");
    SceneObject& nested = CreateUIObject("Nested", &root.transform());
    Place(nested, {0, 0, 1920, 1080});
    nested.AddComponent<Canvas>();
    Column column = MakeColumn(nested, 2);
    Frame();
    EXPECT_TRUE(LaidOut(column));

    root.GetComponent<Canvas>()->SetEnabled(false);
    AddRow(column);
    Frame();
    EXPECT_FALSE(LaidOut(column));
    // Without the root's canvas the nested one is the root, fitted to the screen and laid out.
    SceneObject::Destroy(root.GetComponent<Canvas>());
    // The destroyed canvas still exists during this frame and goes at its end; the second frame is
    // the first with the nested canvas as root.
    Frame();
    Frame();
    EXPECT_TRUE(LaidOut(column));
}
