// The aeroplane of a race: a small airliner on a strip off the road's left side.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/render/lens_flare.h"
#include "engine/render/mesh.h"
#include "game/core/types.h"
#include "game/world/aero_plane_manager.h"
#include "game/world/prop_build.h"

namespace game {

using namespace prop_build;

// Hangs every part on one group, because AeroPlaneManager moves and turns the object it sits on
// and the parts must follow. The tail parts lie at z -10.5, so the nose faces positive z, the way
// the plane first rolls.
void BuildAeroPlane(int location) {
    engine::SceneObject& plane = AddGroup("AeroPlane", nullptr, {location == City ? -160.0f : -120.0f, 0, 80});
    auto white = Paint(Hex("#F4F6F8")), blue = Paint(Hex("#1F4FD8"));
    AddMesh("Fuselage", &plane.transform(), engine::Mesh::Box({3, 3, 24}), white, {0, 2.5f, 0});
    AddBox("Wings", &plane.transform(), {28, 0.4f, 4}, {0, 2.2f, 1}, white);
    AddBox("Tail", &plane.transform(), {0.4f, 4, 3}, {0, 5.5f, -10.5f}, blue);
    AddBox("Stabiliser", &plane.transform(), {9, 0.3f, 2}, {0, 3, -10.5f}, blue);
    // The flares sit at the tips of the boxes: wings 28 wide end at 14 on either side, and a tail
    // 4 high centred at 5.5 ends at 7.5.
    auto flare = [&](const char* name, engine::Vector3 at, engine::Color colour) {
        engine::SceneObject& o = AddGroup(name, &plane.transform(), at);
        auto& f = o.AddComponent<engine::LensFlare>();
        f.color = colour;
        return &f;
    };
    auto& manager = plane.AddComponent<AeroPlaneManager>();
    manager.tailFlare = flare("TailFlare", {0, 7.5f, -12}, Hex("#FFFFFF"));
    manager.leftWingsFlare = flare("LeftWingFlare", {-14, 2.2f, 1}, Hex("#FF3030"));
    manager.rightWingsFlare = flare("RightWingFlare", {14, 2.2f, 1}, Hex("#30FF60"));
    auto& sound = plane.AddComponent<engine::AudioSource>();
    sound.loop = true;
    // AeroPlaneManager starts and stops the sound itself, and gives the source its clip only in
    // Start.
    sound.playOnAwake = false;
    sound.spatialBlend = 1;
    sound.minDistance = 30;
    sound.maxDistance = 600;
    manager.sound = &sound;
    manager.aeroPlaneClip = engine::Resources::Load<engine::AudioClip>("Sounds/Ambient/AeroPlane_Loop");
}

}  // namespace game
