// Placeholder rim models "CarWheels/WheelType0" to "CarWheels/WheelType14": a black tyre with
// a rim in the rim's colour and spokes that show the wheel turning, on a brake disc and
// calliper that stay still.
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_combine.h"
#include "game/core/rim_colors.h"
#include "game/core/types.h"
#include "game/driving/wheel_plate_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/driving/shape_build.h"

namespace game {

namespace {

using engine::Color;
using shape_build::Boxes;
using shape_build::Child;
using shape_build::MeshChild;
using shape_build::Paint;

struct RimShape {
    float radius, width;
    int spokes;
};

// 0 to 11 the rims for sale; 12 to 14 those of the special cars (the off-roader's is big).
constexpr RimShape kRims[kWheelCount] = {
    {0.42f, 0.26f, 5}, {0.42f, 0.26f, 6}, {0.42f, 0.26f, 5}, {0.42f, 0.26f, 4}, {0.42f, 0.26f, 6},
    {0.42f, 0.26f, 5}, {0.42f, 0.26f, 3}, {0.42f, 0.26f, 5}, {0.42f, 0.26f, 8}, {0.42f, 0.26f, 4},
    {0.42f, 0.26f, 6}, {0.42f, 0.26f, 5}, {0.42f, 0.28f, 6}, {0.60f, 0.42f, 6}, {0.45f, 0.3f, 4},
};

const Color kTyre{0.06f, 0.06f, 0.06f, 1};

// Every spoke keeps its object, but the first draws them all: they turn together, so one
// mesh in the first spoke's space draws the wheel's spokes in one call.
void BuildSpokes(engine::Transform& spin, const RimShape& look, Color color) {
    const engine::Vector3 at{-look.width / 2 - 0.02f, 0, 0};
    auto angles = [&](int i) { return engine::Vector3{360.0f * float(i) / float(look.spokes), 0, 0}; };
    const auto bar = Boxes({{{0, look.radius * 0.3f, 0}, {0.03f, look.radius * 0.6f, 0.07f}}});
    std::vector<engine::CombineInstance> spokes;
    for (int i = 0; i < look.spokes; ++i)
        spokes.push_back({bar, engine::Matrix4x4::TRS({}, engine::Quaternion::Euler(angles(i)), {1, 1, 1})});
    auto all = std::make_shared<engine::Mesh>();
    engine::CombineMeshes(*all, spokes);
    MeshChild("Spoke0", spin, at, all, Paint({color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1}));
    for (int i = 1; i < look.spokes; ++i)
        Child("Spoke" + std::to_string(i), spin, at).transform().SetLocalEulerAngles(angles(i));
}

void BuildRim(engine::SceneObject& root, int rim) {
    const RimShape& look = kRims[rim];
    const Color color = kRimColors[rim];
    // The turning part turns about its local x, the axle; the rim faces the wheel's -x side,
    // which the car's right wheels turn outwards.
    engine::SceneObject& spin = Child("WheelType" + std::to_string(rim), root.transform());
    engine::SceneObject& tyre = MeshChild("Tyre", spin.transform(), {},
                                          engine::Mesh::Cylinder(look.radius, look.width, 16), Paint(kTyre));
    tyre.transform().SetLocalEulerAngles({0, 0, 90});
    engine::SceneObject& face = MeshChild("Rim", spin.transform(), {-look.width / 2 - 0.005f, 0, 0},
                                          engine::Mesh::Cylinder(look.radius * 0.66f, 0.02f, 16), Paint(color));
    face.transform().SetLocalEulerAngles({0, 0, 90});
    BuildSpokes(spin.transform(), look, color);
    auto& plate = root.AddComponent<WheelPlateController>();
    engine::SceneObject& disc = MeshChild("BrakePlateCircle", root.transform(), {look.width * 0.1f, 0, 0},
                                          engine::Mesh::Cylinder(look.radius * 0.55f, 0.03f, 14),
                                          Paint({0.45f, 0.45f, 0.47f, 1}));
    disc.transform().SetLocalEulerAngles({0, 0, 90});
    plate.brakePlateCircle = &disc;
    plate.brakeShoe = &MeshChild("BrakeShoe", root.transform(), {-look.width * 0.1f, look.radius * 0.42f, 0.1f},
                                 engine::Mesh::Box({0.08f, 0.14f, 0.2f}), Paint({0.8f, 0.1f, 0.1f, 1}));
}

}  // namespace

float RimRadius(int rim) { return kRims[rim].radius; }

void RegisterRimTemplates() {
    for (int rim = 0; rim < kWheelCount; ++rim)
        engine::Resources::Get().RegisterTemplate(
            "CarWheels/WheelType" + std::to_string(rim),
            engine::Template{"WheelType" + std::to_string(rim), [rim](engine::SceneObject& root) { BuildRim(root, rim); }});
}

}  // namespace game
