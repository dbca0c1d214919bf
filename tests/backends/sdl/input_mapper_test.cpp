// SDL's events as the engine's input: the mouse as pointer 0 at the canvas position for any
// window size, fingers as further touches, keys by meaning, and window focus and minimising.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/input_mapper.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/host/engine_runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

// Notes each pointer event and its position at the same index of the two lists, so a test can
// match a kind with where it happened. Record divides by the scale factor of the Canvas above, so
// the component must sit under one.
struct PointerLog : Component, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler {
    std::vector<std::string> kinds;
    std::vector<Vector2> positions;  // canvas units
    void OnPointerDown(PointerEventData& d) override { Record("down", d); }
    void OnPointerUp(PointerEventData& d) override { Record("up", d); }
    void OnBeginDrag(PointerEventData& d) override { Record("begin", d); }
    void OnDrag(PointerEventData& d) override { Record("drag", d); }
    void Record(const char* kind, const PointerEventData& d) {
        kinds.push_back(kind);
        const float scale = gameObject().GetComponentInParent<Canvas>()->scaleFactor();
        positions.push_back(d.position / scale);
    }
};

struct AppLog : Component {
    std::vector<std::string> events;
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
};

// Zeroing the event leaves `which` at 0, an ordinary mouse rather than SDL_TOUCH_MOUSEID. x and y
// are window points, with y running down from the top.
SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
    return e;
}

// The keycode is filled in but not the scancode, so the mapper is tested by the meaning of a key.
// repeat stays 0, which marks a fresh press.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    return e;
}

// SDL gives finger positions as shares of the window, 0 to 1 with y down, unlike the mouse's
// window points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class InputMapperTest : public ::testing::Test {
protected:
    // Pixels equal points here, so positions keep their scale. The Screen and the mapper must be
    // given the same pixel size, or pointer positions would not match the screen they are laid
    // over. Inside the fixture this name hides the free function Window, which is why the tests
    // write ::Window to build an event.
    void Window(int width, int height) {
        Screen::Get().SetResolution(width, height);
        mapper.SetWindowSize(width, height, width, height);
    }
    void Send(const SDL_Event& e) { mapper.Handle(e, Input::Get(), EventSystem::Get()); }
    // Events of one frame, then the frame.
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) Send(e);
        rt.Step(kDt);
    }
    Input& input() { return Input::Get(); }

    EngineRuntime rt;
    InputMapper mapper;
};

struct WindowSize {
    int width, height;
};
void PrintTo(const WindowSize& w, std::ostream* os) { *os << w.width << "x" << w.height; }

class MouseOnCanvas : public InputMapperTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(MouseOnCanvas, PressDragAndReleaseArriveAtTheCanvasPosition) {
    const WindowSize size = GetParam();
    Window(size.width, size.height);
    // A 1920x1080 reference canvas scaled by height, with a panel in its middle.
    SceneObject& canvasObject = CreateUIObject("Canvas");
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 1;
    canvasObject.AddComponent<Canvas>();
    SceneObject& panel = CreateUIObject("Panel", &canvasObject.transform());
    RectTransform& r = *GetRectTransform(panel);
    r.SetSizeDelta({600, 400});
    panel.AddComponent<Image>();
    auto& log = panel.AddComponent<PointerLog>();
    rt.Step(kDt);

    // Canvas units to window points: y runs down in the window.
    const float scale = float(size.height) / 1080;
    const float canvasWidth = float(size.width) / scale;
    // On 1280x720 the scale is 2/3 and the canvas 1920 wide, so its centre (960, 540) becomes the
    // window point (640, 720 - 360 = 360).
    auto window = [&](Vector2 canvas) {
        return Vector2{canvas.x * scale, float(size.height) - canvas.y * scale};
    };
    // The drag of 150 by 60 ends inside the 600 x 400 panel, which reaches 300 and 200 from its
    // centre, and still covers at least 100 window points across.
    const Vector2 press{canvasWidth / 2, 540}, dragTo{canvasWidth / 2 + 150, 540 + 60};
    const Vector2 a = window(press), b = window(dragTo);
    Frame({MouseButton(true, int(a.x), int(a.y))});
    Frame({MouseMotion(int(b.x), int(b.y))});
    Frame({MouseButton(false, int(b.x), int(b.y))});

