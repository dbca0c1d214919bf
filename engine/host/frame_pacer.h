#pragma once

namespace engine {

// A steady clock in seconds and a way to wait on it; injected so pacing is tested without timing.
class PacerClock {
public:
    virtual ~PacerClock() = default;
    virtual double Now() = 0;
    virtual void Sleep(double seconds) = 0;
};

// The machine's steady clock; sleeping gives the core back rather than spinning.
class SteadyPacerClock final : public PacerClock {
public:
    double Now() override;
    void Sleep(double seconds) override;
};

// Keeps frames from running faster than the target frame rate. Where the display's vsync holds
// (the swap itself made the frame last a refresh), frames follow the display instead.
class FramePacer {
public:
    static constexpr int kDefaultFrameRate = 60;
    // A frame that lasted this share of a refresh period was held back by the swap.
    static constexpr double kVsyncShare = 0.9;

    explicit FramePacer(PacerClock& clock);

    // The refresh rate the swap waits for; 0 when vsync is off or unknown.
    void SetVsyncRate(double refreshHz) { vsyncHz_ = refreshHz; }

    // Ends a frame: waits until 1 / `targetFrameRate` s (60 for 0 or less) have passed since the
    // previous frame ended, unless vsync held this one. Returns the frame's length in seconds,
    // the wait included; the first frame counts as one target period.
    double EndFrame(int targetFrameRate);

private:
    PacerClock& clock_;
    double vsyncHz_ = 0;
    double lastEnd_ = -1;
};

}  // namespace engine
