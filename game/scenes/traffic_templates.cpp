// Traffic vehicle templates "Traffic/Vehicle<n>": 0..3 the chase cars, 4 the police car, 5 the
// ambulance, then trucks, vans, buses and cars. Each carries a box collider, its tag, a
// TrafficVehicleController and the child objects the traffic code looks up. Also the career
// finish line "UIElements/FinishLineQuad" and the rival position marker.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "game/scenes/game_scenes.h"
#include "game/world/prop_build.h"
#include "game/world/traffic_template_paths.h"
#include "game/world/landing_traffic_controller.h"
#include "game/world/traffic_vehicle_controller.h"

namespace game {

namespace {

using namespace prop_build;
using engine::Transform;
using engine::Vector3;

// Assembles vehicles from boxes, cylinders and glowing quads, driven by one row of kVehicles each.
// RegisterTrafficTemplates stores a builder per row; BuildVehicle and BuildLandingCar both call
// BuildVehicleShape and differ in the controller they add. SizeOf turns the shape into
// measurements, which the body, wheels, lights and chase parts all use, so they stay aligned when
// a size changes. The body is built before the lights because the lamps and flares hang under it.
// The finish line and the position marker are separate small builders registered in the same call.
enum class Shape { Sports, Sedan, Suv, Van, Truck, Bus };

struct VehicleLook {
    const char* tag;
    Shape shape;
    const char* paint;
    const char* trim;  // stripe, light bar or cargo box
    bool siren;
};

// Muted colours for ordinary traffic; the chase cars are repainted by the race.
constexpr VehicleLook kVehicles[] = {
    {"ChaseCar", Shape::Sports, "#45B3A1", "#1B1D22", false},
    {"ChaseCar", Shape::Sports, "#00D3E3", "#1B1D22", false},
    {"ChaseCar", Shape::Sports, "#71BF2B", "#1B1D22", false},
    {"ChaseCar", Shape::Sports, "#FFAE0E", "#1B1D22", false},
    {"PoliceCar", Shape::Sedan, "#F4F6F8", "#1F4FD8", true},
    {"Ambulance", Shape::Van, "#F4F6F8", "#D8262E", true},
    {"Truck", Shape::Truck, "#7A8791", "#B9A77E", false},
    {"Van", Shape::Van, "#8C8F76", "#8C8F76", false},
    {"Bus", Shape::Bus, "#B58B3A", "#3A4048", false},
    {"Car", Shape::Sedan, "#6D7A88", "#6D7A88", false},
    {"Car", Shape::Sedan, "#8A5A55", "#8A5A55", false},
    {"Car", Shape::Suv, "#4F6358", "#4F6358", false},
    {"Car", Shape::Sedan, "#B5B1A6", "#B5B1A6", false},
    {"Car", Shape::Suv, "#3E4A5C", "#3E4A5C", false},
    {"Truck", Shape::Truck, "#6E4F3A", "#9BA3A8", false},
    {"Van", Shape::Van, "#A8A39A", "#A8A39A", false},
};

struct ShapeSize {
    Vector3 size;    // width, height, length
    // Above 0.8 the cabin counts as the whole vehicle: BuildBody then makes one tall body and no
    // separate cabin box.
    float cabin;     // share of the length under the cabin
    int extraWheelSets;
};

ShapeSize SizeOf(Shape s) {
    switch (s) {
        case Shape::Sports: return {{2.0f, 1.2f, 4.6f}, 0.45f, 0};
        case Shape::Sedan: return {{1.9f, 1.45f, 4.4f}, 0.5f, 0};
        case Shape::Suv: return {{2.0f, 1.8f, 4.7f}, 0.6f, 0};
        case Shape::Van: return {{2.1f, 2.4f, 5.4f}, 0.9f, 0};
        case Shape::Truck: return {{2.6f, 3.6f, 10.0f}, 0.25f, 1};
        case Shape::Bus: return {{2.6f, 3.3f, 11.0f}, 0.95f, 1};
    }
    return {{2, 1.5f, 4.5f}, 0.5f, 0};
}

std::shared_ptr<engine::Material> Glow(const char* rgb, float alpha = 1) {
    auto m = Paint(Hex(rgb));
    m->SetColor("_EmissionColor", Hex(rgb));
    // A see-through glow swaps its base colour for white with the given alpha, so the tint comes
    // from the emission alone, and it moves to the transparent queue. With alpha 1 the painted
    // base colour stays.
    if (alpha < 1) {
        m->SetColor("_BaseColor", {1, 1, 1, alpha});
        m->renderQueue = engine::Material::TransparentQueue;
    }
    return m;
}

void BuildBody(Transform& root, const VehicleLook& look, const ShapeSize& s) {
    engine::SceneObject& body = AddGroup("Body", &root);
    const Vector3 d = s.size;
    // The share left above is the cabin's height. An ordinary sedan gets 0.55 of 1.45, about 0.8,
    // while the police car gets 0.85, about 1.23, and a low cabin. The 0.35 added below is the gap
    // under the body and not part of size.y.
    const float lower = d.y * (look.siren || s.cabin > 0.8f ? 0.85f : 0.55f);
    AddBox("CarBody", &body.transform(), {d.x, lower, d.z}, {0, 0.35f + lower / 2, 0}, Paint(Hex(look.paint)));
    if (s.cabin <= 0.8f) {
        const float cabinLength = d.z * s.cabin;
        AddBox("Cabin", &body.transform(), {d.x * 0.86f, d.y - lower, cabinLength}, {0, 0.35f + lower + (d.y - lower) / 2, -d.z * 0.05f},
               Paint(Hex("#1E2630")));
    }
    // At most one trim part is added, with trucks tested first; sports cars, SUVs and sedans or
    // vans without a siren get none. The stripe and windows are 0.02 wider than the body, so they
    // stand out 0.01 on each side instead of sharing its faces.
    if (look.shape == Shape::Truck)
        AddBox("Cargo", &body.transform(), {d.x, d.y * 0.9f, d.z * 0.7f}, {0, 0.35f + d.y * 0.45f, -d.z * 0.14f}, Paint(Hex(look.trim)));
    else if (look.siren)
        AddBox("Stripe", &body.transform(), {d.x + 0.02f, 0.25f, d.z * 0.9f}, {0, 0.35f + lower * 0.55f, 0}, Paint(Hex(look.trim)));
    else if (look.shape == Shape::Bus)
        AddBox("Windows", &body.transform(), {d.x + 0.02f, 0.9f, d.z * 0.85f}, {0, 0.35f + d.y * 0.65f, 0}, Paint(Hex(look.trim)));
}

void BuildWheels(Transform& root, const ShapeSize& s) {
    auto tyre = Paint(Hex("#111214"));
    // x is set in by half the tyre width, so the outer tyre face is level with the body side: on a
    // sedan the wheel centre is at 0.95 - 0.15 = 0.8. The height of 0.36 used below equals the
    // tyre radius, which rests the tyre on the ground.
    const float x = s.size.x / 2 - 0.15f, z = s.size.z * 0.34f;
    const std::pair<const char*, Vector3> wheels[] = {
        {"Wheel_Front_R", {x, 0.36f, z}}, {"Wheel_Front_L", {-x, 0.36f, z}},
        {"Wheel_Rear_R", {x, 0.36f, -z}}, {"Wheel_Rear_L", {-x, 0.36f, -z}},
    };
    for (auto& [name, at] : wheels) {
        engine::SceneObject& wheel = AddGroup(name, &root, at);
        engine::SceneObject& tyreMesh = AddMesh("Tyre", &wheel.transform(), engine::Mesh::Cylinder(0.36f, 0.3f, 10), tyre, {});
        // The cylinder stands upright as built, so it is laid over to make its axis run across the
        // car. The turn is on the mesh child, which leaves the wheel object itself unrotated.
        tyreMesh.transform().SetLocalEulerAngles({0, 0, 90});
    }
    for (int i = 0; i < s.extraWheelSets; ++i) {
        // The place does not depend on i, which is enough while SizeOf gives at most one extra
        // set. On a truck it is -3.4 + 1.3 = -2.1, far enough ahead of the rear wheels for tyres
        // 0.72 across.
        engine::SceneObject& set = AddGroup("Extra_WheelSet_" + std::to_string(i), &root, {0, 0.36f, -z + 1.3f});
        for (float side : {-1.0f, 1.0f}) {
            engine::SceneObject& t = AddMesh("Tyre", &set.transform(), engine::Mesh::Cylinder(0.36f, 0.3f, 10), tyre, {side * x, 0, 0});
            t.transform().SetLocalEulerAngles({0, 0, 90});
        }
    }
}

void BuildLights(Transform& root, Transform& body, const ShapeSize& s, bool siren) {
    const Vector3 d = s.size;
    const float rear = -d.z / 2 - 0.02f, front = d.z / 2 + 0.02f, y = 0.75f, x = d.x / 2 - 0.25f;
    // Two groups are named Lights: this one under Body holds the lamps and flares, the later one
    // under the root holds the reflections on the ground. Both contain a HeadLightEffects, so a
    // lookup has to start from the right parent.
    engine::SceneObject& inner = AddGroup("Lights", &body);
    engine::SceneObject& mats = AddGroup("LightMaterials", &inner.transform());
    auto brake = [] {
        auto m = Glow("#C81E24");
        m->SetColor("_BaseColor", {0.66f, 0.66f, 0.66f, 1});
        return m;
    };
    AddBox("Left_Indicator", &mats.transform(), {0.25f, 0.15f, 0.05f}, {-x - 0.05f, y + 0.2f, rear}, Glow("#FFA31A"));
    AddBox("Right_Indicator", &mats.transform(), {0.25f, 0.15f, 0.05f}, {x + 0.05f, y + 0.2f, rear}, Glow("#FFA31A"));
    AddBox("Left_Brake_Light", &mats.transform(), {0.4f, 0.18f, 0.05f}, {-x + 0.2f, y, rear}, brake());
    AddBox("Right_Brake_Light", &mats.transform(), {0.4f, 0.18f, 0.05f}, {x - 0.2f, y, rear}, brake());
    engine::SceneObject& lamps = AddGroup("HeadLightEffects", &inner.transform());
    for (float side : {-1.0f, 1.0f}) AddBox("Lamp", &lamps.transform(), {0.4f, 0.18f, 0.05f}, {side * x, y, front}, Glow("#FFFFFF"));

    engine::SceneObject& flares = AddGroup("Flares", &inner.transform());
    engine::SceneObject& brakeFlares = AddGroup("BrakeFlares", &flares.transform());
    for (float side : {-1.0f, 1.0f})
        AddMesh("Flare", &brakeFlares.transform(), engine::Mesh::Quad(0.9f, 0.5f), Glow("#FF2A2A", 0.6f), {side * x, y, rear - 0.05f});
    engine::SceneObject& frontFlares = AddGroup("FrontFlares", &flares.transform());
    for (float side : {-1.0f, 1.0f})
        AddMesh("Flare", &frontFlares.transform(), engine::Mesh::Quad(1.2f, 0.7f), Glow("#FFFFFF", 0.7f), {side * x, y, front + 0.05f});
    engine::SceneObject& indicators = AddGroup("IndicatorFlares", &flares.transform());
    AddMesh("LeftIndicator", &indicators.transform(), engine::Mesh::Quad(0.6f, 0.4f), Glow("#FFA31A", 0.8f), {-x - 0.05f, y + 0.2f, rear - 0.05f});
    AddMesh("RightIndicator", &indicators.transform(), engine::Mesh::Quad(0.6f, 0.4f), Glow("#FFA31A", 0.8f), {x + 0.05f, y + 0.2f, rear - 0.05f});
    if (siren) {
        // The bar is 0.2 high, so its underside is at size.y + 0.35, the height of the cabin's
        // top: 1.8 on the police car.
        engine::SceneObject& bar = AddGroup("SiereneFlares", &flares.transform(), {0, d.y + 0.45f, 0});
        AddBox("Sierene_Red", &bar.transform(), {0.5f, 0.2f, 0.3f}, {-0.5f, 0, 0}, Glow("#FF2030"));
        AddBox("Sierene_White", &bar.transform(), {0.3f, 0.2f, 0.3f}, {0, 0, 0}, Glow("#FFFFFF"));
        AddBox("Sierene_Blue", &bar.transform(), {0.5f, 0.2f, 0.3f}, {0.5f, 0, 0}, Glow("#2050FF"));
    }

    engine::SceneObject& outer = AddGroup("Lights", &root);
    auto amber = Glow("#FFA31A", 0.35f);
    AddMesh("Left_Indicator_Reflection", &outer.transform(), engine::Mesh::Plane(0.8f, 0.8f), amber, {-x, 0.02f, rear - 0.5f});
    AddMesh("Right_Indicator_Reflection", &outer.transform(), engine::Mesh::Plane(0.8f, 0.8f), amber, {x, 0.02f, rear - 0.5f});
    AddMesh("BrakeFloorReflection", &outer.transform(), engine::Mesh::Plane(d.x, 1.2f), Glow("#FF2A2A", 0.35f), {0, 0.02f, rear - 0.7f});
    AddMesh("HeadLightEffects", &outer.transform(), engine::Mesh::Plane(d.x + 1, 6), Glow("#FFF4D6", 0.25f), {0, 0.02f, front + 3});
}

void BuildChaseParts(Transform& root, const ShapeSize& s) {
    engine::SceneObject& plate = AddGroup("NamePlate", &root, {0, s.size.y + 1.2f, 0});
    AddMesh("Plate", &plate.transform(), engine::Mesh::Quad(1.6f, 0.4f), Paint(Hex("#1B1D22")), {});
    engine::SceneObject& glow = AddGroup("ChaseCarBottomLight", &root, {0, 0.05f, 0});
    const float hx = s.size.x / 2, hz = s.size.z / 2;
    const std::pair<const char*, Vector3> sides[] = {
        {"Right_Light", {hx, 0, 0}}, {"Left_Light", {-hx, 0, 0}}, {"Front_Light", {0, 0, hz}}, {"Back_Light", {0, 0, -hz}}};
    // Each plane is 1 by 1 and centred on an edge of the car, so half of it lies under the body
    // and half shows outside.
    for (auto& [name, at] : sides) AddMesh(name, &glow.transform(), engine::Mesh::Plane(1, 1), Glow("#FFFFFF", 0.5f), at);
}

void BuildVehicleShape(engine::SceneObject& root, const VehicleLook& look) {
    const ShapeSize s = SizeOf(look.shape);
    root.SetTag(look.tag);
    auto& box = root.AddComponent<engine::BoxCollider>();
    // The added 0.35 covers the gap under the body, so the box reaches the ground: for a sedan it
    // is 1.8 high around y = 0.9.
    box.size = {s.size.x, s.size.y + 0.35f, s.size.z};
    box.center = {0, (s.size.y + 0.35f) / 2, 0};
    root.AddComponent<engine::Rigidbody>().isKinematic = true;
    BuildBody(root.transform(), look, s);
    // BuildBody has to run first: Body is looked up by name and the result is used at once as the
    // parent of the lamps.
    Transform& body = *root.transform().Find("Body");
    AddGroup("FrontLimit", &root.transform(), {0, 0.5f, s.size.z / 2});
    BuildWheels(root.transform(), s);
    BuildLights(root.transform(), body, s, look.siren);
    auto shadow = Paint({0, 0, 0, 0.35f});
    shadow->renderQueue = engine::Material::TransparentQueue;
    AddMesh("ShadowHolder", &root.transform(), engine::Mesh::Plane(s.size.x, s.size.z + 0.6f), shadow, {0, 0.015f, 0});
    // tag is a const char*, so a plain == would compare addresses; the std::string compares the
    // letters.
    if (std::string(look.tag) == "ChaseCar") BuildChaseParts(root.transform(), s);
    if (look.siren) {
        auto& siren = root.AddComponent<engine::AudioSource>();
        siren.clip = engine::Resources::Load<engine::AudioClip>("Sounds/Traffic/SiereneLoop");
        siren.loop = true;
        siren.playOnAwake = false;
        siren.spatialBlend = 1;
        siren.minDistance = 10;
        siren.maxDistance = 150;
    }
}

void BuildVehicle(engine::SceneObject& root, const VehicleLook& look) {
    BuildVehicleShape(root, look);
    auto& controller = root.AddComponent<TrafficVehicleController>();
    controller.tailLights = true;
    controller.hasSierene = look.siren;
    // This must equal the number of Extra_WheelSet_ groups that BuildWheels made, so both take it
    // from SizeOf.
    controller.extraWheelSets = SizeOf(look.shape).extraWheelSets;
}

// The backdrop cars only turn their wheels.
void BuildLandingCar(engine::SceneObject& root, const VehicleLook& look) {
    BuildVehicleShape(root, look);
    root.AddComponent<LandingTrafficController>();
}

// Index of the first row tagged Car in kVehicles, after the chase cars, police car, ambulance,
// truck, van and bus. Inserting a row before it means raising this number, and the sum with
// kLandingCarCount must not pass the end of the table.
constexpr int kFirstOrdinaryCar = 9;

void BuildFinishLine(engine::SceneObject& root) {
    Transform& t = root.transform();
    // Fourteen tiles one unit wide, centred from -6.5 to 6.5, cover the road from -7 to 7; the
    // pots at 7.5 stand just outside it.
    for (int i = 0; i < 14; ++i)
        AddMesh("Check", &t, engine::Mesh::Plane(1, 1.5f), Paint(Hex(i % 2 ? "#111214" : "#F4F6F8")), {-6.5f + float(i), 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject& pot = AddGroup(side < 0 ? "Flower pot Box_1" : "Flower pot Box_2", &t, {side * 7.5f, 0.5f, 0});
        auto& burst = pot.AddComponent<engine::ParticleSystem>();
        burst.playOnAwake = false;
    }
}

void BuildPositionMarker(engine::SceneObject& root) {
    AddMesh("Marker", &root.transform(), engine::Mesh::Quad(0.8f, 0.8f), Paint(Hex("#FEC13B")), {});
}

}  // namespace

int TrafficTemplateCount() { return int(std::size(kVehicles)); }

void RegisterTrafficTemplates() {
    auto& resources = engine::Resources::Get();
    for (int i = 0; i < TrafficTemplateCount(); ++i) {
        // A reference into kVehicles and not a copy, because the builder captures it by reference
        // and may run after the loop. The row index is also the path number, so reordering rows
        // changes which vehicle a path gives.
        const VehicleLook& look = kVehicles[size_t(i)];
        resources.RegisterTemplate(TrafficTemplatePath(i),
                                   engine::Template{look.tag, [&look](engine::SceneObject& root) { BuildVehicle(root, look); }});
    }
    for (int i = 0; i < kLandingCarCount; ++i) {
        const VehicleLook& look = kVehicles[size_t(kFirstOrdinaryCar + i)];
        resources.RegisterTemplate(LandingCarPath(i),
                                   engine::Template{look.tag, [&look](engine::SceneObject& root) { BuildLandingCar(root, look); }});
    }
    resources.RegisterTemplate("UIElements/FinishLineQuad", engine::Template{"FinishLineQuad", BuildFinishLine});
    resources.RegisterTemplate("UIElements/PlayerPosition", engine::Template{"PlayerPosition", BuildPositionMarker});
}

}  // namespace game
