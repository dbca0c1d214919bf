/*
 * Feeds raw events to an Input and checks what it reports frame by frame. Injected events wait in
 * line until BeginFrame applies them, and getters then describe that one frame. When several
 * changes of one key or pointer arrive between two frames they are spread over the following
 * frames, so that a quick tap is not lost. The table tests keep one Input through all their rows:
 * each row starts from the state the row before left, and its place in the table matters.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/alloc_counter.h"

using namespace engine;

namespace {

// A tenth of a second turns the axis speed of 3 units/s into even steps of 0.3.
constexpr float kDt = 0.1f;

struct KeyState {
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};

KeyState StateOf(const Input& input, KeyCode key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

std::string PhaseName(TouchPhase phase) {
    // In the enum's order, since the phase's number picks the entry; a phase added or moved there
    // must be added or moved here.
    const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[int(phase)];
}

// "id:phase" for each reported touch, in order.
std::string Touches(const Input& input) {
    std::string out;
    // Goes by touchCount, so the text follows the multi-touch switch as well.
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ":" + PhaseName(t.phase);
    }
    return out;
}

}  // namespace

TEST(InputKeys, DownHeldUpAcrossFrames) {
    // Each row: events injected before the frame, then the state seen in that frame.
    struct Step { std::vector<bool> events; KeyState space; };
    const std::vector<Step> steps = {
        {{}, {false, false, false}},
        {{true}, {true, true, false}},
        {{}, {true, false, false}},
        {{true}, {true, false, false}},   // key repeat
        {{false}, {false, false, true}},
        {{}, {false, false, false}},
        {{false}, {false, false, false}},  // stray release
        // A tap between two frames is still held for one frame.
        {{true, false}, {true, true, false}},
        {{}, {false, false, true}},
        {{}, {false, false, false}},
        // Press, release, press: one transition per frame, in order.
        {{true, false, true}, {true, true, false}},
        {{}, {false, false, true}},
        {{}, {true, true, false}},
        {{}, {true, false, false}},
    };
    Input input;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // The whole row goes in before the one BeginFrame, which is how a row with several events
        // stands for a tap between two frames.
        for (bool down : steps[i].events) input.InjectKey(KeyCode::Space, down);
        input.BeginFrame(kDt);
        EXPECT_EQ(StateOf(input, KeyCode::Space), steps[i].space);
        // Return gets no event at all and must stay untouched by what Space does.
        EXPECT_EQ(StateOf(input, KeyCode::Return), (KeyState{false, false, false}));
    }
}

TEST(InputKeys, KeysAreIndependentAndNothingShowsBeforeBeginFrame) {
    Input input;
    input.InjectKey(KeyCode::Escape, true);
    input.InjectKey(KeyCode::H, true);
    // Press and release of H before the same frame: the press shows first and the release waits
    // for the second frame. Escape, with one event, is not held up by it.
    input.InjectKey(KeyCode::H, false);
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    input.BeginFrame(kDt);
    EXPECT_EQ(StateOf(input, KeyCode::Escape), (KeyState{true, true, false}));
    EXPECT_EQ(StateOf(input, KeyCode::H), (KeyState{true, true, false}));
    input.BeginFrame(kDt);
    EXPECT_EQ(StateOf(input, KeyCode::Escape), (KeyState{true, false, false}));
    EXPECT_EQ(StateOf(input, KeyCode::H), (KeyState{false, false, true}));
}

TEST(InputAxes, RawAxesFromArrowsAndLetters) {
    struct Case { std::vector<KeyCode> held; float horizontal, vertical; };
    // Both sides together cancel to 0, while two keys for the same side still give 1 and not 2.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::RightArrow, KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::S, KeyCode::A}, -1, -1},
        {{KeyCode::UpArrow, KeyCode::RightArrow}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.size());
        // A new Input for each case, so no key stays held from the one before.
        Input input;
        for (KeyCode k : c.held) input.InjectKey(k, true);
        input.BeginFrame(kDt);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
    }
    Input input;
    input.InjectKey(KeyCode::D, true);
    input.BeginFrame(kDt);
    // Neither raw nor smoothed "Mouse X" is moved by the held D; it reads 0.
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST(InputAxes, SmoothingGravityAndSnap) {
    // Frames of 0.1 s: 3 units/s toward the pressed side, 3 units/s back to rest.
    struct Step { std::vector<std::pair<KeyCode, bool>> events; float horizontal; };
    // The fourth frame would reach 0.9 + 0.3 = 1.2 and stops at 1. At the reversal the axis stands
    // at 0.4, drops to 0 and moves on to -0.3 within one frame; a plain step would have given 0.1.
    // On the way back to rest it stops at 0 and does not swing past.
    const std::vector<Step> steps = {
        {{{KeyCode::RightArrow, true}}, 0.3f},
        {{}, 0.6f},
        {{}, 0.9f},
        {{}, 1.0f},  // clamped at the raw value
        {{}, 1.0f},
        {{{KeyCode::RightArrow, false}}, 0.7f},
        {{}, 0.4f},
        {{{KeyCode::A, true}}, -0.3f},  // reversal snaps to 0, then moves on
        {{}, -0.6f},
        {{{KeyCode::D, true}}, -0.3f},  // both sides held: raw 0, falls back
        {{}, 0.0f},
        {{}, 0.0f},
        {{{KeyCode::A, false}}, 0.3f},  // only D left
        {{{KeyCode::D, false}}, 0.0f},
    };
    Input input;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        for (auto [key, down] : steps[i].events) input.InjectKey(key, down);
        input.BeginFrame(kDt);
        // Repeated steps of 0.3 gather float error, hence the tolerance. The vertical axis never
        // moves and can be compared exactly.
        EXPECT_NEAR(input.GetAxis("Horizontal"), steps[i].horizontal, 1e-5f);
        EXPECT_EQ(input.GetAxis("Vertical"), 0);
    }
}

TEST(InputTouches, PhasesAcrossFrames) {
    // Each row: pointer events before the frame and the touches reported in it.
    struct Ev { int id; PointerAction action; Vector2 at; };
    struct Step { std::vector<Ev> events; std::string touches; };
    using A = PointerAction;
    // A lifted or cancelled touch is reported for one last frame and then leaves the list. Pointer
    // 2 shows Began and then Ended, with no frame of Moved between them. Events for pointer 7,
    // which never went down, make no touch.
    const std::vector<Step> steps = {
        {{{0, A::Down, {10, 10}}}, "0:Began"},
        {{}, "0:Stationary"},
        {{{0, A::Move, {12, 10}}, {1, A::Down, {50, 50}}}, "0:Moved 1:Began"},
        {{{0, A::Move, {12, 10}}}, "0:Stationary 1:Stationary"},  // same spot is no move
        {{{0, A::Up, {13, 10}}, {1, A::Cancel, {50, 50}}}, "0:Ended 1:Canceled"},
        {{}, ""},
        // Down, move and up between two frames: every phase still shows, one per frame.
        {{{2, A::Down, {0, 0}}, {2, A::Move, {5, 0}}, {2, A::Up, {6, 0}}}, "2:Began"},
        {{}, "2:Ended"},
        {{}, ""},
        // A finger lifted and put down again at once is a new touch a frame later.
        {{{3, A::Down, {0, 0}}}, "3:Began"},
        {{{3, A::Up, {0, 0}}, {3, A::Down, {9, 9}}}, "3:Ended"},
        {{}, "3:Began"},
        {{{7, A::Move, {1, 1}}, {7, A::Up, {1, 1}}}, "3:Stationary"},  // unknown pointer
    };
    Input input;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        for (const Ev& e : steps[i].events) input.InjectPointer(e.id, e.action, e.at);
        input.BeginFrame(kDt);
        EXPECT_EQ(Touches(input), steps[i].touches);
    }
}

TEST(InputTouches, PositionAndDeltaOfAMovingTouch) {
    Input input;
    input.InjectPointer(4, PointerAction::Down, {100, 200});
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 200));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
    input.InjectPointer(4, PointerAction::Move, {110, 200});
    input.InjectPointer(4, PointerAction::Move, {130, 190});
    // Two moves in one frame count as one: the delta runs from the last frame's position to the
    // newest, 130 - 100 = 30 and 190 - 200 = -10.
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(130, 190));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, -10));
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
    input.InjectPointer(4, PointerAction::Up, {125, 190});
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The release brings a position too, and the way to it counts: 125 - 130 = -5.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(-5, 0));
    EXPECT_EQ(input.GetTouch(5).fingerId, 0);  // out of range: an empty touch
}

TEST(InputTouches, MultiTouchSwitchReportsOnlyThePrimaryTouch) {
    Input input;
    input.InjectPointer(5, PointerAction::Down, {1, 1});
    input.InjectPointer(6, PointerAction::Down, {2, 2});
    input.InjectPointer(7, PointerAction::Down, {3, 3});
    input.BeginFrame(kDt);
    EXPECT_EQ(Touches(input), "5:Began 6:Began 7:Began");
    // Works at once on the touches already reported, without a new frame.
    input.SetMultiTouchEnabled(false);
    EXPECT_EQ(Touches(input), "5:Began");
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);

    // The primary lifts; fingers still down do not take over, the next new one does.
    input.InjectPointer(5, PointerAction::Up, {1, 1});
    input.BeginFrame(kDt);
    EXPECT_EQ(Touches(input), "5:Ended");
    input.BeginFrame(kDt);
    // 6 and 7 are still down but hidden, so there is nothing to report until a new finger lands.
    EXPECT_EQ(Touches(input), "");
    input.InjectPointer(8, PointerAction::Down, {4, 4});
    input.BeginFrame(kDt);
    EXPECT_EQ(Touches(input), "8:Began");
    input.SetMultiTouchEnabled(true);
    // The hidden fingers were followed all along and come back as Stationary. 8 still reads Began,
    // as no frame has passed since it landed.
    EXPECT_EQ(Touches(input), "6:Stationary 7:Stationary 8:Began");
}

TEST(InputTouches, AtMostTenTouches) {
    Input input;
    // Two more than fit. Index 9 holding finger 9 shows that the first ten keep their places and
    // the late ones are left out.
    for (int id = 0; id < 12; ++id) input.InjectPointer(id, PointerAction::Down, {float(id), 0});
    input.BeginFrame(kDt);
    ASSERT_EQ(input.touchCount(), Input::kMaxTouches);
    EXPECT_EQ(input.GetTouch(9).fingerId, 9);
}

TEST(InputMouse, PrimaryPointerActsAsButtonZero) {
    struct Step { PointerAction action; Vector2 at; bool held, down, up; Vector2 mouse; };
    using A = PointerAction;
    Input input;
    const Step steps[] = {
        {A::Down, {10, 20}, true, true, false, {10, 20}},
        {A::Move, {15, 25}, true, false, false, {15, 25}},
        {A::Up, {16, 26}, false, false, true, {16, 26}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.action));
        input.InjectPointer(0, s.action, s.at);
        // Kept 100 away on both axes, so a mouse position taken from the wrong finger would show.
        input.InjectPointer(1, s.action, s.at + Vector2(100, 100));  // a second finger is not the mouse
        input.BeginFrame(kDt);
        // On the release frame the button is no longer held and only its up flag is set.
        EXPECT_EQ(input.GetMouseButton(0), s.held);
        EXPECT_EQ(input.GetMouseButtonDown(0), s.down);
        EXPECT_EQ(input.GetMouseButtonUp(0), s.up);
        EXPECT_FALSE(input.GetMouseButton(1));
        EXPECT_EQ(input.mousePosition(), Vector3(s.mouse));
    }
    input.BeginFrame(kDt);
    EXPECT_FALSE(input.GetMouseButton(0) || input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), Vector3(16, 26, 0));  // last known position stays
}

TEST(InputApp, FocusAndPauseEventsAreDrainedInOrder) {
    Input input;
    input.InjectFocus(false);
    input.InjectPause(true);
    // Popping before the frame must not lose the waiting events: both are still there later.
    EXPECT_TRUE(input.PopFocusEvents().empty());  // not applied before the frame
    input.BeginFrame(kDt);
    input.InjectPause(false);
    input.InjectFocus(true);
    input.BeginFrame(kDt);

    // Popped once after two frames: events pile up until they are taken, and taking them empties
    // the list.
    auto events = input.PopFocusEvents();
    const AppEvent expected[] = {
        {AppEvent::Kind::Focus, false},
        {AppEvent::Kind::Pause, true},
        {AppEvent::Kind::Pause, false},
        {AppEvent::Kind::Focus, true},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].value, expected[i].value) << i;
    }
    EXPECT_TRUE(input.PopFocusEvents().empty());
}

TEST(InputState, AccelerationResetAndPlatform) {
    Input input;
    input.InjectAcceleration({0.1f, -0.2f, -0.9f});
    input.InjectAcceleration({0.3f, -0.1f, -0.9f});
    input.BeginFrame(kDt);
    // The newer of two readings wins; they are neither added up nor spread over frames as key
    // changes are.
    EXPECT_EQ(input.acceleration(), Vector3(0.3f, -0.1f, -0.9f));

    input.SetMultiTouchEnabled(false);
    input.SetPlatform(RuntimePlatform::Android);
    input.InjectKey(KeyCode::W, true);
    input.InjectPointer(0, PointerAction::Down, {1, 1});
    input.BeginFrame(kDt);
    // Left waiting on purpose: had Reset kept these two events, the next BeginFrame would report a
    // released W and a lost focus.
    input.InjectKey(KeyCode::W, false);
    input.InjectFocus(false);
    input.Reset();
    input.BeginFrame(kDt);
    EXPECT_FALSE(input.GetKey(KeyCode::W) || input.GetKeyUp(KeyCode::W));
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.acceleration(), Vector3());
    EXPECT_TRUE(input.PopFocusEvents().empty());
    // The switch and the platform are settings, not input, and outlast the reset.
    EXPECT_FALSE(input.multiTouchEnabled());
    EXPECT_EQ(input.platform(), RuntimePlatform::Android);
}

TEST(InputState, FramesAllocateNothing) {
    Input input;
    // Counted after the Input is built, so what its constructor may allocate is left out and only
    // the frames are measured.
    const size_t before = test_support::AllocationCount();
    // A mix of presses, moves and lifts over three fingers, with one focus event a frame that is
    // popped in that same frame, so that list never grows.
    for (int frame = 0; frame < 200; ++frame) {
        input.InjectKey(KeyCode::D, frame % 7 < 3);
        input.InjectPointer(frame % 3, frame % 4 == 0 ? PointerAction::Down : PointerAction::Move,
                            {float(frame), 0});
        if (frame % 5 == 0) input.InjectPointer(frame % 3, PointerAction::Up, {0, 0});
        input.InjectFocus(frame % 2 == 0);
        input.BeginFrame(1.0f / 60);
        (void)input.GetAxis("Horizontal");
        (void)input.PopFocusEvents();
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}
