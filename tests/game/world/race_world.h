#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/driving/camera_controller.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/game_pause.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"
#include "game/world/road_manager.h"
#include "game/world/traffic_manager.h"

// A race scene of the real game, headless, with a stand-in for the player's car: the camera
// and the car's published state move forward at a set speed.
struct RaceWorld {
    struct Setup {
        int location = game::Green;
        int mode = game::Endless;
        bool oneWay = true;
        uint64_t seed = 7;
        // Further race settings, applied before the scene loads.
        std::function<void(game::GameManager&)> prepare = {};
    };

    explicit RaceWorld(Setup setup) : harness(GameHarness::Options{.seed = setup.seed}) {
        harness.Boot();
        harness.Seconds(3);  // the landing screen is up and its loading screen gone
        game::GameManager& gm = GM();
        gm.userLastSelectedLocation = setup.location;
        gm.challengeModeLocation = setup.location;
        gm.userLastSelectedGameMode = setup.mode;
        gm.oneWay = setup.oneWay;
        gm.currentScene = game::SceneName::GameScene;
        if (setup.prepare) setup.prepare(gm);
        harness.runtime->LoadSceneImmediate(game::kRaceScenes[size_t(setup.location)]);
        harness.Frames(1);
        // A chase or challenge start pop-up holds the time still until its OK.
        if (setup.mode == game::Chase || setup.mode == game::Challenge)
            if (harness.RunUntil([&gm] { return gm.popUp; }, 0.1f)) game::GamePause::instance->ChallengePopupOkButtonAction();
        // The stand-in replaces the real car and its camera rig.
        if (auto* car = engine::SceneObject::FindObjectOfType<game::CarController>()) car->gameObject().SetActive(false);
        if (auto* rig = engine::SceneObject::FindObjectOfType<game::CameraController>()) rig->SetEnabled(false);
        camera = &engine::SceneObject::Find("Main Camera")->transform();
        camera->SetPosition({0, 3, -7});
        gm.gameCameraTransform = camera;
        Publish();
    }

    static game::GameManager& GM() { return *game::GameManager::instance; }
    static game::TrafficManager& Traffic() { return *game::TrafficManager::instance; }
    static game::RoadManager& Road() { return *engine::SceneObject::FindObjectOfType<game::RoadManager>(); }

    // The stand-in car sits 7 ahead of the camera in `carX`'s lane.
    void Publish() {
        game::GameManager& gm = GM();
        const engine::Vector3 c = camera->position();
        gm.userCarPosition = {carX, 0.35f, c.z + 7};
        gm.userCarFrontLimitPosition = {carX, 0.35f, c.z + 9};
        gm.userCarXPosition = carX;
        gm.userCarAcceleration = speed;
        gm.userCarSpeed = int(speed * 3.6f);
    }

    void Drive(float seconds) {
        const float dt = harness.dt;
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) {
            const engine::Vector3 c = camera->position();
            camera->SetPosition({c.x, c.y, c.z + speed * dt});
            Publish();
            harness.runtime->Step(dt);
        }
    }

    struct Placement {
        int vehicle, lane;
        float z, speed, topSpeed;
    };
    // Puts the listed vehicles where a case needs them and every other one far behind in lane
    // 0, then rebuilds the lane lists, their links and their frontmost entries in order of z.
    void Arrange(std::vector<Placement> placements) {
        game::TrafficManager& t = Traffic();
        for (int lane = 0; lane < 4; ++lane) t.LaneList(lane).clear();
        std::vector<Placement> all;
        for (int i = 0; i < t.VehicleCount(); ++i) all.push_back({i, 0, -10000.0f - 10.0f * float(i), 8.5f, 10});
        for (const Placement& p : placements) all[size_t(p.vehicle)] = p;
        std::sort(all.begin(), all.end(), [](const Placement& a, const Placement& b) { return a.z < b.z; });
        for (const Placement& p : all) {
            const size_t v = size_t(p.vehicle);
            t.dynamicVehicle[v]->SetPosition({game::TrafficManager::laneXValue[size_t(p.lane)], 0, p.z});
            t.laneNumber[v] = p.lane;
            t.upwardDrive[v] = RaceWorld::GM().oneWay || p.lane >= 2;
            t.expectedXpos[v] = game::TrafficManager::laneXValue[size_t(p.lane)];
            t.acceleration[v] = p.speed;
            t.maxAcceleration[v] = p.topSpeed;
            t.dynamicVehicleOnOvertake[v] = false;
            t.dynamicVehicleIndicatorStatus[v] = 0;
            t.dynamicVehicleDistanceFromCamera[v] = p.z - camera->position().z;
            t.dynamicVehicleLastOvertakeAttempt[v] = -1000;
            t.dynamicVehicleTimeToReposition[v] = 0;
            t.dynamicVehicleSize[v] = {2, 1.5f, 4.5f};
            t.dynamicVehicleWeight[v] = 9;
            t.trafficVehicleStatus[v] = game::TrafficManager::VehicleMovementStatus::Accel;
            t.AddLaneVehiclesList(p.lane, p.vehicle);
        }
        for (int lane = 0; lane < 4; ++lane) {
            const std::vector<int>& list = t.LaneList(lane);
            t.lanesLastVehicleIndex[size_t(lane)] = list.empty() ? -1 : list.back();
        }
        t.someOneIsOvertaking = false;
        t.overtakingVehicleIndex = -1;
    }

    GameHarness harness;
    engine::Transform* camera = nullptr;
    float speed = 0;
    float carX = 1.75f;
};
