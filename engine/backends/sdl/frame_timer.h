#pragma once
#include <cstdint>

namespace engine {

// Real seconds between frames, from SDL's high-resolution counter. After a stall (a dragged
// window, a breakpoint) the step is capped, so the game does not leap ahead.
class FrameTimer {
public:
    static constexpr float kMaxStep = 0.25f;
    static constexpr float kFirstStep = 1.0f / 60.0f;

    // Seconds since the previous call; the first call gives kFirstStep.
    float Next();

private:
    uint64_t last_ = 0;
};

}  // namespace engine
