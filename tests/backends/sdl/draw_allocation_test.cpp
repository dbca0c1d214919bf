// Once warmed up, drawing a race-sized frame (scene, effects, UI text) allocates nothing.
#include "backends/sdl/drawn_race_scene.h"
#include "backends/sdl/window_test_support.h"
#include "support/alloc_counter.h"
#include "support/race_sized_scene.h"

namespace sdl_test {
namespace {

class DrawAllocations : public WindowTest {};

TEST_F(DrawAllocations, SteadyFramesDrawWithoutAllocating) {
    BuildRaceSizedScene();
    BuildDrawnRaceScene();
    Frames(60);
    size_t drawing = 0;
    for (int i = 0; i < 30; ++i) {
        rt.Step(1.0f / 60);
        const size_t before = test_support::AllocationCount();
        backend->PumpEvents();
        backend->Present();
        drawing += test_support::AllocationCount() - before;
    }
    EXPECT_EQ(drawing, 0u);
}

}  // namespace
}  // namespace sdl_test
