#include <gtest/gtest.h>

#include <vector>

#include "engine/host/frame_pacer.h"

using namespace engine;

namespace {

// Time moves only when a frame works or the pacer sleeps.
struct FakeClock final : PacerClock {
    double now = 100;
    std::vector<double> sleeps;
    double Now() override { return now; }
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        now += seconds;
    }
};

}  // namespace

TEST(FramePacer, WithoutVsyncAQuickFrameWaitsForASixtiethOfASecond) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.EndFrame(-1);  // the run's first frame sets the start
    const double lengths[] = {0.002, 0.010, 0.0166};
    for (double work : lengths) {
        clock.now += work;
        const double length = pacer.EndFrame(-1);
        EXPECT_NEAR(length, 1.0 / 60, 1e-9) << work;
    }
    ASSERT_EQ(clock.sleeps.size(), 3u);
    EXPECT_NEAR(clock.sleeps[0], 1.0 / 60 - 0.002, 1e-9);
}

TEST(FramePacer, ASlowFrameDoesNotWait) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.EndFrame(60);
    clock.now += 0.05;
    EXPECT_NEAR(pacer.EndFrame(60), 0.05, 1e-9);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacer, FollowsTheGamesTargetFrameRate) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.EndFrame(30);
    clock.now += 0.001;
    EXPECT_NEAR(pacer.EndFrame(30), 1.0 / 30, 1e-9);
}

TEST(FramePacer, VsyncThatHoldsSetsThePaceAndVsyncThatDoesNotIsIgnored) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.SetVsyncRate(144);
    pacer.EndFrame(60);
    // The swap held the frame for a 144 Hz refresh: no extra wait down to 60 fps.
    clock.now += 1.0 / 144;
    EXPECT_NEAR(pacer.EndFrame(60), 1.0 / 144, 1e-9);
    EXPECT_TRUE(clock.sleeps.empty());
    // A swap that returned at once (vsync asked for, not honoured) falls back to the target.
    clock.now += 0.001;
    EXPECT_NEAR(pacer.EndFrame(60), 1.0 / 60, 1e-9);
    EXPECT_EQ(clock.sleeps.size(), 1u);
}
