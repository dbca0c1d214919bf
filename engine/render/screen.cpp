/*
 * Static accessors over a Screen object that belongs to the current runtime. Each call looks that
 * object up again, so the values follow whichever runtime is current.
 */
#include "engine/render/screen.h"

#include "engine/core/runtime.h"

namespace engine {

Screen& Screen::State() { return Runtime::Current().Service<Screen>(); }

int Screen::width() { return State().width_; }
int Screen::height() { return State().height_; }
float Screen::dpi() { return State().dpi_; }
int Screen::sleepTimeout() { return State().sleepTimeout_; }

void Screen::SetResolution(int width, int height) {
    // A zero-sized window (minimised) would divide the aspect ratio by zero.
    State().width_ = width < 1 ? 1 : width;
    // Each side is clamped by itself: 1920 by 0 is stored as 1920 by 1.
    State().height_ = height < 1 ? 1 : height;
}

void Screen::SetDpi(float dpi) { State().dpi_ = dpi; }
void Screen::SetSleepTimeout(int timeout) { State().sleepTimeout_ = timeout; }

}  // namespace engine
