/*
 * Checks the colour a button is drawn with as it is pressed, disabled or put under canvas groups
 * that lock it. The colour is read from the draw items of the frame just finished, so a test
 * changes some state, runs a frame and then looks at the result. Clicks are counted beside it,
 * because a greyed button must also ignore them. The cases reach the same lock by different
 * routes: a switch on the group, enabling or destroying it, and moving the button or an ancestor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/render_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

namespace {

// The three tints differ from one another, so a drawn colour tells which state the button is in.
const Color kNormal{1, 1, 1, 1};
const Color kPressed{0.5f, 0.5f, 0.5f, 1};
const Color kDisabled{0.25f, 0.25f, 0.25f, 0.5f};

// A button inside a panel on a canvas, and a second panel beside it; the button's colours are
// set after it was added, as the game's builders do.
class SelectableTintTest : public UITest {
protected:
    SelectableTintTest()
        : canvas(MakeCanvas()),
          panel(MakeImage("Panel", canvas, {0, 0, 800, 800}).gameObject()),
          other(MakeImage("Other", canvas, {1000, 0, 800, 800}).gameObject()),
          image(MakeImage("Button", panel, {100, 100, 200, 100})),
          button(image.gameObject().AddComponent<Button>()) {
        // The braces fill the colours in the order normal, pressed, disabled.
        button.colors = {kNormal, kPressed, kDisabled};
        button.onClick.AddListener([this] { ++clicks; });
    }

    // The colour a graphic is drawn with in the frame just finished (the button's by default).
    Color Drawn(const Graphic* graphic = nullptr) {
        if (!graphic) graphic = &image;
        for (const UIDrawItem& item : RenderFrame::Get().uiItems)
            if (item.graphic == graphic) return item.color;
        // Marks the test as failed and carries on, so a graphic missing from the frame is reported
        // by name and the caller gets a default colour.
        ADD_FAILURE() << graphic->name() << " is not drawn";
        return {};
    }
    // Where the button lies on screen now.
    Vector2 ButtonPoint() {
        // Worked out at each call, because some tests move the button to another parent and a
        // fixed point would then miss it.
        Vector3 c[4];
        GetRectTransform(button.gameObject())->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Click() { Tap(ButtonPoint()); }

    // Members are initialised in the order they are declared, and the constructor builds each one
    // from those above it: panel and other need the canvas, image needs the panel, button needs
    // the image. Reordering these lines would use references before they are bound.
    SceneObject& canvas;
    SceneObject& panel;
    SceneObject& other;
    Image& image;
    Button& button;
    int clicks = 0;
};

TEST_F(SelectableTintTest, ColoursSetRightAfterTheButtonWasAddedShowFromItsFirstFrame) {
    button.colors.normalColor = {0.9f, 0.8f, 0.7f, 1};
    Frame();
    EXPECT_EQ(Drawn(), (Color{0.9f, 0.8f, 0.7f, 1}));
    // The same right after it was switched on again.
    button.SetEnabled(false);
    Frame();
    button.SetEnabled(true);
    // Set after enabling and before the frame, so the button must take its colours when the frame
    // runs and not at the moment it is switched on.
    button.colors.normalColor = {0.6f, 0.7f, 0.8f, 1};
    Frame();
    EXPECT_EQ(Drawn(), (Color{0.6f, 0.7f, 0.8f, 1}));
}

TEST_F(SelectableTintTest, ATargetGraphicAssignedRightAfterTheButtonWasAddedIsTintedFromTheFirstFrame) {
    Image& back = MakeImage("Back", other, {100, 100, 200, 100});
    Button& late = CreateUIObject("Late", &other.transform()).AddComponent<Button>();
    // The button's own object has no image. The target comes after the component was added, so it
    // has to be looked up later than that.
    late.targetGraphic = &back;
    late.colors.normalColor = {0.9f, 0.8f, 0.7f, 1};
    Frame();
    EXPECT_EQ(Drawn(&back), (Color{0.9f, 0.8f, 0.7f, 1}));
}

// A group above the button is locked in various ways and unlocked again: the button greys in the
// next frame, takes no press or click while grey, and comes back in the frame after the group.
TEST_F(SelectableTintTest, AGroupAboveThatLocksAndUnlocksGreysAndRestoresTheButtonOnTheNextFrame) {
    struct Case {
        const char* name;
        // Locks or unlocks the button through the two groups; called with false first, so that
        // each case starts from a normal button.
        std::function<void(CanvasGroup& outer, CanvasGroup& inner, bool lock)> set;
    };
    const Case cases[] = {
        {"interactable switch", [](CanvasGroup& outer, CanvasGroup&, bool lock) { outer.interactable = !lock; }},
        {"group component switched on",
         [](CanvasGroup& outer, CanvasGroup&, bool lock) {
             outer.interactable = false;
             // The group stays non-interactable throughout, and enabling the component is what
             // locks: a disabled group has no say over the button.
             outer.SetEnabled(lock);
         }},
        {"inner group stops ignoring the locked outer one",
         [](CanvasGroup& outer, CanvasGroup& inner, bool lock) {
             outer.interactable = false;
             // While the inner group ignores its parents, the locked outer one does not reach the
             // button; clearing the flag lets the lock through.
             inner.ignoreParentGroups = !lock;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasGroup& outer = canvas.AddComponent<CanvasGroup>();
        CanvasGroup& inner = panel.AddComponent<CanvasGroup>();
        c.set(outer, inner, false);
        Frame();
        EXPECT_EQ(Drawn(), kNormal);

        c.set(outer, inner, true);
        Frame();
        EXPECT_EQ(Drawn(), kDisabled);
        // Reset here because the click that ends the previous case was counted too.
        clicks = 0;
        Down(ButtonPoint());
        EXPECT_EQ(Drawn(), kDisabled) << "a press on a locked button shows no pressed tint";
        Up(ButtonPoint());
        EXPECT_EQ(clicks, 0);

        c.set(outer, inner, false);
        Frame();
        EXPECT_EQ(Drawn(), kNormal);
        Click();
        EXPECT_EQ(clicks, 1);

        SceneObject::Destroy(&outer);
        SceneObject::Destroy(&inner);
        // Destroyed groups go at the end of a frame, so this one clears them before the next case
        // adds new groups to the same objects.
        Frame();
    }
}

TEST_F(SelectableTintTest, PressAndReleaseShowInTheDrawnColour) {
    Frame();
    Down(ButtonPoint());
    // No separate frame is needed after the press or the release: the colour read back is already
    // the new one.
    EXPECT_EQ(Drawn(), kPressed);
    Up(ButtonPoint());
    EXPECT_EQ(Drawn(), kNormal);
}

TEST_F(SelectableTintTest, AButtonMovedUnderALockedGroupGreysAndUngreysWhenMovedBack) {
    other.AddComponent<CanvasGroup>().interactable = false;
    Frame();
    EXPECT_EQ(Drawn(), kNormal);
    // The move changes no setting on the group or the button, so the button has to notice its new
    // ancestors by itself.
    button.transform().SetParent(&other.transform(), false);
    Frame();
    EXPECT_EQ(Drawn(), kDisabled);
    Click();
    EXPECT_EQ(clicks, 0);
    button.transform().SetParent(&panel.transform(), false);
    Frame();
    EXPECT_EQ(Drawn(), kNormal);
    Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTintTest, APanelWithTheButtonMovedUnderALockedGroupGreysIt) {
    SceneObject& locked = CreateUIObject("Locked", &canvas.transform());
    locked.AddComponent<CanvasGroup>().interactable = false;
    Frame();
    // Here the button's own parent stays the same and the change happens one level higher, which
    // must still reach it.
    panel.transform().SetParent(&locked.transform(), false);
    Frame();
    EXPECT_EQ(Drawn(), kDisabled);
}

TEST_F(SelectableTintTest, AButtonEnabledUnderALockedGroupIsGreyFromItsFirstFrame) {
    panel.AddComponent<CanvasGroup>().interactable = false;
    button.gameObject().SetActive(false);
    Frame();
    button.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Drawn(), kDisabled);
    // The second half repeats the check with the component switched off and on instead of its
    // whole object.
    button.SetEnabled(false);
    Frame();
    button.SetEnabled(true);
    Frame();
    EXPECT_EQ(Drawn(), kDisabled);
    Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(SelectableTintTest, AButtonEnabledUnderADisabledGroupStaysNormalUntilTheGroupIsEnabled) {
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    group.SetEnabled(false);
    button.gameObject().SetActive(false);
    Frame();
    button.gameObject().SetActive(true);
    Frame();
    // The group above is non-interactable but disabled, so a button that comes on beneath it stays
    // normal.
    EXPECT_EQ(Drawn(), kNormal);
    group.SetEnabled(true);
    Frame();
    EXPECT_EQ(Drawn(), kDisabled);
}

TEST_F(SelectableTintTest, AGroupAddedOrDestroyedAboveChangesTheTintOnTheNextFrame) {
    Frame();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    Frame();
    EXPECT_EQ(Drawn(), kDisabled);
    SceneObject::Destroy(&group);
    Frame();  // the group goes at the end of this frame
    Frame();
    EXPECT_EQ(Drawn(), kNormal);
    Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTintTest, ALockedGroupWhoseObjectIsSwitchedOffAndOnAgainGreysTheButtonAgain) {
    SceneObject& holder = CreateUIObject("Holder", &canvas.transform());
    holder.AddComponent<CanvasGroup>().interactable = false;
    // The button now hangs two levels below the group, and switching the holder off takes group,
    // panel and button out together.
    panel.transform().SetParent(&holder.transform(), false);
    Frame();
    EXPECT_EQ(Drawn(), kDisabled);
    holder.SetActive(false);
    Frame();
    holder.SetActive(true);
    Frame();
    // Group and button come back in the same frame, and the lock has to hold by the end of it.
    EXPECT_EQ(Drawn(), kDisabled);
    Click();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
