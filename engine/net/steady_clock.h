#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

// Monotonic seconds for timing waits on network threads; injected so tests can move time.
// Every implementation may be read from any thread.
class SteadyClock {
public:
    virtual ~SteadyClock() = default;
    virtual double Seconds() const = 0;
};

// The machine's monotonic clock.
class MachineSteadyClock : public SteadyClock {
public:
    double Seconds() const override;
    static const MachineSteadyClock& Get();
};

// Moves only when told to.
class ManualSteadyClock : public SteadyClock {
public:
    double Seconds() const override { return double(micros_.load()) / 1e6; }
    void Advance(double seconds) { micros_ += int64_t(seconds * 1e6); }

private:
    std::atomic<int64_t> micros_{0};
};

}  // namespace engine
