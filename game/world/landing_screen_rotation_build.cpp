// The showroom beside the backdrop road: plinth, the selected car and the camera rig.
#include <algorithm>
#include <string>

#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"
#include "game/world/landing_screen_rotation.h"
#include "game/world/prop_build.h"

namespace game {

using namespace prop_build;

void BuildShowroom() {
    const engine::Vector3 spot{-13, 0, 4};
    AddMesh("Plinth", nullptr, engine::Mesh::Cylinder(3, 0.3f, 24), Paint(Hex("#3A3F47")), spot + engine::Vector3(0, 0.15f, 0));
    GameManager* gm = GameManager::instance.get();
    const int car = gm ? std::clamp(gm->userLastSelectedCar, 0, kCarCount - 1) : 0;
    if (const engine::Template* model = engine::Resources::LoadTemplate("Cars/Car" + std::to_string(car))) {
        engine::SceneObject* shown = engine::Instantiate(*model, spot + engine::Vector3(0, 0.3f + (gm ? gm->carHeightAdjust[size_t(car)] : 0.35f), 0), {});
        shown->SetName("ShowroomCar");
        // On show only: its driving component would keep it between the race's fences.
        if (auto* drive = shown->GetComponent<CarController>()) drive->SetEnabled(false);
    }
    engine::SceneObject& root = AddGroup("LandingScreenRotation", nullptr, spot);
    engine::SceneObject& pivot = AddGroup("CameraPivot", &root.transform(), {0, 1.4f, 0});
    engine::SceneObject& cam = AddGroup("Main Camera", &pivot.transform(), {6, 0, 0});
    cam.SetTag("MainCamera");
    cam.transform().SetLocalEulerAngles({10, -90, 0});
    cam.AddComponent<engine::Camera>().farClipPlane = 600;
    auto& rotation = root.AddComponent<LandingScreenRotation>();
    rotation.cameraReference = &pivot.transform();
    rotation.mainCameraTransform = &cam.transform();
}

}  // namespace game
