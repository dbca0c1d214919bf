/*
 * Times one engine step over forty box colliders: a car, a trigger box and 38 vehicles that shift
 * sideways in every Update. Ten untimed steps run before the measured ones.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

// Drifts around its lane so that neighbours keep touching and parting.
struct Swerve : Component {
    float lane = 0, phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        // Swings up to 2 to either side of the lane, once in about 3.1 seconds; z is read back so
        // that the vehicle keeps its row.
        transform().SetLocalPosition({lane + 2 * std::sin(phase * 2), 0, transform().localPosition().z});
    }
};

}  // namespace

// A race's worth of colliders: the car, its overtake box and traffic weaving through them.
static void BM_ContactStepFortyColliders(benchmark::State& state) {
    EngineRuntime rt;
    SceneObject& car = SceneObject::Create("Car");
    car.AddComponent<Rigidbody>();
    car.AddComponent<BoxCollider>().size = {2, 1, 4};
    SceneObject& monitor = SceneObject::Create("OverTakeMonitor");
    monitor.AddComponent<BoxCollider>().size = {14, 1, 0.5f};
    monitor.GetComponent<BoxCollider>()->isTrigger = true;
    for (int i = 0; i < 38; ++i) {
        SceneObject& v = SceneObject::Create("TrafficVehicle_" + std::to_string(i));
        // Integer division puts four vehicles in a row, with rows 8 apart: 0 to 3 at z -20, the
        // last at 52.
        v.transform().SetLocalPosition({0, 0, float(i / 4) * 8 - 20});
        v.transform().SetLocalEulerAngles({0, float(i % 5) - 2, 0});
        v.AddComponent<BoxCollider>().size = {2, 1.5f, 4.5f};
        v.AddComponent<Rigidbody>();
        Swerve& swerve = v.AddComponent<Swerve>();
        // Four lanes: -5.25, -1.75, 1.75 and 5.25.
        swerve.lane = float(i % 4) * 3.5f - 5.25f;
        swerve.phase = float(i);
    }
    rt.StepFrames(10, 1.0f / 60);
    for (auto _ : state) rt.Step(1.0f / 60);
}
BENCHMARK(BM_ContactStepFortyColliders);
