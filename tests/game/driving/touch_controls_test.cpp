/*
 * Drives the touch controls inside a running race by calling their handlers with made-up pointer
 * events, then reads the outcome from the shared GameManager or from the control itself. The
 * steering buttons and the wheel are looked up in the race scene by object name, while the emoji
 * stick is built by the test on its own canvas. Stick positions are offsets from a recorded
 * centre, so those tests run one frame, call Started and only then drag.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/driving/button_manager.h"
#include "game/driving/fixed_joystick.h"
#include "game/driving/steering_display_touch.h"
#include "race_fixture.h"

using namespace game;

namespace {

engine::PointerEventData At(engine::Vector2 p) {
    engine::PointerEventData d;
    d.position = p;
    return d;
}

// Dereferences the lookup unchecked, so a race scene holding Steering_Image has to be loaded
// first.
SteeringDisplayTouch& Wheel() {
    return *engine::SceneObject::Find("Steering_Image")->GetComponent<SteeringDisplayTouch>();
}

// A stick 256 units across on a canvas of one unit per pixel.
struct Stick {
    FixedJoystick* joystick = nullptr;
    engine::Vector2 centre;

    // ConstantPixelSize keeps a pointer offset in pixels equal to an offset in canvas units, so
    // the 256-unit background gives the radius of 128 that the drags are reckoned against. The two
    // references are set after AddComponent, so no frame may run before the constructor is done.
    Stick() {
        engine::SceneObject& canvas = engine::CreateUIObject("StickCanvas");
        canvas.AddComponent<engine::CanvasScaler>().uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& stick = engine::CreateUIObject("Stick", &canvas.transform());
        engine::SceneObject& base = engine::CreateUIObject("Background", &stick.transform());
        engine::GetRectTransform(base)->SetSizeDelta({256, 256});
        engine::SceneObject& knob = engine::CreateUIObject("Handle", &base.transform());
        joystick = &stick.AddComponent<FixedJoystick>();
        joystick->background = engine::GetRectTransform(base);
        joystick->handle = engine::GetRectTransform(knob);
    }
    // Call it after a frame has run, when the background has its place on the canvas. Drag and
    // Release measure from this point, so without it every offset would start from the wrong spot.
    void Started() {
        const engine::Vector3 p = joystick->background->position();
        centre = {p.x, p.y};
    }
    // Handle offsets in the background's units (the radius is 128).
    void Drag(engine::Vector2 offset) {
        auto d = At({centre.x + offset.x, centre.y + offset.y});
        joystick->OnDrag(d);
    }
    // Lets go at the centre wherever the last drag was, so a taunt sent on release must come from
    // what the earlier drags selected.
    void Release() {
        auto d = At(centre);
        joystick->OnPointerUp(d);
    }
};

}  // namespace

TEST(TouchControls, BothSteeringButtonsStayHeld) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.mobilePlayUserControl = ControlMode::Buttons; });
    ButtonManager& buttons = *engine::SceneObject::Find("Canvas/GamePlay_UI")->GetComponent<ButtonManager>();
    buttons.LeftButtonPressed();
    buttons.RightButtonPressed();
    race.Frames(2);
    EXPECT_TRUE(race.gm().leftButtonPressed);
    EXPECT_TRUE(race.gm().rightButtonPressed);
    buttons.LeftButtonReleased();
    EXPECT_FALSE(race.gm().leftButtonPressed);
    EXPECT_TRUE(race.gm().rightButtonPressed);
}

TEST(SteeringWheel, DragTurnsItUpToSixtyDegreesAndItSpringsBack) {
    RaceFixture race;
    race.Enter(0, [](GameManager& gm) { gm.mobilePlayUserControl = ControlMode::SteeringWheel; });
    SteeringDisplayTouch& wheel = Wheel();
    // The pixel distances below are chosen for this width, where the multiplier is 1.
    ASSERT_EQ(engine::Screen::Get().width(), 1280);
    EXPECT_EQ(wheel.screenMultipler, 1);
    // Two distances with the same expected 60 show that the angle is capped rather than
    // proportional all the way.
    for (float pixels : {120.0f, 200.0f}) {
        auto down = At(wheel.centerPoint);
        wheel.OnPointerDown(down);
        auto drag = At({wheel.centerPoint.x + pixels, wheel.centerPoint.y + 40});
        // The target angle is capped exactly, but the steering value gets there over several
        // frames, hence the repeated drags and the tolerance of 0.01.
        for (int i = 0; i < 120; ++i) {
            wheel.OnDrag(drag);
            race.Frames(1);
        }
        EXPECT_EQ(wheel.expectedAngle, 60) << pixels;
        EXPECT_NEAR(race.gm().steeringAngle, 1, 0.01f) << pixels;
        wheel.OnPointerUp(drag);
        // The way back from 60 degrees takes 60 / 150 = 0.4 s, so the second pass starts from a
        // centred wheel.
        race.Seconds(0.5f);
    }
    wheel.wheelAngle = 59;
    float lowest = 59;
    // From 59 degrees the return takes 59 / 150 = 0.39 s. The lowest angle is tracked on each
    // frame because an overshoot that swings back would not show in the final reading.
    for (int i = 0; i < int(0.4f / race.h.dt) + 1; ++i) {
        race.Frames(1);
        lowest = std::min(lowest, wheel.wheelAngle);
    }
    EXPECT_EQ(wheel.wheelAngle, 0) << "back in 0.4 s at 150 degrees a second";
    EXPECT_EQ(lowest, 0) << "never past the centre";
    EXPECT_EQ(race.gm().steeringAngle, 0);
}

TEST(EmojiStick, SectorsAtTheRimPickTheTaunt) {
    RaceFixture race;
    race.Enter(0);
    Stick stick;
    race.Frames(1);
    stick.Started();
    struct Case {
        engine::Vector2 handle;
        int expected;
    };
    // Handle positions pushed to the rim (length of at least 0.9 of the radius).
    const Case cases[] = {
        {{90, 80}, 0}, {{115, 30}, 1}, {{90, -80}, 2}, {{40, -120}, 3},
        {{-40, -120}, 4}, {{-115, -30}, 5}, {{-115, 30}, 6},
        {{-75, 100}, 7},  // between x -90 and -60 above the centre
    };
    for (const Case& c : cases) {
        // An index left by the previous case could otherwise pass for this one's. The sectors run
        // clockwise, from 0 at the upper right to 7 at the upper left.
        race.gm().emojiTauntIndex = -1;
        stick.Drag(c.handle);
        EXPECT_TRUE(race.gm().emojiOnSelection);
        EXPECT_EQ(race.gm().emojiTauntIndex, c.expected) << c.handle.x << "," << c.handle.y;
        stick.Release();
        EXPECT_TRUE(race.gm().emojiDisplayInGamePlayDelay);
        // Cleared by hand so that the next release has to raise it anew.
        race.gm().emojiDisplayInGamePlayDelay = false;
    }
}

TEST(EmojiStick, OnlyARimSelectionIsSentAndItSurvivesTheWayBack) {
    RaceFixture race;
    race.Enter(0);
    Stick stick;
    race.Frames(1);
    stick.Started();
    race.gm().emojiTauntIndex = 5;
    stick.Drag({60, 60});  // about 0.66 of the radius
    stick.Release();
    EXPECT_FALSE(race.gm().emojiDisplayInGamePlayDelay) << "nothing sent";
    EXPECT_EQ(race.gm().emojiTauntIndex, 5);

    // The length is about 127, or 0.99 of the radius, so sector 0 is chosen. The next drag is at
    // 0.06 of it, inside the rim, and must leave that choice alone.
    stick.Drag({90, 90});
    stick.Drag({5, 5});
    stick.Release();
    EXPECT_TRUE(race.gm().emojiDisplayInGamePlayDelay);
    EXPECT_EQ(race.gm().emojiTauntIndex, 0);
    EXPECT_FALSE(race.gm().emojiOnSelection);
    EXPECT_EQ(stick.joystick->input, (engine::Vector2{0, 0}));
}

TEST(EmojiStick, DeadZoneAndRim) {
    RaceFixture race;
    race.Enter(0);
    Stick stick;
    stick.joystick->deadZone = -0.2f;  // stored as its size
    race.Frames(1);
    stick.Started();
    EXPECT_EQ(stick.joystick->deadZone, 0.2f);
    // The length is 22.4, and 22.4 / 128 = 0.17 is below the dead zone of 0.2.
    stick.Drag({20, 10});  // within 0.2 of the radius
    EXPECT_EQ(stick.joystick->input, (engine::Vector2{0, 0}));
    // More than twice the radius: the input stops at 1 and the handle stays on the rim at 128.
    stick.Drag({300, 0});
    EXPECT_NEAR(stick.joystick->input.x, 1, 1e-5f);
    EXPECT_EQ(stick.joystick->handle->anchoredPosition(), (engine::Vector2{128, 0}));
}