    // The one motion frame yields both begin and drag, so three frames give four entries.
    const std::vector<std::string> expected = {"down", "begin", "drag", "up"};
    ASSERT_EQ(log.kinds, expected);
    // The int casts cut off up to one window point per coordinate; 1.5 points are 2.25 canvas
    // units at a height of 720.
    const float tolerance = 1.5f / scale;  // whole window points
    EXPECT_NEAR(log.positions[0].x, press.x, tolerance);
    EXPECT_NEAR(log.positions[0].y, press.y, tolerance);
    // Starts at 2 because the position of begin, at index 1, is left unchecked: drag and up must
    // report the new place.
    for (size_t i = 2; i < log.positions.size(); ++i) {
        EXPECT_NEAR(log.positions[i].x, dragTo.x, tolerance) << log.kinds[i];
        EXPECT_NEAR(log.positions[i].y, dragTo.y, tolerance) << log.kinds[i];
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MouseOnCanvas, ::testing::Values(WindowSize{1280, 720}, WindowSize{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(InputMapperTest, HighDensityWindowsScalePointsToPixels) {
    Screen::Get().SetResolution(2560, 1440);
    // Two pixels a point: x 100 becomes 200, and y 20 from the top becomes 40, which is 1440 - 40
    // = 1400 from the bottom.
    mapper.SetWindowSize(1280, 720, 2560, 1440);
    Frame({MouseButton(true, 100, 20)});
    ASSERT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(input().mousePosition().x, 200);
    EXPECT_FLOAT_EQ(input().mousePosition().y, 1440 - 40);
}

TEST_F(InputMapperTest, OnlyTheLeftButtonOfARealMouseIsThePointer) {
    Window(800, 600);
    SDL_Event right = MouseButton(true, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    // SDL can also report a touch as a mouse event carrying SDL_TOUCH_MOUSEID; taking it would
    // count one finger twice.
    SDL_Event fromTouch = MouseButton(true, 10, 10);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    // The motion claims the left button is held, yet without an accepted press it must not start a
    // pointer.
    Frame({right, fromTouch, MouseMotion(20, 20)});
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FALSE(input().GetMouseButton(0));
}

TEST_F(InputMapperTest, FingersBecomeTouchesAtWindowPixels) {
    Window(1000, 500);
    // x is the share times 1000; y is flipped, so 0.1 from the top becomes (1 - 0.1) x 500 = 450.
    Frame({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 91, 0.75f, 0.1f)});
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 250);
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.y, 250);
    EXPECT_FLOAT_EQ(input().GetTouch(1).position.x, 750);
    EXPECT_FLOAT_EQ(input().GetTouch(1).position.y, 450);
    EXPECT_NE(input().GetTouch(0).fingerId, input().GetTouch(1).fingerId);

    Frame({Finger(SDL_FINGERMOTION, 91, 0.5f, 0.1f)});
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input().GetTouch(1).position.x, 500);
    // An empty frame follows the lift before the count is checked, which leaves room for an ended
    // touch to be listed in its last frame.
    Frame({Finger(SDL_FINGERUP, 77, 0.25f, 0.5f), Finger(SDL_FINGERUP, 91, 0.5f, 0.1f)});
    Frame({});
    EXPECT_EQ(input().touchCount(), 0);

    // With multi-touch off only the first finger counts.
    input().SetMultiTouchEnabled(false);
    Frame({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f)});
    EXPECT_EQ(input().touchCount(), 1);
}

