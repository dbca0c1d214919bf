#include "engine/device/screen.h"

#include "engine/core/runtime.h"

namespace engine {

Screen& Screen::Get() { return Runtime::Current().Get<Screen>(); }

void Screen::SetResolution(int width, int height) {
    // A zero-sized window (minimised) would divide the aspect ratio by zero.
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
}

}  // namespace engine
