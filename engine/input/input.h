#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
// What the backend saw a pointer do.
enum class PointerAction { Down, Move, Up, Cancel };
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

struct AppEvent {
    enum class Kind { Focus, Pause };
    Kind kind = Kind::Focus;
    bool value = false;  // focused, or paused
};

// The input of one frame. Backends and tests inject events at any time; BeginFrame applies
// them, and game code reads the result until the next BeginFrame. Main thread only.
//
// A key or pointer changes state at most once per frame: a release right after a press (or
// a pointer's later events once it began or ended) waits for the next frame, so every press
// is seen held for at least one frame and every phase is reported.
class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxQueuedEvents = 256;
    static constexpr int kMaxAppEvents = 16;

    static Input& Get();

    // First thing in the frame; `unscaledDeltaTime` drives the axis smoothing.
    void BeginFrame(float unscaledDeltaTime);
    // Forgets all state and queued events; the multi-touch switch and platform stay.
    void Reset();

    void InjectKey(KeyCode key, bool down);
    // The desktop backend injects the left mouse button as pointer 0.
    void InjectPointer(int id, PointerAction action, Vector2 position);
    void InjectAcceleration(Vector3 acceleration);
    void InjectFocus(bool focused);
    void InjectPause(bool paused);

    bool GetKey(KeyCode key) const { return keyHeld_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return keyDown_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return keyUp_[Index(key)]; }
    // "Horizontal" (arrows left/right, A/D) and "Vertical" (arrows down/up, S/W); 0 otherwise.
    float GetAxisRaw(std::string_view name) const;
    float GetAxis(std::string_view name) const;

    // Touches in the order they began; only the primary one while multi-touch is off.
    int touchCount() const;
    const Touch& GetTouch(int index) const;
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    // The primary pointer (the first touch down while none was) as mouse button 0.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return mousePosition_; }

    Vector3 acceleration() const { return acceleration_; }

    // Focus and pause changes applied since the last call, oldest first; valid until the next call.
    std::span<const AppEvent> PopFocusEvents();

    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

private:
    enum class EventKind { Key, Pointer, Acceleration, App };
    struct Event {
        EventKind kind = EventKind::Key;
        KeyCode key = KeyCode::None;
        bool down = false;
        int pointerId = 0;
        PointerAction action = PointerAction::Down;
        Vector3 value;
        AppEvent app;
    };
    static constexpr int kKeyCount = int(KeyCode::Count);
    static constexpr int kAxisCount = 2;

    static int Index(KeyCode key) { return int(key) < kKeyCount ? int(key) : 0; }
    void Queue(const Event& event);
    void AgeTouches();
    bool Apply(const Event& event);
    bool ApplyKey(const Event& event);
    bool ApplyPointer(const Event& event);
    void UpdateAxes(float dt);
    Touch* FindTouch(int id);
    const Touch* PrimaryTouch() const;
    bool IsBlocked(int pointerId) const;
    void Block(int pointerId);

    std::array<Event, kMaxQueuedEvents> queue_{};
    int queued_ = 0;

    std::array<bool, kKeyCount> keyHeld_{}, keyDown_{}, keyUp_{}, keyChanged_{};
    std::array<float, kAxisCount> axes_{};

    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    int primaryId_ = -1;
    bool hasPrimary_ = false;
    std::array<int, kMaxQueuedEvents> blockedIds_{};
    int blockedCount_ = 0;
    Vector3 mousePosition_;

    Vector3 acceleration_;
    std::array<AppEvent, kMaxAppEvents> appEvents_{}, poppedAppEvents_{};
    int appEventCount_ = 0;

    bool multiTouchEnabled_ = true;
    RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
};

}  // namespace engine
