/*
 * Drives an input field with injected text and taps, then checks the text it holds and the events
 * it raises. The fixture wires both events of a field to one shared log, so a test can compare the
 * whole sequence of change and end-of-edit notices at once. Input goes to the event system first
 * and reaches the field when a frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

class InputFieldTest : public UITest {
protected:
    InputField& MakeField(SceneObject& parent) {
        SceneObject& o = MakeImage("Field", parent, {100, 100, 400, 60}).gameObject();
        SceneObject& label = CreateUIObject("Text", &o.transform());
        SceneObject& hint = CreateUIObject("Placeholder", &o.transform());
        InputField& f = o.AddComponent<InputField>();
        f.textComponent = &label.AddComponent<Text>();
        f.placeholder = &hint.AddComponent<Text>();
        f.onValueChanged.AddListener([this](const std::string& t) { log.push_back("changed " + t); });
        f.onEndEdit.AddListener([this](const std::string& t) { log.push_back("end " + t); });
        return f;
    }
    void Type(std::string_view text) {
        EventSystem::Get().InjectText(text);
        Frame();
    }
};

}  // namespace

TEST_F(InputFieldTest, TypingNeedsFocusAndKeepsTheLimitAndCase) {
    SceneObject& canvas = MakeCanvas();
    InputField& f = MakeField(canvas);
    f.characterLimit = 5;
    f.upperCase = true;
    Frame();

    Type("ignored");
    EXPECT_EQ(f.text(), "");

    Tap({150, 120});
    ASSERT_TRUE(f.isFocused());
    Type("ab");
    Type("c\tde-fgh");  // control characters never arrive; the limit cuts the rest
    EXPECT_EQ(f.text(), "ABCDE");
    EXPECT_EQ(f.textComponent->text, "ABCDE");
    EXPECT_FALSE(f.placeholder->enabled());
    Type("x");  // full: nothing changes, nothing is said
    EventSystem::Get().InjectBackspace();
    // Backspace and this letter share one frame, yet are applied in order with a notice each. The
    // é is two bytes in UTF-8 but counts as one character, so it fits as the fifth under the limit
    // of 5; upper-casing leaves it small.
    EventSystem::Get().InjectText("é");
    Frame();
    EXPECT_EQ(f.text(), "ABCDé");
    EXPECT_EQ(log, (std::vector<std::string>{"changed AB", "changed ABCDE", "changed ABCD", "changed ABCDé"}));
}

TEST_F(InputFieldTest, SubmitAndLosingFocusEndTheEdit) {
    SceneObject& canvas = MakeCanvas();
    InputField& f = MakeField(canvas);
    MakeImage("Elsewhere", canvas, {1000, 100, 100, 100});
    Frame();

    Tap({150, 120});
    Type("hi");
    // No frame runs between the submit and the typed mark, so the field has to take them in order
    // within a single frame.
    EventSystem::Get().InjectSubmit();
    Type("!");  // after the submit: no focus, so not typed
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(f.text(), "hi");

    f.ActivateInputField();
    Type("?");
    Tap({1050, 150});
    EXPECT_FALSE(f.isFocused());
    EXPECT_FALSE(f.isSelected());
    EXPECT_EQ(log, (std::vector<std::string>{"changed hi", "end hi", "changed hi?", "end hi?"}));
}

TEST_F(InputFieldTest, SettingTextFollowsTheSameRulesAndNotifiesOnChange) {
    SceneObject& canvas = MakeCanvas();
    InputField& f = MakeField(canvas);
    f.characterLimit = 3;
    f.SetText("abcdef");
    EXPECT_EQ(f.text(), "abc");
    f.SetText("abc");
    f.upperCase = true;
    // A listener that rewrites the text ends once the rewrite changes nothing.
    f.onValueChanged.AddListener([&f](const std::string& t) { f.SetText(t + "z"); });
    // The log listener was added first, so it records each step before the rewrite: q becomes Q,
    // then QZ, then QZZ. The next attempt, QZZZ, is cut to QZZ, equals the held text and ends the
    // recursion.
    f.SetText("q");
    EXPECT_EQ(f.text(), "QZZ");
    f.SetTextWithoutNotify("");
    EXPECT_TRUE(f.placeholder->enabled());
    EXPECT_EQ(log, (std::vector<std::string>{"changed abc", "changed Q", "changed QZ", "changed QZZ"}));
}
