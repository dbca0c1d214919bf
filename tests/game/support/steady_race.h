#pragma once
#include <functional>

#include "game/support/game_harness.h"

// The real game booted headless and driven into a race of the Green road in free ride with
// traffic and automatic acceleration, past the countdown and the first contacts: what a long
// race looks like frame after frame. Free ride has no end, so every further frame is a steady
// race frame.
struct SteadyRace {
    // `afterLoad` runs once the race scene is loaded, before its first frame.
    explicit SteadyRace(const std::function<void()>& afterLoad = {});
    void Frames(int n) { h.Frames(n); }

    GameHarness h;
};