TEST_F(InputMapperTest, KeysArriveByMeaningAndEscapeIsTheBackKey) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Two SDL keys share Escape, so each key is released in a frame of its own before the next
    // goes down, and the second Escape starts from a released key.
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},           {SDLK_7, KeyCode::Alpha7},     {SDLK_F5, KeyCode::F5},
                          {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_SPACE, KeyCode::Space}, {SDLK_RETURN, KeyCode::Return}};
    for (const Case& c : cases) {
        Frame({Key(c.sdl, true)});
        EXPECT_TRUE(input().GetKeyDown(c.key)) << int(c.sdl);
        Frame({Key(c.sdl, false)});
        EXPECT_TRUE(input().GetKeyUp(c.key)) << int(c.sdl);
    }
    // Auto-repeat is not a new press.
    Frame({Key(SDLK_x, true)});
    SDL_Event repeat = Key(SDLK_x, true);
    repeat.key.repeat = 1;
    Frame({repeat});
    EXPECT_TRUE(input().GetKey(KeyCode::X));
    EXPECT_FALSE(input().GetKeyDown(KeyCode::X));
}

TEST_F(InputMapperTest, SteeringKeysDriveTheAxesAndTiltTheAccelerometer) {
    Frame({Key(SDLK_d, true), Key(SDLK_UP, true)});
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 1);
    EXPECT_EQ(input().GetAxisRaw("Vertical"), 1);
    EXPECT_FLOAT_EQ(input().acceleration().x, InputMapper::kTilt);
    // D is still down from the first frame, so the two tilts sum to kTilt - kTilt = 0; letting D
    // go afterwards leaves the left tilt alone.
    Frame({Key(SDLK_LEFT, true)});
    EXPECT_FLOAT_EQ(input().acceleration().x, 0) << "left and right together cancel";
    Frame({Key(SDLK_d, false)});
    EXPECT_FLOAT_EQ(input().acceleration().x, -InputMapper::kTilt);
    Frame({Key(SDLK_LEFT, false)});
    EXPECT_FLOAT_EQ(input().acceleration().x, 0);
}

TEST_F(InputMapperTest, KeysHeldWhenFocusIsLostAreReleased) {
    const KeyCode held[] = {KeyCode::W, KeyCode::D, KeyCode::Space, KeyCode::LeftShift};
    Frame({Key(SDLK_x, true)});
    // X goes up in the frame the others go down, so by the focus loss it is already released and
    // must not get a second release.
    Frame({Key(SDLK_x, false), Key(SDLK_w, true), Key(SDLK_d, true), Key(SDLK_SPACE, true), Key(SDLK_LSHIFT, true)});
    ASSERT_EQ(input().GetAxisRaw("Vertical"), 1);
    ASSERT_FLOAT_EQ(input().acceleration().x, InputMapper::kTilt);

    // No key-up event is sent: the mapper has to release each held key itself, or the axes and the
    // tilt would stay at their last values.
    Frame({::Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    for (KeyCode key : held) {
        EXPECT_TRUE(input().GetKeyUp(key)) << int(key);
        EXPECT_FALSE(input().GetKey(key)) << int(key);
    }
    EXPECT_FALSE(input().GetKeyUp(KeyCode::X)) << "released before, not again";
    EXPECT_EQ(input().GetAxisRaw("Vertical"), 0);
    EXPECT_EQ(input().GetAxisRaw("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input().acceleration().x, 0) << "no tilt left over";

    // The window's own late releases change nothing; keys work again after focus returns.
    Frame({::Window(SDL_WINDOWEVENT_FOCUS_GAINED), Key(SDLK_w, false)});
    // W was already released at the focus loss, so its own key-up arriving now must not show as
    // another.
    EXPECT_FALSE(input().GetKeyUp(KeyCode::W));
    Frame({Key(SDLK_w, true)});
    EXPECT_TRUE(input().GetKeyDown(KeyCode::W));
}

TEST_F(InputMapperTest, FocusAndMinimisingReachComponentsAsFocusAndPause) {
    auto& log = SceneObject::Create("App").AddComponent<AppLog>();
    rt.Step(kDt);
    Frame({::Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    Frame({::Window(SDL_WINDOWEVENT_MINIMIZED)});
    // Minimised again with no restore between: the second event adds no second pause, so five
    // events leave four entries.
    Frame({::Window(SDL_WINDOWEVENT_MINIMIZED)});
    Frame({::Window(SDL_WINDOWEVENT_RESTORED)});
    Frame({::Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    const std::vector<std::string> expected = {"blur", "pause", "resume", "focus"};
    EXPECT_EQ(log.events, expected);
}

}  // namespace
