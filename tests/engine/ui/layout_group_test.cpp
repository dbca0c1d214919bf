#include <gtest/gtest.h>

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

class LayoutGroupTest : public UITest {};

Rect ScreenRect(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

struct LayoutCase {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    bool controlWidth, controlHeight;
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
    EXPECT_NEAR(ScreenRect(*rows[2]).y, 600 - 320, 0.01f);
    rows[1]->gameObject().SetActive(false);
    rows[2]->SetAsFirstSibling();
    group.GetComponent<VerticalLayoutGroup>()->ApplyLayout();
    EXPECT_NEAR(ScreenRect(*rows[2]).y, 500, 0.01f);
    EXPECT_NEAR(ScreenRect(*rows[0]).y, 390, 0.01f);
}
