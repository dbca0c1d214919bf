/*
 * Builds small canvas trees, calls BuildUIRenderList and checks what comes out: draw order, screen
 * rectangles, colours, clip rectangles and quad corners. The raycast targets are read from the
 * UIRenderList singleton after a build, and they can outnumber the drawn items. One test counts
 * allocations over repeated frames. The parameterised test at the end builds once to fill the kept
 * matrices, applies a move from kMoves, and compares the quads with the live rectangles again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render_list.h"
#include "engine/ui/vertical_layout_group.h"
#include "support/alloc_counter.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

class UIRenderListTest : public UITest {
protected:
    // Rebuilds the list on each call, so a change to the scene shows up without stepping a frame.
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const UIDrawItem& item : BuildUIRenderList()) names.push_back(item.graphic->name());
        return names;
    }
};

}  // namespace

TEST_F(UIRenderListTest, CanvasesDrawBySortingOrderAndChildrenOverParents) {
    SceneObject& top = MakeCanvas("Top", 2);
    SceneObject& bottom = MakeCanvas("Bottom", 0);
    MakeImage("T", top, {0, 0, 10, 10});
    Image& panel = MakeImage("Panel", bottom, {0, 0, 100, 100});
    MakeImage("Child", panel.gameObject(), {0, 0, 10, 10});
    MakeImage("Sibling", bottom, {0, 0, 10, 10});
    MakeImage("Hidden", bottom, {0, 0, 10, 10}).gameObject().SetActive(false);
    MakeImage("Off", bottom, {0, 0, 10, 10}).SetEnabled(false);
    SceneObject& nested = CreateUIObject("Nested", &panel.transform());
    Canvas& nestedCanvas = nested.AddComponent<Canvas>();
    MakeImage("InNested", nested, {0, 0, 10, 10});

    // Bottom (order 0) draws before Top (order 2) although it was created later. Within a canvas
    // the walk is depth first in sibling order, and a nested canvas without its own sorting draws
    // at its place in that walk: after Child, before Sibling. The inactive and the disabled image
    // are left out.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Child", "InNested", "Sibling", "T"}));

    // With its own order of 5 the nested canvas leaves its parent's walk and draws after Top's 2.
    nestedCanvas.overrideSorting = true;
    nestedCanvas.sortingOrder = 5;
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Child", "Sibling", "T", "InNested"}));

    nestedCanvas.SetEnabled(false);
    top.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Child", "Sibling"}));
}

TEST_F(UIRenderListTest, ItemsCarryScreenRectsTintedColoursAndGroupAlpha) {
    SceneObject& canvas = MakeCanvas();
    Screen::Get().SetResolution(960, 540);  // scale factor 0.5
    SceneObject& outer = CreateUIObject("Outer", &canvas.transform());
    Place(outer, {0, 0, 1920, 1080});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    SceneObject& inner = CreateUIObject("Inner", &outer.transform());
    Place(inner, {0, 0, 1920, 1080});
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    Image& image = MakeImage("Image", inner, {200, 100, 400, 300});
    image.color = {1, 0.5f, 0.2f, 0.8f};
    image.tint = {0.5f, 0.5f, 0.5f, 1};

    // The screen is half the reference width, so {200, 100, 400, 300} becomes {100, 50, 200, 150}.
    // Colour is multiplied by tint per channel (green 0.5 * 0.5 = 0.25), and alpha also by both
    // groups: 0.8 * 0.5 * 0.5 = 0.2.
    auto items = BuildUIRenderList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].image, &image);
    EXPECT_EQ(items[0].text, nullptr);
    EXPECT_NEAR(items[0].rect.x, 100, 1e-3f);
    EXPECT_NEAR(items[0].rect.y, 50, 1e-3f);
    EXPECT_NEAR(items[0].rect.width, 200, 1e-3f);
    EXPECT_NEAR(items[0].rect.height, 150, 1e-3f);
    EXPECT_NEAR(items[0].color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(items[0].color.g, 0.25f, 1e-6f);
    EXPECT_NEAR(items[0].color.a, 0.8f * 0.25f, 1e-6f);

    // The outer group's 0.5 drops out, which leaves 0.8 * 0.5 = 0.4.
    innerGroup.ignoreParentGroups = true;
    EXPECT_NEAR(BuildUIRenderList()[0].color.a, 0.8f * 0.5f, 1e-6f);
    innerGroup.alpha = 0;  // invisible: not drawn, still catches pointers
    EXPECT_TRUE(BuildUIRenderList().empty());
    EXPECT_EQ(UIRenderList::Get().raycastTargets().size(), 1u);
}

TEST_F(UIRenderListTest, NestedMasksClipToTheOverlapOfTheirRects) {
    SceneObject& canvas = MakeCanvas();
    Image& outer = MakeImage("Outer", canvas, {100, 100, 400, 400});
    outer.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    Image& inner = MakeImage("Inner", outer.gameObject(), {200, 200, 400, 400});  // (300,300)-(700,700)
    inner.gameObject().AddComponent<Mask>();
    Text& label = MakeImage("Label", inner.gameObject(), {0, 0, 50, 50}).gameObject().AddComponent<Text>();
    (void)label;

    auto items = BuildUIRenderList();
    ASSERT_EQ(items.size(), 2u);  // the outer mask's own image is hidden
    EXPECT_EQ(items[0].graphic, &inner);
    EXPECT_TRUE(items[0].clipped);
    // A mask clips what is below it, not its own image, so Inner is cut by the outer rectangle
    // alone. The item under Inner gets the overlap of (100,100)-(500,500) and (300,300)-(700,700),
    // which is 200 by 200 from (300,300).
    EXPECT_EQ(items[0].clipRect, (Rect{100, 100, 400, 400}));
    EXPECT_TRUE(items[1].clipped);
    EXPECT_EQ(items[1].clipRect, (Rect{300, 300, 200, 200}));
    EXPECT_EQ(UIRenderList::Get().raycastTargets().size(), 3u);
}

TEST_F(UIRenderListTest, SteadyFramesWithPointerTrafficAllocateNothing) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& view = MakeImage("View", canvas, {0, 0, 800, 600}).gameObject();
    view.AddComponent<Mask>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    SceneObject& content = CreateUIObject("Content", &view.transform());
    // The content's top edge, -1400 + 2000 = 600, lines up with the top of the 600 high view, and
    // 1400 units hang below it to scroll through.
    Place(content, {0, -1400, 800, 2000});
    scroll.content = GetRectTransform(content);
    scroll.onValueChanged.AddListener([](Vector2) {});
    content.AddComponent<VerticalLayoutGroup>().spacing = 4;
    for (int i = 0; i < 40; ++i) {
        Image& row = MakeImage("Row", content, {0, 0, 800, 46});
        Button& b = row.gameObject().AddComponent<Button>();
        b.onClick.AddListener([] {});
        Text& t = CreateUIObject("Label", &row.transform()).AddComponent<Text>();
        t.text = "<color=#FEC13B><b>Row</b></color> text";
    }
    Slider& slider = MakeImage("Slider", canvas, {900, 100, 400, 40}).gameObject().AddComponent<Slider>();
    slider.onValueChanged.AddListener([](float) {});

    // Lives outside the frame lambda so that its capacity is reused from one frame to the next.
    std::vector<TextRun> runs;
    // One frame as a host would run it: input, step, draw list, text runs. Pointer 0 holds a drag
    // in the view for 40 frames while y sweeps from 300 to 452 twice; pointer 1 drags along the
    // slider from x 900 to 1170 every 10 frames. The 120 warm-up frames are whole cycles of both,
    // so the two pointers are up when the measured loop starts again at 0.
    auto frame = [&](int i) {
        const float y = 300 + float(i % 20) * 8;
        input().InjectPointer(0, i % 40 == 0 ? PointerAction::Down : i % 40 == 39 ? PointerAction::Up : PointerAction::Move,
                              {400, y});
        input().InjectPointer(1, i % 10 == 0 ? PointerAction::Down : i % 10 == 9 ? PointerAction::Up : PointerAction::Move,
                              {900 + float(i % 10) * 30, 120});
        Frame();
        for (const UIDrawItem& item : BuildUIRenderList())
            if (item.text) item.text->BuildRuns(item.color, runs);
    };
    const Vector2 contentStart = scroll.content->anchoredPosition();
    for (int i = 0; i < 120; ++i) frame(i);  // warm-up: every path once, buffers at full size
    // Both checks guard against an empty result: if the pointers had missed their targets, the
    // count below would say nothing about dragging.
    ASSERT_NE(scroll.content->anchoredPosition(), contentStart);  // the drags did scroll
    ASSERT_GT(slider.value(), 0);
    const size_t before = test_support::AllocationCount();
    for (int i = 0; i < 200; ++i) frame(i);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}

// The draw list keeps each rectangle's matrix while nothing above it moved; after every kind of
// move, every drawn quad still sits on the rectangle's own corners.
namespace {

// Handles to the objects a move may change. They own nothing and stay valid while the fixture's
// scene lives.
struct Scene {
    SceneObject* canvas;
    SceneObject* panel;
    SceneObject* child;
    SceneObject* other;
    Canvas* nested;
    SceneObject* holder;  // a plain object with a second root canvas under it
};

// One way to disturb the scene. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. The function is a plain pointer, so a lambda used
// here cannot capture; it reaches objects through the Scene.
struct Move {
    const char* name;
    void (*apply)(Scene&);
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Move.
void PrintTo(const Move& c, std::ostream* os) { *os << c.name; }

const Move kMoves[] = {
    {"PanelMovedWhileItsChildWasHidden",
     [](Scene& s) {
         // The build in the middle sees the panel's new place while the child is skipped. When the
         // child comes back, nothing above it has moved since the last build, yet its own kept
         // matrix would still be from before the move.
         s.child->SetActive(false);
         GetRectTransform(*s.panel)->SetAnchoredPosition({300, 40});
         BuildUIRenderList();
         s.child->SetActive(true);
     }},
    {"PanelTurnedAndScaled",
     [](Scene& s) {
         // A turned quad is no longer aligned to the axes, so its corners have to be compared, not
         // just a bounding rectangle.
         s.panel->transform().SetLocalRotation(Quaternion::Euler({0, 0, 30}));
         s.panel->transform().SetLocalScale({2, 2, 1});
     }},
    {"PanelResizedUnderAStretchedChild", [](Scene& s) { GetRectTransform(*s.panel)->SetSizeDelta({640, 480}); }},
    {"ChildMovedToAnotherPanel", [](Scene& s) { s.child->transform().SetParent(&s.other->transform(), false); }},
    {"NestedCanvasSortedOnItsOwnAndThenItsPanelMoved",
     [](Scene& s) {
         // The middle build puts the nested canvas in a walk of its own; the panel that then moves
         // is still its ancestor but belongs to another canvas's walk.
         s.nested->overrideSorting = true;
         BuildUIRenderList();
         GetRectTransform(*s.panel)->SetAnchoredPosition({-200, 10});
     }},
    {"NestedCanvasBackInItsParentsWalk",
     [](Scene& s) {
         // The reverse case: the move is built while the nested canvas sorts on its own, and only
         // then does it rejoin its parent's walk.
         s.nested->overrideSorting = true;
         GetRectTransform(*s.panel)->SetAnchoredPosition({-200, 10});
         BuildUIRenderList();
         s.nested->overrideSorting = false;
     }},
    {"HolderOfTheSecondCanvasMoved", [](Scene& s) { s.holder->transform().SetLocalPosition({50, 25, 0}); }},
    {"ScreenResized", [](Scene&) { Screen::Get().SetResolution(960, 540); }},
};

// Uses WithParamInterface because UITest already derives from ::testing::Test; TestWithParam would
// bring in that base a second time.
class UIRenderListKept : public UITest, public ::testing::WithParamInterface<Move> {};

// Rebuilds the list and compares each quad with the corners its rectangle reports now. The five
// items are Panel, Child, InNested, Other and InSecond, and no move changes that count. A failed
// ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
// as well.
void ExpectOnTheirRectangles(const std::string& when) {
    const std::vector<UIDrawItem>& items = BuildUIRenderList();
    ASSERT_EQ(items.size(), 5u) << when;
    for (const UIDrawItem& item : items) {
        Vector3 corners[4];
        GetRectTransform(item.graphic->gameObject())->GetWorldCorners(corners);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(item.corners[i].x, corners[i].x, 1e-3f) << when << " " << item.graphic->name() << " corner " << i;
            EXPECT_NEAR(item.corners[i].y, corners[i].y, 1e-3f) << when << " " << item.graphic->name() << " corner " << i;
        }
    }
}

}  // namespace

TEST_P(UIRenderListKept, QuadsFollowEveryMoveAboveThem) {
    Scene s;
    s.canvas = &MakeCanvas();
    s.panel = &MakeImage("Panel", *s.canvas, {100, 100, 400, 300}).gameObject();
    s.child = &MakeImage("Child", *s.panel, {0, 0, 10, 10}).gameObject();
    RectTransform& stretched = *GetRectTransform(*s.child);
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    // The child stays 20 units smaller than the panel each way, 380 by 280 here, so resizing the
    // panel resizes it too.
    stretched.SetSizeDelta({-20, -20});
    stretched.SetAnchoredPosition({0, 0});
    s.other = &MakeImage("Other", *s.canvas, {900, 500, 200, 200}).gameObject();
    SceneObject& nested = CreateUIObject("Nested", &s.panel->transform());
    Place(nested, {20, 20, 100, 100});
    s.nested = &nested.AddComponent<Canvas>();
    MakeImage("InNested", nested, {5, 5, 50, 50});
    s.holder = &SceneObject::Create("Holder");
    SceneObject& second = MakeCanvas("Second");
    second.transform().SetParent(&s.holder->transform(), false);
    MakeImage("InSecond", second, {10, 10, 30, 30});

    // This first check also fills the kept matrices; without it the move would have nothing stale
    // to expose.
    ASSERT_NO_FATAL_FAILURE(ExpectOnTheirRectangles("before"));
    GetParam().apply(s);
    ASSERT_NO_FATAL_FAILURE(ExpectOnTheirRectangles("after"));
    Frame();
    ASSERT_NO_FATAL_FAILURE(ExpectOnTheirRectangles("a frame later"));
}

INSTANTIATE_TEST_SUITE_P(Moves, UIRenderListKept, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });
