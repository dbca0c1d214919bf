#pragma once
#include <array>
#include <cstdint>

#include <SDL2/SDL_events.h>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

class EventSystem;
class Input;

// Turns SDL's input events into the engine's: the left mouse button as pointer 0, touch
// fingers as further pointers, keys by meaning (Escape is the back key), typed text for the
// focused input field, window focus and minimising as application focus and pause, and the steering
// keys as a tilt of the accelerometer. Positions become window pixels from the bottom-left.
// Keys held when the window loses focus are released then, since their releases go elsewhere.
class InputMapper {
public:
    static constexpr float kTilt = 0.5f;  // sideways acceleration while a steering key is held

    // Window size in points and in pixels (they differ on high-density screens).
    void SetWindowSize(int width, int height, int pixelWidth, int pixelHeight);
    // Hands one event on; other events are left alone.
    void Handle(const SDL_Event& event, Input& input, EventSystem& events);

private:
    Vector2 FromWindow(float x, float y) const;
    int FingerSlot(SDL_FingerID finger, bool claim);
    void HandleKey(const SDL_KeyboardEvent& key, Input& input, EventSystem& events);
    void HandleWindow(const SDL_WindowEvent& window, Input& input);
    void UpdateTilt(Input& input);
    void ReleaseHeldKeys(Input& input);

    int width_ = 1, height_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
    bool mouseDown_ = false;
    bool minimised_ = false;
    // Pointer ids 1.. belong to the fingers in these slots.
    std::array<SDL_FingerID, 9> fingers_{};
    std::array<bool, 9> fingerUsed_{};
    std::array<bool, size_t(KeyCode::Count)> keysHeld_{};
    bool tiltLeft_ = false, tiltRight_ = false;
    float tilt_ = 0;
};

}  // namespace engine
