/*
 * Taps toggles with injected pointers and checks their state, their check graphic and the order of
 * their notifications, first alone and then in a group. MakeToggle adds a listener that writes the
 * toggle's name and new state to the fixture's shared `log`, which both tests compare at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

class ToggleTest : public UITest {
protected:
    Toggle& MakeToggle(const std::string& name, SceneObject& parent, float x) {
        SceneObject& o = MakeImage(name, parent, {x, 0, 100, 100}).gameObject();
        Image& check = MakeImage("Check", o, {25, 25, 50, 50});
        Toggle& t = o.AddComponent<Toggle>();
        t.graphic = &check;
        // The name is captured by value: the parameter may be a temporary that is gone by the time
        // of a tap.
        t.onValueChanged.AddListener([this, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
        return t;
    }
};

}  // namespace

TEST_F(ToggleTest, ClickFlipsAndTheGraphicFollows) {
    SceneObject& canvas = MakeCanvas();
    Toggle& t = MakeToggle("T", canvas, 0);
    Frame();
    EXPECT_FALSE(t.graphic->enabled());
    Tap({50, 50});
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic->enabled());
    Tap({50, 50});
    // Turned on again without a note, so SetIsOn(true) finds nothing to change and the log keeps
    // its two entries.
    t.SetIsOnWithoutNotify(true);
    t.SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"T on", "T off"}));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    SceneObject& canvas = MakeCanvas();
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", canvas, 0);
    Toggle& b = MakeToggle("B", canvas, 200);
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    Frame();

    Tap({250, 50});  // B on, A off
    Tap({250, 50});  // B is the last one on: stays on
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    EXPECT_FALSE(a.graphic->enabled());
    EXPECT_EQ(group.ActiveToggle(), &b);

    group.allowSwitchOff = true;
    Tap({250, 50});
    EXPECT_FALSE(group.AnyTogglesOn());
    // A reports off before B reports on, and the refused tap adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off", "B on", "B off"}));
}
