/*
 * Measures the time between successive calls by keeping the last counter reading, where zero means
 * no call has been made yet.
 */
#include "engine/backends/sdl/frame_timer.h"

#include <algorithm>

#include <SDL2/SDL_timer.h>

namespace engine {

float FrameTimer::Next() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t last = last_;
    last_ = now;
    if (last == 0) return kFirstStep;
    const double seconds = double(now - last) / double(SDL_GetPerformanceFrequency());
    return std::min(float(seconds), kMaxStep);
}

}  // namespace engine
