// The race camera's scene data: the camera, its fade, the intro fly-through, the guide
// lines of the first-person view and the 3D sound dropped on low-end devices.
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/post_process_volume.h"
#include "game/core/game_manager.h"
#include "game/driving/camera_controller.h"
#include "game/driving/camera_fade_script.h"
#include "game/driving/camera_performance_manager.h"
#include "game/driving/shape_build.h"
#include "game/driving/three_d_audio_control_script.h"

namespace game {

namespace {

struct IntroPoint {
    engine::Vector3 offset;
    float yaw, pitch;
};

// Round the car from its front right to behind it.
constexpr IntroPoint kIntro[] = {
    {{3.5f, 1.1f, 6}, -145, 8},
    {{-3.5f, 0.9f, 3}, 130, 6},
    {{-2.5f, 1.8f, -5}, 25, 14},
    {{0, 1.7f, -4}, 0, 18},
};

void BuildGuideLines() {
    engine::SceneObject& holder = engine::SceneObject::Create("GuidelineHolder");
    holder.transform().SetPosition({0, -1000, 0});
    auto paint = shape_build::Paint({1, 0.76f, 0.23f, 0.6f}, "Unlit");
    for (float x : {-0.9f, 0.9f})
        shape_build::MeshChild("Line", holder.transform(), {x, 0.02f, 4}, engine::Mesh::Plane(0.06f, 8), paint);
}

}  // namespace

void BuildRaceCamera() {
    BuildGuideLines();
    engine::SceneObject::Create("Global Volume").AddComponent<engine::PostProcessVolume>();
    engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    const GameManager* gm = GameManager::instance.get();
    camera.farClipPlane = gm && gm->lowEndDevice ? gm->lowEndFarClip : (gm ? gm->highEndFarClip : 180);
    cam.transform().SetPosition({0, 3, -7});
    cam.AddComponent<CameraFadeScript>();
    cam.AddComponent<CameraPerformanceManager>();
    // The aeroplane's fly-by is the race's 3D sound that a low-end device goes without.
    cam.AddComponent<ThreeDAudioControlScript>().audioObject = engine::SceneObject::Find("AeroPlane");
    auto& controller = cam.AddComponent<CameraController>();
    for (const IntroPoint& p : kIntro) {
        controller.targetPos.push_back(p.offset);
        controller.yRotation.push_back(p.yaw);
        controller.xRotation.push_back(p.pitch);
    }
}

}  // namespace game
