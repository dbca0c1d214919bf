// How a steady race frame grows with the scene: traffic vehicles, road sets in sight and extra
// UI nodes on the race screen, with the render record asked for after each frame as a window
// does. One iteration is one frame; the arguments are the three counts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/support/steady_race.h"
#include "game/world/road_manager.h"
#include "game/world/traffic_manager.h"

namespace {

// The race holds RoadManager::maxRoadAtSight sets: fewer are switched off, more are copies of
// the first set placed beyond the road's end.
void SetRoadSets(int wanted) {
    auto* roads = engine::SceneObject::FindObjectOfType<game::RoadManager>();
    if (!roads) return;
    int shown = 0;
    for (auto& set : roads->spawnedRoadsArray)
        if (set && set->activeSelf()) ++shown;
    for (auto& set : roads->spawnedRoadsArray)
        if (shown > wanted && set && set->activeSelf()) {
            set->SetActive(false);
            --shown;
        }
    for (int i = shown; i < wanted && !roads->roadUniqueSetsArray.empty(); ++i) {
        const engine::Vector3 far{0, -50, 5000 + 62.0f * float(i)};
        engine::Instantiate(*roads->roadUniqueSetsArray[0], far, engine::Quaternion::Identity());
    }
}

// Small images in a grid on the first shown canvas.
void AddUINodes(int count) {
    engine::Canvas* canvas = nullptr;
    for (engine::Canvas* c : engine::CanvasRegistry::Get().canvases())
        if (c->isRootCanvas()) {
            canvas = c;
            break;
        }
    if (!canvas) return;
    engine::SceneObject& holder = engine::CreateUIObject("ExtraNodes", &canvas->transform());
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = engine::CreateUIObject("Node" + std::to_string(i), &holder.transform());
        auto& r = *engine::GetRectTransform(o);
        r.SetSizeDelta({8, 8});
        r.SetAnchoredPosition({float(i % 40) * 10 - 200, float(i / 40) * 10 - 120});
        o.AddComponent<engine::Image>().color = {1, 1, 1, 0.5f};
    }
}

void BM_RaceScaling(benchmark::State& state) {
    const int traffic = int(state.range(0)), roadSets = int(state.range(1)), uiNodes = int(state.range(2));
    SteadyRace race([traffic] {
        if (game::TrafficManager* tm = engine::SceneObject::FindObjectOfType<game::TrafficManager>())
            tm->totalTrafficVehicles = traffic;
    });
    SetRoadSets(roadSets);
    AddUINodes(uiNodes);
    race.Frames(30);
    for (auto _ : state) {
        race.Frames(1);
        benchmark::DoNotOptimize(engine::RenderFrame::Get().items.data());
    }
}
BENCHMARK(BM_RaceScaling)
    ->ArgNames({"traffic", "roadSets", "uiNodes"})
    ->Args({20, 8, 0})
    ->Args({0, 8, 0})
    ->Args({40, 8, 0})
    ->Args({20, 4, 0})
    ->Args({20, 12, 0})
    ->Args({20, 8, 250})
    ->Args({20, 8, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
