/*
 * Sends pointer input through the event system and checks which object hears what, and in which
 * order. Recorder components append a line to the fixture's log for each callback, so a test
 * compares one list of strings against the expected sequence. Injected input is handled when a
 * frame runs, so several actions can be queued to arrive together. The cases cover hit testing,
 * bubbling to parents, the change from press to drag, several fingers, and targets that vanish in
 * the middle of a press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_handlers.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

using Log = std::vector<std::string>;

// Writes the object's name with the event, so one log can show the order across several objects.
// log must be set before the first event arrives.
struct PressRecorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    Log* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + " down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + " up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + " click"); }
};

struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    Log* log = nullptr;
    // Holds copies, so the values of an earlier event stay as they were when it was delivered.
    std::vector<PointerEventData> events;
    void OnBeginDrag(PointerEventData& d) override { Record("begin", d); }
    void OnDrag(PointerEventData& d) override { Record("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Record("end", d); }
    void Record(const char* what, PointerEventData& d) {
        log->push_back(name() + " " + what);
        events.push_back(d);
    }
};

class EventSystemTest : public UITest {
protected:
    // Adds a recorder and connects it to the shared log at once, so no event can reach it while
    // its pointer is still null.
    template <class R>
    R& Record(SceneObject& o) {
        R& r = o.AddComponent<R>();
        r.log = &log;
        return r;
    }
    // The image makes the object hittable; the recorder beside it hears the result.
    PressRecorder& PressTarget(const std::string& name, SceneObject& parent, Rect r) {
        Image& image = MakeImage(name, parent, r);
        return Record<PressRecorder>(image.gameObject());
    }
};

}  // namespace

TEST_F(EventSystemTest, TopmostGraphicGetsThePress) {
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 5);
    SceneObject& above = MakeCanvas("Above", 1);  // enabled last, yet below High
    PressTarget("A", low, {100, 100, 200, 200});
    PressTarget("B", low, {200, 200, 200, 200});  // later sibling: drawn over A
    PressTarget("H", high, {600, 100, 100, 100});
    PressTarget("U", above, {600, 100, 100, 100});
    Frame();

    struct Case {
        Vector2 point;
        const char* receiver;
    };
    // A covers 100 to 300 and B 200 to 400 on both axes, so (250, 250) lies in both and the later
    // sibling wins. At (650, 150) the canvas with order 5 beats the one with order 1, although
    // that was made later. The last point hits nothing and must leave the log empty.
    const Case cases[] = {
        {{150, 150}, "A"},
        {{250, 250}, "B"},
        {{350, 350}, "B"},
        {{650, 150}, "H"},
        {{50, 50}, nullptr},
    };
    for (const Case& c : cases) {
        log.clear();
        Tap(c.point);
        Log expected;
        if (c.receiver) expected = {std::string(c.receiver) + " down", std::string(c.receiver) + " up",
                                    std::string(c.receiver) + " click"};
        EXPECT_EQ(log, expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(EventSystemTest, ReleaseElsewhereSendsUpButNoClick) {
    SceneObject& canvas = MakeCanvas();
    PressTarget("A", canvas, {100, 100, 100, 100});
    PressTarget("B", canvas, {300, 100, 100, 100});
    Frame();
    Down({150, 150});
    input().InjectPointer(0, PointerAction::Up, {350, 150});  // moves and lifts in one frame
    Frame();
    // The release goes to the object that was pressed, and B hears nothing although the finger
    // lifts over it.
    EXPECT_EQ(log, (Log{"A down", "A up"}));
}

TEST_F(EventSystemTest, PointerCatchingImageBlocksWhatLiesUnder) {
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeImage("Button", canvas, {100, 100, 200, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Image& blocker = MakeImage("Blocker", canvas, {0, 0, 1920, 1080});
    blocker.color = Color::Clear();  // invisible, still catches
    Frame();

    Tap({150, 150});
    EXPECT_EQ(clicks, 0);

    blocker.raycastTarget = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // Catching is switched back on so that the group alone accounts for letting the next tap
    // through.
    blocker.raycastTarget = true;
    blocker.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, MovingPastTheThresholdStartsADragAndCancelsTheClick) {
    SceneObject& canvas = MakeCanvas();
    Image& list = MakeImage("List", canvas, {0, 0, 1000, 1000});
    Record<DragRecorder>(list.gameObject());
    // Item has no drag handler, so a drag that starts on it goes to its parent List, while presses
    // stay with Item.
    PressTarget("Item", list.gameObject(), {100, 100, 200, 200});
    Frame();

    Down({150, 150});
    MoveTo({155, 150});  // under 10 px: still a tap
    Up({155, 150});
    EXPECT_EQ(log, (Log{"Item down", "Item up", "Item click"}));

    log.clear();
    Down({150, 150});
    MoveTo({165, 150});
    // One move of 15 px produces the last three entries. The drag begins, the pressed item is let
    // go with an up, and then the first drag event follows. The later release ends the drag
    // without a click.
    EXPECT_EQ(log, (Log{"Item down", "List begin", "Item up", "List drag"}));
    Up({165, 150});
    EXPECT_EQ(log, (Log{"Item down", "List begin", "Item up", "List drag", "List end"}));
}

TEST_F(EventSystemTest, WithoutADragHandlerMovingKeepsTheClick) {
    SceneObject& canvas = MakeCanvas();
    PressTarget("Item", canvas, {100, 100, 200, 200});
    Frame();
    Down({110, 110});
    // About 198 px, far past the threshold, but neither Item nor a parent handles drags. The
    // finger is still over Item when it lifts, so the click stands.
    MoveTo({250, 250});
    Up({250, 250});
    EXPECT_EQ(log, (Log{"Item down", "Item up", "Item click"}));
}

TEST_F(EventSystemTest, DragEventsCarryPositionsAndDeltas) {
    SceneObject& canvas = MakeCanvas();
    Image& knob = MakeImage("Knob", canvas, {0, 0, 500, 500});
    DragRecorder& drag = Record<DragRecorder>(knob.gameObject());
    Frame();

    Down({100, 100});
    MoveTo({105, 100});
    MoveTo({120, 100});
    MoveTo({130, 110});
    // Lifts at a new position, so this last movement has to be delivered as a drag before the end.
    input().InjectPointer(0, PointerAction::Up, {140, 110});
    Frame();

    EXPECT_EQ(log, (Log{"Knob begin", "Knob drag", "Knob drag", "Knob drag", "Knob end"}));
    ASSERT_EQ(drag.events.size(), 5u);
    // The move to 105 stays under the threshold and sends nothing. The move to 120 sends begin and
    // drag with the same data, and their delta is 15, counted from the previous position 105 and
    // not from the press at 100. The release sends drag and end in the same way.
    const Vector2 positions[] = {{120, 100}, {120, 100}, {130, 110}, {140, 110}, {140, 110}};
    const Vector2 deltas[] = {{15, 0}, {15, 0}, {10, 10}, {10, 0}, {10, 0}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(drag.events[i].position, positions[i]) << i;
        EXPECT_EQ(drag.events[i].delta, deltas[i]) << i;
        EXPECT_EQ(drag.events[i].pressPosition, (Vector2{100, 100})) << i;
        EXPECT_EQ(drag.events[i].pointerDrag.get(), &knob.gameObject()) << i;
        EXPECT_TRUE(drag.events[i].dragging) << i;
    }
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestEnabledHandler) {
    SceneObject& canvas = MakeCanvas();
    Image& panel = MakeImage("Panel", canvas, {0, 0, 1000, 1000});
    Record<PressRecorder>(panel.gameObject());
    SceneObject& middle = CreateUIObject("Middle", &panel.transform());
    Place(middle, {0, 0, 1000, 1000});
    PressRecorder& middleHandler = Record<PressRecorder>(middle);
    // Has no handler of its own. It is the graphic that gets hit, and the press then climbs to
    // Middle, which has no image.
    MakeImage("Icon", middle, {100, 100, 100, 100});
    Frame();

    Tap({150, 150});
    EXPECT_EQ(log, (Log{"Middle down", "Middle up", "Middle click"}));

    log.clear();
    // Disables the handler and not the object, so Icon is still hit and the search goes on up to
    // Panel.
    middleHandler.SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(log, (Log{"Panel down", "Panel up", "Panel click"}));
}

TEST_F(EventSystemTest, OnlyAnInteractableButtonClicks) {
    struct Case {
        const char* name;
        void (*configure)(Button&);
        bool clicks;
    };
    const Case cases[] = {
        {"plain", [](Button&) {}, true},
        {"not interactable", [](Button& b) { b.SetInteractable(false); }, false},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }, false},
        {"group not interactable",
         [](Button& b) { b.transform().parent()->gameObject().AddComponent<CanvasGroup>().interactable = false; }, false},
    };
    SceneObject& canvas = MakeCanvas();
    std::vector<int> clicks(std::size(cases));
    // Sized up front and not resized afterwards, because the recorders keep pointers to its
    // elements.
    std::vector<Log> heard(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SceneObject& holder = CreateUIObject(cases[i].name, &canvas.transform());
        // Holders stand 300 px apart with the button 50 to 250 px inside, so a tap at 300 * i +
        // 100 lands on button i.
        Place(holder, {float(300 * i), 0, 300, 300});
        // Hears the press if the button lets it through.
        holder.AddComponent<PressRecorder>().log = &heard[i];
        Button& button = MakeImage("Button", holder, {50, 50, 200, 100}).gameObject().AddComponent<Button>();
        button.onClick.AddListener([&clicks, i] { ++clicks[i]; });
        cases[i].configure(button);
    }
    Frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        Tap({float(300 * i + 100), 100});
        EXPECT_EQ(clicks[i], cases[i].clicks ? 1 : 0) << cases[i].name;
        // A disabled component handles nothing; a non-interactable button still takes the press.
        EXPECT_EQ(!heard[i].empty(), std::string(cases[i].name) == "component disabled") << cases[i].name;
    }
}

TEST_F(EventSystemTest, MaskedChildIsNotHitOutsideTheMask) {
    SceneObject& canvas = MakeCanvas();
    PressTarget("Back", canvas, {0, 0, 1920, 1080});
    Image& window = MakeImage("Window", canvas, {100, 100, 200, 200});
    Mask& mask = window.gameObject().AddComponent<Mask>();
    // The mask has to clip its children even when its own image takes no hits.
    window.raycastTarget = false;
    // Placed relative to the window, the row covers x 100 to 500 and y 250 to 350 on the screen,
    // while the window ends at 300 on both axes. At (350, 260) the mask therefore hides it and the
    // press falls through to Back.
    PressTarget("Row", window.gameObject(), {0, 150, 400, 100});  // sticks out on the right and top
    Frame();

    Tap({150, 260});  // inside the window
    Tap({350, 260});  // row, outside the window
    EXPECT_EQ(log, (Log{"Row down", "Row up", "Row click", "Back down", "Back up", "Back click"}));

    log.clear();
    mask.SetEnabled(false);
    Tap({350, 260});
    EXPECT_EQ(log, (Log{"Row down", "Row up", "Row click"}));
}

TEST_F(EventSystemTest, EveryFingerIsRoutedOnItsOwnWhileMultiTouchIsOn) {
    SceneObject& canvas = MakeCanvas();
    PressTarget("Left", canvas, {0, 0, 500, 500});
    PressTarget("Right", canvas, {1000, 0, 500, 500});
    Frame();

    input().InjectPointer(0, PointerAction::Down, {100, 100});
    input().InjectPointer(1, PointerAction::Down, {1100, 100});
    Frame();
    input().InjectPointer(1, PointerAction::Up, {1100, 100});
    input().InjectPointer(0, PointerAction::Up, {100, 100});
    Frame();
    // Finger 1 was lifted first in the queue, yet Left comes first: within a frame the fingers are
    // handled one after the other by index, and an up is followed directly by its click.
    EXPECT_EQ(log, (Log{"Left down", "Right down", "Left up", "Left click", "Right up", "Right click"}));

    log.clear();
    // From here the second finger must leave no trace, neither its press nor its release.
    input().SetMultiTouchEnabled(false);
    input().InjectPointer(0, PointerAction::Down, {100, 100});
    input().InjectPointer(1, PointerAction::Down, {1100, 100});
    Frame();
    input().InjectPointer(1, PointerAction::Up, {1100, 100});
    input().InjectPointer(0, PointerAction::Up, {100, 100});
    Frame();
    EXPECT_EQ(log, (Log{"Left down", "Left up", "Left click"}));
}

TEST_F(EventSystemTest, RaycastReportsTheTopmostObject) {
    SceneObject& canvas = MakeCanvas();
    Image& a = MakeImage("A", canvas, {0, 0, 100, 100});
    Image& b = MakeImage("B", canvas, {50, 50, 100, 100});
    // Asks directly, with no frame run since the images were placed. Both images contain (75, 75),
    // and B is drawn later.
    EXPECT_EQ(EventSystem::Get().Raycast({75, 75}), &b.gameObject());
    EXPECT_EQ(EventSystem::Get().Raycast({25, 25}), &a.gameObject());
    b.gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Get().Raycast({75, 75}), &a.gameObject());
    EXPECT_EQ(EventSystem::Get().Raycast({500, 500}), nullptr);
}

TEST_F(EventSystemTest, APressedObjectDestroyedBeforeTheReleaseHearsNothingMore) {
    SceneObject& canvas = MakeCanvas();
    PressRecorder& doomed = PressTarget("Doomed", canvas, {100, 100, 100, 100});
    // Made after Doomed, it would lie on top and take the press, so it is moved to the back.
    PressTarget("Under", canvas, {0, 0, 400, 400}).gameObject().transform().SetAsFirstSibling();
    Frame();
    Down({150, 150});
    SceneObject::Destroy(&doomed.gameObject());
    Frame();
    Up({150, 150});
    Tap({150, 150});
    // Under lies beneath the finger at the release but did not get the press, so it hears neither
    // an up nor a click for it. The tap that follows reaches it in full.
    EXPECT_EQ(log, (Log{"Doomed down", "Under down", "Under up", "Under click"}));
}

TEST_F(EventSystemTest, EventTriggerHandsEventsToListeners) {
    SceneObject& canvas = MakeCanvas();
    EventTrigger& hold = MakeImage("Hold", canvas, {100, 100, 100, 100}).gameObject().AddComponent<EventTrigger>();
    hold.onPointerDown.AddListener([this](PointerEventData& d) { log.push_back("press " + std::to_string(int(d.position.x))); });
    hold.onPointerUp.AddListener([this](PointerEventData&) { log.push_back("release"); });
    hold.onPointerClick.AddListener([this](PointerEventData&) { log.push_back("tap"); });
    hold.onBeginDrag.AddListener([this](PointerEventData&) { log.push_back("drag"); });
    Frame();
    Tap({120, 150});
    Down({120, 150});
    MoveTo({180, 150});
    Up({180, 150});
    // The 60 px move replaces the tap with a drag, and the release is reported once, even though
    // press and drag belong to the same object.
    EXPECT_EQ(log, (Log{"press 120", "release", "tap", "press 120", "drag", "release"}));
}

TEST_F(EventSystemTest, AClickThatSwapsTheSceneLeavesTheOtherFingersSafe) {
    rt.RegisterScene("Next", [] {});
    rt.RegisterScene("Menu", [this] {
        SceneObject& canvas = MakeCanvas();
        Button& leave = MakeImage("Leave", canvas, {0, 0, 100, 100}).gameObject().AddComponent<Button>();
        // Loads the next scene from inside the click, while the event system is still working
        // through this frame's input.
        leave.onClick.AddListener([this] { rt.LoadSceneImmediate("Next"); });
        PressTarget("Other", canvas, {500, 0, 100, 100});
    });
    rt.LoadSceneImmediate("Menu");
    Frame();
    input().InjectPointer(0, PointerAction::Down, {50, 50});
    input().InjectPointer(1, PointerAction::Down, {550, 50});
    Frame();
    input().InjectPointer(0, PointerAction::Up, {50, 50});
    // Queued in the same frame as the release that swaps the scene. By the time finger 1 is
    // handled, its pressed object is gone, so the log ends at "Other down". The recorder writes to
    // the fixture's log, which outlives the scene.
    input().InjectPointer(1, PointerAction::Up, {550, 50});
    Frame();
    EXPECT_EQ(rt.activeSceneName(), "Next");
    EXPECT_EQ(log, (Log{"Other down"}));
}

TEST_F(EventSystemTest, ADragStartsAtTenPixelsFromThePress) {
    SceneObject& canvas = MakeCanvas();
    Image& list = MakeImage("List", canvas, {0, 0, 1000, 1000});
    Record<DragRecorder>(list.gameObject());
    Frame();
    struct Case { Vector2 to; bool drags; };
    // The distance is measured in a straight line and 10 itself counts: (6, 7) is about 9.2 px and
    // stays a press, while (6, 8) is exactly 10 and drags. Upward or downward movement counts just
    // as sideways movement does.
    for (Case c : {Case{{509, 500}, false}, Case{{510, 500}, true}, Case{{500, 490}, true},
                   Case{{506, 507}, false}, Case{{506, 508}, true}}) {
        log.clear();
        Down({500, 500});
        MoveTo(c.to);
        Up(c.to);
        const bool dragged = std::find(log.begin(), log.end(), "List begin") != log.end();
        EXPECT_EQ(dragged, c.drags) << c.to.x << "," << c.to.y;
    }
}
