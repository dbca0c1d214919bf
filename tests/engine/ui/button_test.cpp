/*
 * Checks the listener list behind UI events, then the button that raises one. The event tests
 * change the list from inside a running Invoke, where order and lifetime matter. The button tests
 * place images on a canvas, send pointer input through the fixture and look at the clicks, tint
 * and selection that result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

TEST(UIEventTest, ListenersRunInOrderAndRemovalDuringInvokeSkipsThoseNotYetRun) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    // Captured by reference because a token is known only once AddListener returns; by the time
    // Invoke runs, both hold their real values.
    UIEvent<int>::Token second = 0, third = 0;
    event.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
    second = event.AddListener([&](int) {
        calls.push_back("second");
        event.RemoveListener(second);  // itself
        event.RemoveListener(third);   // one still to come
        // The listener has already removed itself here and still uses its captures, so the event
        // must keep the callable alive until it returns. The new listener waits for the next
        // Invoke.
        event.AddListener([&](int) { calls.push_back("added"); });
    });
    third = event.AddListener([&](int) { calls.push_back("third"); });
    event.AddListener([&](int) { calls.push_back("fourth"); });

    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second", "fourth"}));
    calls.clear();
    event.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 8", "fourth", "added"}));
    EXPECT_EQ(event.listenerCount(), 3u);
}

TEST(UIEventTest, RemoveAllDuringInvokeStopsTheRest) {
    UIEvent<> event;
    int later = 0;
    event.AddListener([&] { event.RemoveAllListeners(); });
    event.AddListener([&] { ++later; });
    event.Invoke();
    // The second call runs on an empty list.
    event.Invoke();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(event.listenerCount(), 0u);
}

class ButtonTest : public UITest {};

TEST_F(ButtonTest, ClickRunsListenersInRegistrationOrder) {
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeImage("Button", canvas, {100, 100, 200, 100}).gameObject().AddComponent<Button>();
    std::vector<int> order;
    button.onClick.AddListener([&] { order.push_back(1); });
    auto token = button.onClick.AddListener([&] { order.push_back(2); });
    button.onClick.AddListener([&] { order.push_back(3); });
    Frame();
    Tap({150, 150});
    button.onClick.RemoveListener(token);
    Tap({150, 150});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST_F(ButtonTest, PressAndDisabledStatesTintTheTargetGraphic) {
    SceneObject& canvas = MakeCanvas();
    Image& image = MakeImage("Button", canvas, {100, 100, 200, 100});
    Button& button = image.gameObject().AddComponent<Button>();
    Frame();
    EXPECT_EQ(image.tint, button.colors.normalColor);
    Down({150, 150});
    EXPECT_EQ(image.tint, button.colors.pressedColor);
    Up({150, 150});
    EXPECT_EQ(image.tint, button.colors.normalColor);
    // The tint must change within this call, as no frame passes before the check.
    button.SetInteractable(false);
    EXPECT_EQ(image.tint, button.colors.disabledColor);
}

TEST_F(ButtonTest, PressSelectsAndPressingElsewhereDeselects) {
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeImage("Button", canvas, {100, 100, 200, 100}).gameObject().AddComponent<Button>();
    // Gives the second tap a graphic to land on that has no button.
    MakeImage("Background", canvas, {1000, 0, 500, 500});
    Frame();
    Tap({150, 150});
    EXPECT_TRUE(button.isSelected());
    Tap({1100, 100});
    EXPECT_FALSE(button.isSelected());
    button.Select();
    EXPECT_TRUE(button.isSelected());
}
