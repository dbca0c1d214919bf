/*
 * Runs small text scripts against a live UI and checks what they do to the input, the scene and
 * the two output streams. For each frame the runner's BeforeFrame carries out steps and injects
 * input, the frame lets the engine react, and AfterFrame passes on the time that went by, which
 * timed steps count. A finished step writes an ok line to out; a step that can't be done writes
 * one line to err and ends the run as Failed. Line numbers in both count blank and comment lines
 * too. Most tests go through the fixture's Run; those that must look at the input in the middle of
 * a frame drive the runner by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/host/script_command.h"
#include "engine/host/script_runner.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/stream_contents.h"

using namespace engine;

namespace {

// Holds what a run needs and leaves behind: the two streams, a click counter, the number of frames
// run and a hook called in each frame. Tests may call Run several times on one fixture; clicks,
// framesRun and the streams then carry over unless the test resets them.
class ScriptRun : public ui_test::UITest {
protected:
    // Closes whatever out and err hold at the end, so a test that wants an empty err must close
    // the old file and put a new one in its place.
    ~ScriptRun() override {
        std::fclose(out);
        std::fclose(err);
    }

    // Runs the script frame by frame as the host does, at most `frames` frames.
    ScriptRunner::State Run(std::vector<std::string> lines, int frames = 600) {
        ScriptRunner runner(std::move(lines), rt, out, err);
        runner.SetLoadingScreen("Loading");
        for (int i = 0; i < frames && runner.state() == ScriptRunner::State::Running; ++i) {
            runner.BeforeFrame();
            // A step that fails in BeforeFrame stops the run here, so that frame is neither run
            // nor counted.
            if (runner.state() == ScriptRunner::State::Failed) break;
            // Called after the runner has looked at the scene for this frame, so what the hook
            // changes is seen by the next BeforeFrame at the earliest.
            if (perFrame) perFrame();
            Frame();
            runner.AfterFrame(rt.unscaledDeltaTime());
            ++framesRun;
        }
        return runner.state();
    }

    // A button under "Canvas/Panel" whose clicks are counted; its centre is (300, 250).
    Button& MakeButton(const std::string& name) {
        SceneObject& canvas = MakeCanvas();
        SceneObject& panel = MakeImage("Panel", canvas, {0, 0, 1920, 1080}).gameObject();
        // The rectangle is x, y, width, height: 200 + 200 / 2 = 300 and 200 + 100 / 2 = 250 give
        // the centre that the tests expect the pointer at.
        Button& b = MakeImage(name, panel, {200, 200, 200, 100}).gameObject().AddComponent<Button>();
        b.onClick.AddListener([this] { ++clicks; });
        Frame();
        return b;
    }

    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    std::function<void()> perFrame;
    int clicks = 0;
    int framesRun = 0;
};

}  // namespace

TEST_F(ScriptRun, TapClicksTheObjectByNameOrPathAndEachStepIsEchoed) {
    MakeButton("Next_Button");
    EXPECT_EQ(Run({"# comments and blank lines are not steps", "", "tap Next_Button", "tap Panel/Next_Button",
                   "tap Canvas/Panel/Next_Button  # a trailing comment"}),
              ScriptRunner::State::Finished);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Contents(out), "script: line 3 ok\nscript: line 4 ok\nscript: line 5 ok\n");
    EXPECT_EQ(Contents(err), "");
    // A script that runs to its end asks the host to quit; a failed one does not.
    EXPECT_TRUE(rt.quitRequested());
}

TEST_F(ScriptRun, TapPressesOnOneFrameAndReleasesOnTheNext) {
    MakeButton("B");
    std::vector<bool> held;
    ScriptRunner runner({"tap B"}, rt, out, err);
    for (int i = 0; i < 3; ++i) {
        runner.BeforeFrame();
        Frame();
        // Read between the frame and AfterFrame, while the frame's input still stands. Pass 0 sees
        // the press, pass 1 the release, which makes the click, and pass 2 shows that nothing
        // follows.
        held.push_back(input().GetMouseButton(0));
        runner.AfterFrame(rt.unscaledDeltaTime());
    }
    EXPECT_EQ(held, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Vector2(input().mousePosition().x, input().mousePosition().y), Vector2(300, 250));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRun, HoldKeepsThePointerDownForItsGameTime) {
    MakeButton("B");
    int heldFrames = 0;
    ScriptRunner runner({"hold B 0.5"}, rt, out, err);
    // Sixty passes are twice what the hold needs, so a pointer that was not let go would push the
    // count past 30.
    for (int i = 0; i < 60; ++i) {
        runner.BeforeFrame();
        Frame();
        if (input().GetMouseButton(0)) ++heldFrames;
        runner.AfterFrame(rt.unscaledDeltaTime());
    }
    EXPECT_EQ(heldFrames, 30);  // half a second at 60 frames a second
    EXPECT_EQ(Contents(out), "script: line 1 ok\n");
}

TEST_F(ScriptRun, DragMovesThePointerFromTheObjectByTheGivenPixelsThenLetsGo) {
    MakeButton("B");
    std::vector<Vector2> positions;
    ScriptRunner runner({"drag B -120 60"}, rt, out, err);
    for (int i = 0; i < 60 && runner.state() == ScriptRunner::State::Running; ++i) {
        runner.BeforeFrame();
        Frame();
        // Positions are noted only while the button is held; the place of the release is read
        // after the loop instead.
        if (input().GetMouseButton(0)) positions.emplace_back(input().mousePosition().x, input().mousePosition().y);
        runner.AfterFrame(rt.unscaledDeltaTime());
    }
    ASSERT_GE(positions.size(), 20u) << "held for about half a second";
    EXPECT_EQ(positions.front(), Vector2(300, 250));
    // 300 - 120 = 180 and 250 + 60 = 310. That lies outside the button, which spans 200 to 400 by
    // 200 to 300, so the release does not land on it.
    EXPECT_EQ(Vector2(input().mousePosition().x, input().mousePosition().y), Vector2(180, 310));
    EXPECT_FALSE(input().GetMouseButton(0));
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    EXPECT_EQ(Contents(out), "script: line 1 ok\n");
}

TEST_F(ScriptRun, KeysPressesAndTiltReachTheInput) {
    std::vector<std::string> seen;
    // Key names ignore case: "Left" goes down and "left" lets the same key go.
    ScriptRunner runner({"key Left down", "wait 0.05", "key left up", "press Escape", "press H", "tilt -0.4"}, rt, out, err);
    for (int i = 0; i < 12; ++i) {
        runner.BeforeFrame();
        Frame();
        std::string frame;
        if (input().GetKey(KeyCode::LeftArrow)) frame += "left ";
        if (input().GetKeyDown(KeyCode::Escape)) frame += "back ";
        if (input().GetKeyDown(KeyCode::H)) frame += "H ";
        if (input().acceleration().x == -0.4f) frame += "tilt";
        seen.push_back(frame);
        runner.AfterFrame(rt.unscaledDeltaTime());
    }
    // Left is held for 0.05 s, three frames; the back key and H are one press each.
    EXPECT_EQ(seen[0], "left ");
    EXPECT_EQ(seen[2], "left ");
    // Searched, not compared as a whole, because a later step's key may already show in this
    // frame.
    EXPECT_EQ(seen[3].find("left"), std::string::npos);
    // Compared as a whole: the Escape frame holds no other input. The H frame is only searched, as
    // the tilt may share it.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "back "), 1);
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const std::string& s) { return s.find("H") != std::string::npos; }), 1);
    // The tilt stays until another value is injected, so the last frame still reads it.
    EXPECT_NE(seen.back().find("tilt"), std::string::npos);
    EXPECT_EQ(runner.state(), ScriptRunner::State::Finished);
}

namespace {
// What a component hears of the application's focus, frame by frame.
struct FocusLog : Component {
    // Set by the test before any focus event comes, since the callback writes through it
    // unchecked. Each entry is the frame count at the call and the new state.
    std::vector<std::string>* seen = nullptr;
    void OnApplicationFocus(bool focused) override {
        seen->push_back(std::to_string(Runtime::Current().frameCount()) + (focused ? " regained" : " lost"));
    }
};
}  // namespace

// The window's focus, lost and regained, reaches the components as the window's events do.
TEST_F(ScriptRun, FocusLostAndRegainedReachTheComponents) {
    std::vector<std::string> seen;
    SceneObject::Create("Listener").AddComponent<FocusLog>().seen = &seen;
    Frame();
    // Read after a first frame, so the expected numbers count from here and not from what the
    // fixture ran before.
    const int start = rt.frameCount();
    EXPECT_EQ(Run({"focus lost", "wait 0.05", "focus regained"}), ScriptRunner::State::Finished);
    ASSERT_EQ(seen.size(), 2u);
    // Losing focus uses up no frame of its own: the wait begins in the same one and covers start +
    // 1 to start + 3, which puts the regained focus in start + 4.
    EXPECT_EQ(seen[0], std::to_string(start + 1) + " lost");
    EXPECT_EQ(seen[1], std::to_string(start + 4) + " regained");  // after three frames of 1/60 s
}

// wait-gone ends once no object of the name is shown any more.
TEST_F(ScriptRun, WaitGoneEndsWhenTheObjectIsNoLongerShown) {
    SceneObject& canvas = MakeCanvas();
    Image& panel = MakeImage("Loading_Panel", canvas, {0, 0, 1920, 1080});
    // The hook runs before its frame, so the panel goes away once ten frames have run. The runner
    // notices within the next two, hence the bounds of 10 and 12.
    const long hidden = rt.frameCount() + 10;
    perFrame = [&] {
        if (rt.frameCount() == hidden) panel.gameObject().SetActive(false);
    };
    // A name that never existed counts as gone at once; otherwise the second step would use up the
    // 600 frames.
    EXPECT_EQ(Run({"wait-gone Loading_Panel 1", "wait-gone Missing"}), ScriptRunner::State::Finished);
    EXPECT_GE(framesRun, 10);
    EXPECT_LE(framesRun, 12);
}

// A room code typed into the entry the tap selected, as a keyboard's text reaches it.
TEST_F(ScriptRun, TypeEntersItsTextIntoTheSelectedField) {
    SceneObject& canvas = MakeCanvas();
    auto& field = MakeImage("Code", canvas, {200, 200, 300, 80}).gameObject().AddComponent<InputField>();
    Frame();
    EXPECT_EQ(Run({"type 0000", "tap Code", "type 290312"}), ScriptRunner::State::Finished);
    EXPECT_EQ(field.text(), "290312") << "text typed before the field was selected goes nowhere";
    EXPECT_EQ(Contents(out), "script: line 1 ok\nscript: line 2 ok\nscript: line 3 ok\n");
}

TEST_F(ScriptRun, WaitsForAnObjectAndForASceneWithoutItsLoadingScreen) {
    SceneObject& loading = SceneObject::Create("Loading");
    // Keeps the loading screen through the scene load at frame 20, so that it can go on holding up
    // wait-scene.
    SceneObject::DontDestroyOnLoad(&loading);
    SceneObject* late = nullptr;
    rt.RegisterScene("Race", [] {});
    // Late appears at frame 10 and Race loads at 20, but wait-scene goes on until the object given
    // to SetLoadingScreen is hidden at 30. The run therefore ends just after frame 30, well within
    // the limit of 2 s.
    perFrame = [&] {
        if (rt.frameCount() == 10) late = &SceneObject::Create("Late");
        if (rt.frameCount() == 20) rt.LoadSceneImmediate("Race");
        if (rt.frameCount() == 30) loading.SetActive(false);
    };
    EXPECT_EQ(Run({"wait-for Late", "wait-scene Race 2"}), ScriptRunner::State::Finished);
    ASSERT_NE(late, nullptr);
    EXPECT_GE(framesRun, 30);
    EXPECT_LE(framesRun, 33);
}

// A UI object counts once it is shown: active, its canvas enabled, on screen and not fully
// transparent; tap refuses one that is not, and a bare name skips a hidden namesake.
TEST_F(ScriptRun, WaitForAndTapTakeOnlyAShownObject) {
    SceneObject& canvas = MakeCanvas("Result");
    Canvas& resultCanvas = *canvas.GetComponent<Canvas>();
    Image& home = MakeImage("Home_Button", canvas, {200, 200, 200, 100});
    home.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    resultCanvas.SetEnabled(false);
    // The two waits of 0.2 s, 12 frames each, carry the script past the next hiding. The first
    // wait-for ends near frame 10 and the wait near 22, after the fade at 20; the second ends near
    // 30 and its wait near 42, after the move at 40. Without them a wait-for would find the button
    // still shown and end too early.
    perFrame = [&] {
        if (rt.frameCount() == 10) resultCanvas.SetEnabled(true);
        if (rt.frameCount() == 20) home.color.a = 0;
        if (rt.frameCount() == 30) home.color.a = 1;
        if (rt.frameCount() == 40) GetRectTransform(home.gameObject())->SetAnchoredPosition({2500, 200});
        if (rt.frameCount() == 50) GetRectTransform(home.gameObject())->SetAnchoredPosition({200, 200});
    };
    EXPECT_EQ(Run({"wait-for Home_Button 1", "wait 0.2", "wait-for Home_Button 1", "wait 0.2",
                   "wait-for Home_Button 1"}),
              ScriptRunner::State::Finished);
    EXPECT_GE(framesRun, 50);
    perFrame = {};

    struct Case {
        const char* why;
        std::function<void()> hide;
        std::string error;
    };
    const Case cases[] = {
        {"canvas off", [&] { resultCanvas.SetEnabled(false); },
         "overlane: script line 1: tap Home_Button: the object is not shown (its canvas is disabled)\n"},
        {"transparent", [&] { home.color.a = 0; },
         "overlane: script line 1: tap Home_Button: the object is not shown (off screen or fully transparent)\n"},
        {"off screen", [&] { GetRectTransform(home.gameObject())->SetAnchoredPosition({-900, 200}); },
         "overlane: script line 1: tap Home_Button: the object is not shown (off screen or fully transparent)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // What an earlier case hid stays hidden, so each case first puts back all three conditions
        // and then breaks one.
        resultCanvas.SetEnabled(true);
        home.color.a = 1;
        GetRectTransform(home.gameObject())->SetAnchoredPosition({200, 200});
        c.hide();
        Frame();
        // A fresh file leaves just this run's message to compare.
        std::fclose(err);
        err = std::tmpfile();
        clicks = 0;
        EXPECT_EQ(Run({"tap Home_Button"}), ScriptRunner::State::Failed);
        EXPECT_EQ(Contents(err), c.error);
        EXPECT_EQ(clicks, 0);
        std::fclose(err);
        err = std::tmpfile();
        // Six frames suffice here, as nothing will show the object again.
        EXPECT_EQ(Run({"wait-for Home_Button 0.1"}), ScriptRunner::State::Failed);
        EXPECT_NE(Contents(err).find("wait-for Home_Button: the object is not shown"), std::string::npos);
    }

    // A hidden namesake under the off canvas comes first; the shown one on top takes the tap.
    resultCanvas.SetEnabled(false);
    MakeButton("Home_Button");
    std::fclose(err);
    err = std::tmpfile();
    clicks = 0;
    // Both buttons add to the same counter, so 1 means a single press reached a single button.
    EXPECT_EQ(Run({"tap Home_Button"}), ScriptRunner::State::Finished);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRun, AStepThatCannotBeDoneEndsTheRunWithOneLine) {
    struct Case {
        std::vector<std::string> lines;
        std::string error;
    };
    // Each script ends on the step that fails, and the message names that step's line. No object B
    // exists here, yet "hold B" and "drag B 10" report the expected form: the arguments are
    // checked before the object is looked up.
    const Case cases[] = {
        {{"tap Missing"}, "overlane: script line 1: tap Missing: no active object with that name or path\n"},
        {{"wait 0", "tap Hidden"}, "overlane: script line 2: tap Hidden: the object is inactive\n"},
        {{"wait-for Canvas/Hidden 0.1"}, "overlane: script line 1: wait-for Canvas/Hidden: the object is inactive after 0.1 s\n"},
        {{"hold Plain 1"}, "overlane: script line 1: hold Plain: not a UI object\n"},
        {{"wait-for Missing 0.5"}, "overlane: script line 1: wait-for Missing: no active object with that name or path after 0.5 s\n"},
        {{"wait-scene Garage 0.25"}, "overlane: script line 1: wait-scene Garage: not loaded after 0.25 s\n"},
        {{"", "jump 3"}, "overlane: script line 2: unknown command \"jump\"\n"},
        {{"wait soon"}, "overlane: script line 1: \"soon\" is not a number of seconds\n"},
        {{"press Hyper"}, "overlane: script line 1: unknown key \"Hyper\"\n"},
        {{"key A sideways"}, "overlane: script line 1: key takes down or up, not \"sideways\"\n"},
        {{"hold B"}, "overlane: script line 1: expected: hold NAME SECONDS\n"},
        {{"drag B 10"}, "overlane: script line 1: expected: drag NAME DX DY\n"},
        {{"type"}, "overlane: script line 1: expected: type TEXT\n"},
        {{"wait-gone Shown 0.1"}, "overlane: script line 1: wait-gone Shown: still shown after 0.1 s\n"},
        {{"focus away"}, "overlane: script line 1: focus takes lost or regained, not \"away\"\n"},
        {{"focus"}, "overlane: script line 1: expected: focus lost|regained\n"},
    };
    SceneObject& canvas = MakeCanvas();
    MakeImage("Hidden", canvas, {0, 0, 10, 10}).gameObject().SetActive(false);
    MakeImage("Shown", canvas, {0, 0, 10, 10});
    // Lies under no canvas, which is what makes hold answer "not a UI object".
    SceneObject::Create("Plain");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        std::fclose(err);
        err = std::tmpfile();
        EXPECT_EQ(Run(c.lines), ScriptRunner::State::Failed);
        EXPECT_EQ(Contents(err), c.error);
    }
    EXPECT_FALSE(rt.quitRequested());
}

TEST_F(ScriptRun, QuitEndsTheScriptBeforeTheLinesAfterIt) {
    // The tap would fail if it were reached, so Finished and an empty err show that quit stopped
    // the script first.
    EXPECT_EQ(Run({"quit", "tap Missing"}), ScriptRunner::State::Finished);
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_EQ(Contents(out), "script: line 1 ok\n");
    EXPECT_EQ(Contents(err), "");
}

TEST(ScriptKeys, NamesTheIssueListsAndTheirAliases) {
    const std::pair<const char*, KeyCode> names[] = {
        {"Escape", KeyCode::Escape}, {"back", KeyCode::Escape},      {"Return", KeyCode::Return},
        {"enter", KeyCode::Return},  {"Space", KeyCode::Space},      {"H", KeyCode::H},
        {"c", KeyCode::C},           {"Left", KeyCode::LeftArrow},   {"RightArrow", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},    {"Down", KeyCode::DownArrow},   {"7", KeyCode::Alpha7},
        {"F12", KeyCode::F12},       {"F13", KeyCode::None},         {"", KeyCode::None},
    };
    // Case does not matter and digits give the Alpha keys. A name outside the table, such as F13,
    // and the empty name both give None, which the runner can report as an unknown key.
    for (const auto& [name, key] : names) EXPECT_EQ(KeyFromName(name), key) << name;
}

TEST_F(ScriptRun, TapFindsTheButtonWhereTheScaledCanvasDrawsIt) {
    // The scale is 1280 / 1920 = 2/3, so the centre (300, 250) is drawn at (200, 166.67), and the
    // tap must aim there and not at the canvas's own units.
    Screen::Get().SetResolution(1280, 720);  // the 1920x1080 canvas drawn at two thirds
    MakeButton("Small_Button");
    EXPECT_EQ(Run({"tap Small_Button"}), ScriptRunner::State::Finished);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(input().mousePosition().x, 200.0f, 0.01f);
    EXPECT_NEAR(input().mousePosition().y, 250.0f * 2 / 3, 0.01f);
}

TEST_F(ScriptRun, TapAimsAtThePartOfTheObjectAMaskShows) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& view = MakeImage("View", canvas, {0, 0, 300, 300}).gameObject();
    view.AddComponent<Mask>();
    // Half of the button scrolled out of the view: its own centre (350, 250) is hidden.
    Button& b = MakeImage("Half_Button", view, {250, 200, 200, 100}).gameObject().AddComponent<Button>();
    b.onClick.AddListener([this] { ++clicks; });
    Frame();
    EXPECT_EQ(Run({"tap Half_Button"}), ScriptRunner::State::Finished);
    EXPECT_EQ(clicks, 1);
    // The button spans x 250 to 450 and the view ends at 300, so 250 to 300 is left to see and its
    // middle is 275.
    EXPECT_NEAR(input().mousePosition().x, 275.0f, 0.01f);
}

// A float sum of 0.02 s steps stops growing at 524,288 s: a longer wait would never end.
TEST_F(ScriptRun, AWaitLongerThanAFloatCanCountEnds) {
    // From 524,288 = 2^19 on, neighbouring floats lie 0.0625 apart. Adding 0.02, less than half of
    // that, rounds back to the same sum.
    ScriptRunner runner({"wait 530000"}, rt, out, err);
    runner.BeforeFrame();
    // At 0.02 s a frame, 50 frames make a second: 26,500,000 for the whole wait, plus one second
    // of slack so that a wait without end fails instead of hanging.
    constexpr int kFrames = 530000 * 50 + 50;
    int frames = 0;
    for (; frames < kFrames && runner.state() == ScriptRunner::State::Running; ++frames) {
        // No engine frame is run: the runner is just told the time, which keeps millions of passes
        // quick.
        runner.AfterFrame(0.02f);
        runner.BeforeFrame();
    }
    EXPECT_EQ(runner.state(), ScriptRunner::State::Finished);
    EXPECT_NEAR(frames, 530000 * 50, 50);
}

TEST_F(ScriptRun, ShownAndTapFollowTheCamerasAndTapRefusesACoveredControl) {
    Button& play = MakeButton("Play_Button");

    // Another canvas's image over the button's centre takes the press: the tap says which.
    SceneObject& popUp = MakeCanvas("PopUp");
    popUp.GetComponent<Canvas>()->sortingOrder = 5;
    // Covers 250 to 650 by 220 to 420, which takes in the button's centre (300, 250). The higher
    // sortingOrder puts its canvas on top.
    Image& sheet = MakeImage("Sheet", popUp, {250, 220, 400, 200});
    Frame();
    EXPECT_EQ(Run({"tap Play_Button"}), ScriptRunner::State::Failed);
    EXPECT_EQ(Contents(err), "overlane: script line 1: tap Play_Button: covered by PopUp/Sheet at (300, 250)\n");
    EXPECT_EQ(clicks, 0);

    // Through a camera that renders no layer of it, the canvas is not drawn: it covers nothing,
    // and what it holds is not shown.
    auto& camera = SceneObject::Create("FX_Camera").AddComponent<Camera>();
    camera.cullingMask = 0;
    popUp.GetComponent<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    popUp.GetComponent<Canvas>()->worldCamera = &camera;
    Frame();
    std::fclose(err);
    err = std::tmpfile();
    EXPECT_EQ(Run({"tap Play_Button"}), ScriptRunner::State::Finished);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Run({"wait-for Sheet 0.1"}), ScriptRunner::State::Failed);
    EXPECT_NE(Contents(err).find("wait-for Sheet: the object is not shown (no rendering camera draws its canvas)"),
              std::string::npos);
    // With its layers drawn again the sheet counts as shown, though nothing else about it has
    // changed.
    camera.cullingMask = ~0;
    std::fclose(err);
    err = std::tmpfile();
    EXPECT_EQ(Run({"wait-for Sheet 0.1"}), ScriptRunner::State::Finished);

    // Its own child over the centre is part of the control; a press there still reaches it.
    sheet.gameObject().SetActive(false);
    // Placed within the button: 50 + 100 / 2 = 100 and 25 + 50 / 2 = 50 is the middle of its 200
    // by 100, right where the tap aims.
    MakeImage("Icon", play.gameObject(), {50, 25, 100, 50});
    Frame();
    clicks = 0;
    EXPECT_EQ(Run({"tap Play_Button"}), ScriptRunner::State::Finished);
    EXPECT_EQ(clicks, 1);
}
