// The showroom beside the backdrop road: the plinth under the selected car (which the landing
// screen places there) and the camera rig.

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/world/landing_screen_rotation.h"
#include "game/world/prop_build.h"

namespace game {

using namespace prop_build;

void BuildShowroom() {
    const engine::Vector3 spot{-15.85f, 0, 9.87f};
    AddMesh("Plinth", nullptr, engine::Mesh::Cylinder(3, 0.3f, 24), Paint(Hex("#3A3F47")), spot + engine::Vector3(0, 0.15f, 0));
    // Named as the settings panel and the header find the camera: "GARAGE SET/CameraHolder/Main Camera".
    engine::SceneObject& root = AddGroup("GARAGE SET", nullptr, spot);
    engine::SceneObject& pivot = AddGroup("CameraHolder", &root.transform(), {0, 1.4f, 0});
    engine::SceneObject& cam = AddGroup("Main Camera", &pivot.transform(), {6, 0, 0});
    cam.SetTag("MainCamera");
    cam.transform().SetLocalEulerAngles({10, -90, 0});
    cam.AddComponent<engine::Camera>().farClipPlane = 600;
    auto& rotation = root.AddComponent<LandingScreenRotation>();
    rotation.cameraReference = &pivot.transform();
    rotation.mainCameraTransform = &cam.transform();
}

}  // namespace game
