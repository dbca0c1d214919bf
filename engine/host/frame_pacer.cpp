/*
 * Measures the time between frame ends and sleeps off what is left of the target period.
 */
#include "engine/host/frame_pacer.h"

#include <chrono>
#include <thread>

namespace engine {

double SteadyPacerClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyPacerClock::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

FramePacer::FramePacer(PacerClock& clock) : clock_(clock) {}

double FramePacer::EndFrame(int targetFrameRate) {
    const double period = 1.0 / double(targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
    const double now = clock_.Now();
    if (lastEnd_ < 0) {
        lastEnd_ = now;
        return period;
    }
    const double worked = now - lastEnd_;
    // At 60 Hz the threshold is 0.9 / 60 = 15 ms, so a frame that took 16 ms skips the sleep even
    // with a target of 30.
    const bool vsyncHeld = vsyncHz_ > 0 && worked >= kVsyncShare / vsyncHz_;
    if (!vsyncHeld && worked < period) clock_.Sleep(period - worked);
    // Read again because a sleep can overrun.
    const double end = clock_.Now();
    const double length = end - lastEnd_;
    lastEnd_ = end;
    return length;
}

}  // namespace engine
