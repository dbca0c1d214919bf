/*
 * Translates SDL events one at a time into calls on Input and EventSystem, with enough state kept
 * to tell changes from repeats: the mouse button, the finger in each slot, the keys held and the
 * last tilt sent. Handle sorts the events by type and passes key and window events to their own
 * helpers. Mouse and finger positions are scaled by the sizes given to SetWindowSize, so it has to
 * be called before pointer events arrive and again whenever the window changes size.
 */
#include "engine/backends/sdl/input_mapper.h"

#include <SDL2/SDL_keycode.h>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

struct KeyMapping {
    SDL_Keycode sdl;
    KeyCode key;
};

// Keys outside the runs of letters, digits and function keys. Several SDL keys may give one engine
// key, as both Enter keys give Return.
constexpr KeyMapping kKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},       {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},     {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},         {SDLK_DELETE, KeyCode::Delete}, {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},      {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},    {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},  {SDLK_LALT, KeyCode::LeftAlt},  {SDLK_RALT, KeyCode::RightAlt},
};

// SDL numbers letters, digits and F1 to F12 in unbroken runs, so these map by offset, which needs
// KeyCode to list them in the same order: SDLK_c is 2 past SDLK_a and becomes A + 2. The rest are
// looked up, and an unknown key gives None.
KeyCode ToKeyCode(SDL_Keycode sdl) {
    if (sdl >= SDLK_a && sdl <= SDLK_z) return KeyCode(int(KeyCode::A) + (sdl - SDLK_a));
    if (sdl >= SDLK_0 && sdl <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (sdl - SDLK_0));
    if (sdl >= SDLK_F1 && sdl <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (sdl - SDLK_F1));
    for (const KeyMapping& m : kKeys)
        if (m.sdl == sdl) return m.key;
    return KeyCode::None;
}

}  // namespace

// Sizes of zero or less are replaced, the window's by 1 and the pixels' by the window's, so that
// FromWindow never divides by zero.
void InputMapper::SetWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : width_;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : height_;
}

// Scales points to pixels and flips y, since SDL counts down from the top. In an 800 x 600 window
// of 1600 x 1200 pixels, (100, 50) becomes (200, 1100).
Vector2 InputMapper::FromWindow(float x, float y) const {
    const float sx = float(pixelWidth_) / float(width_), sy = float(pixelHeight_) / float(height_);
    return {x * sx, float(pixelHeight_) - y * sy};
}

// Only a finger going down claims a free slot. One that finds all of them taken gets -1, and its
// later moves and release are then dropped too.
int InputMapper::FingerSlot(SDL_FingerID finger, bool claim) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == finger) return int(i);
    if (!claim) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerUsed_[i]) continue;
        fingerUsed_[i] = true;
        fingers_[i] = finger;
        return int(i);
    }
    return -1;
}

void InputMapper::Handle(const SDL_Event& e, Input& input, EventSystem& events) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive on their own as finger events too.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a second press or a release without a press, so pointer 0 goes strictly down,
            // up, down.
            if (down == mouseDown_) return;
            mouseDown_ = down;
            input.InjectPointer(0, down ? PointerAction::Down : PointerAction::Up,
                                FromWindow(float(e.button.x), float(e.button.y)));
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                input.InjectPointer(0, PointerAction::Move, FromWindow(float(e.motion.x), float(e.motion.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            // Finger positions are fractions of the window, not points, so they scale straight to
            // pixels: y = 0.25 in 1200 pixels gives 900.
            const Vector2 p{e.tfinger.x * float(pixelWidth_), (1 - e.tfinger.y) * float(pixelHeight_)};
            const PointerAction action = e.type == SDL_FINGERDOWN   ? PointerAction::Down
                                         : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
            input.InjectPointer(1 + slot, action, p);
            // Freed only once the release is sent, as the next finger down may take over the slot
            // and its pointer id.
            if (e.type == SDL_FINGERUP) fingerUsed_[size_t(slot)] = false;
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e.key, input, events);
            return;
        case SDL_TEXTINPUT:
            events.InjectText(e.text.text);
            return;
        case SDL_WINDOWEVENT:
            HandleWindow(e.window, input);
            return;
        default:
            return;
    }
}

void InputMapper::HandleWindow(const SDL_WindowEvent& window, Input& input) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.InjectFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleaseHeldKeys(input);
            input.InjectFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Pause and resume go out only when minimised_ changes, so maximising a window that
            // was not minimised sends nothing.
            if (!minimised_) input.InjectPause(true);
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimised_) input.InjectPause(false);
            minimised_ = false;
            break;
        default:
            break;
    }
}

void InputMapper::HandleKey(const SDL_KeyboardEvent& key, Input& input, EventSystem& events) {
    // A repeat is no new press, so it leaves the held keys and the tilt alone.
    if (key.repeat) {
        // Held backspace keeps deleting in a text field.
        if (key.keysym.sym == SDLK_BACKSPACE && key.state == SDL_PRESSED) events.InjectBackspace();
        return;
    }
    const bool down = key.state == SDL_PRESSED;
    const SDL_Keycode sym = key.keysym.sym;
    if (down && sym == SDLK_BACKSPACE) events.InjectBackspace();
    if (down && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) events.InjectSubmit();
    if (sym == SDLK_LEFT || sym == SDLK_a) tiltLeft_ = down;
    if (sym == SDLK_RIGHT || sym == SDLK_d) tiltRight_ = down;
    const KeyCode code = ToKeyCode(sym);
    if (code != KeyCode::None) {
        // Recorded so that ReleaseHeldKeys can send the release if focus is lost first.
        keysHeld_[size_t(code)] = down;
        input.InjectKey(code, down);
    }
    UpdateTilt(input);
}

void InputMapper::ReleaseHeldKeys(Input& input) {
    for (size_t i = 0; i < keysHeld_.size(); ++i) {
        if (!keysHeld_[i]) continue;
        keysHeld_[i] = false;
        input.InjectKey(KeyCode(i), false);
    }
    tiltLeft_ = tiltRight_ = false;
    UpdateTilt(input);
}

void InputMapper::UpdateTilt(Input& input) {
    // Both directions held cancel out to 0; left alone gives -0.5.
    const float tilt = (tiltRight_ ? kTilt : 0.0f) - (tiltLeft_ ? kTilt : 0.0f);
    // Exact comparison works here because the tilt only takes the values -0.5, 0 and 0.5.
    if (tilt == tilt_) return;
    tilt_ = tilt;
    // A phone held in landscape: gravity down the screen, tilted sideways by the keys.
    input.InjectAcceleration({tilt, -1, 0});
}

}  // namespace engine
