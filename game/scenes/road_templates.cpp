// Road sets of the five locations, "Locations/<Location>_Highway/Set<n>": 62 units of four-lane
// road from local z 0 to 62 with lane lines, fences at x = -7 and 7, ground and the location's
// roadside, tunnels where the order tables put them and street lights on lit locations.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_combine.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/types.h"
#include "game/scenes/game_scenes.h"
#include "game/world/prop_build.h"
#include "engine/render/particle_system.h"
#include "game/world/air_balloon_ground_script.h"
#include "game/world/fire_crackers_controller.h"
#include "game/world/mesh_combiner.h"
#include "game/world/rotate_object.h"
#include "game/world/rotate_object_y.h"
#include "game/world/train_manager.h"
#include "game/world/wind_mill_set_controller.h"
#include "game/world/road_set_light_controller.h"
#include "game/world/road_manager.h"

namespace game {

namespace {

using namespace prop_build;
using engine::Color;
using engine::Transform;
using engine::Vector3;

// Builds one road set under a template's root: road, fences and ground first, then either a tunnel
// or the roadside, street lights and props. RegisterRoadTemplates pairs a row of kLooks with a set
// number, and BuildRoadSet turns that pair into objects. Parts of one colour hang under a
// CombinedGroup, which holds their material and merges them. One Scatter passes by reference into
// the roadside builder, so the order of its draws decides the layout; a tunnel set returns before
// using it.
constexpr float kLength = RoadManager::roadObjectLength;
constexpr float kMid = kLength / 2;

enum class Roadside { Fields, Blocks, Mountains, Snowfield };

// The set lists are initializer_lists, which do not own their numbers: the arrays behind them live
// as long as the kLooks table. A copied row would still point at those arrays.
struct LocationLook {
    const char* folder;
    int setCount;
    const char* ground;
    const char* accent;   // trees, blocks, rocks
    const char* detail;   // canopies, windows, snow caps
    Roadside roadside;
    // BuildRoadSet compares both with a set number that starts at 0, so -1 never matches. The
    // entry set gets the portal, the body set the plain tube, and neither gets roadside, street
    // lights or props.
    int tunnelEntry, tunnelBody;  // set numbers; -1 for none
    bool streetLights;
    const char* lampColour;
    std::initializer_list<int> windmillSets, fireworkSets, trainSets, signSets;
    bool balloons;  // on set 20
};

const LocationLook kLooks[kLocationCount] = {
    {"Locations/Green_Highway", 20, "#4C8C3A", "#6B4A2B", "#2F6B2A", Roadside::Fields, -1, -1, false, "#FFE9B0",
     {8, 9, 10, 11}, {18}, {13}, {}, false},
    {"Locations/City_Highway", 24, "#5A5F66", "#3D4350", "#FFD37A", Roadside::Blocks, 12, 13, true, "#FFF2D0",
     {}, {23}, {}, {6, 16}, true},
    {"Locations/MountainDay_Highway", 21, "#8A7F72", "#6E655B", "#F4F6F8", Roadside::Mountains, 4, 5, false, "#FFE9B0",
     {14}, {}, {11}, {}, true},
    {"Locations/MountainNight_Highway", 21, "#4A453F", "#3A352F", "#C9D2DE", Roadside::Mountains, 5, 6, true, "#FFC46B",
     {}, {13}, {9}, {}, true},
    {"Locations/Snow_Highway", 18, "#EDF3F8", "#24452E", "#FFFFFF", Roadside::Snowfield, 4, 5, false, "#FFE9B0",
     {}, {17}, {9}, {}, false},
};

bool Has(std::initializer_list<int> sets, int n) { return std::find(sets.begin(), sets.end(), n) != sets.end(); }

// Decoration of one colour, merged into one mesh when the set starts.
Transform& CombinedGroup(const std::string& name, Transform& set, Color colour) {
    engine::SceneObject& group = AddGroup(name, &set);
    group.AddComponent<engine::MeshFilter>();
    // Parts put under the group can pass nullptr as their material, because the merged mesh is
    // drawn by this renderer in the group's one colour.
    group.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Paint(colour));
    group.AddComponent<MeshCombiner>();
    return group.transform();
}

std::shared_ptr<engine::Material> MaterialOf(Transform& group) {
    return group.gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial();
}

void AddPaint(Transform& lines, float x, float width, bool dashed) {
    if (!dashed) {
        AddBox("Line", &lines, {width, 0.02f, kLength}, {x, 0.01f, kMid}, nullptr);
        return;
    }
    // z is the near end of a dash and z + 2 its centre. Six dashes start at 2, 12, 22, 32, 42 and
    // 52; the last covers 52 to 56, so none crosses the end of the set.
    for (float z = 2; z < kLength; z += 10) AddBox("Dash", &lines, {width, 0.02f, 4}, {x, 0.01f, z + 2}, nullptr);
}

void BuildRoadway(Transform& set) {
    // 14 units wide around x = 0, so its edges fall on the fences at -7 and 7, and the dashed
    // lines at -3.5, 0 and 3.5 cut it into lanes of 3.5.
    AddMesh("Road", &set, engine::Mesh::Plane(14, kLength), Paint(Hex("#2E3138")), {0, 0, kMid});
    Transform& lines = CombinedGroup("Lanes", set, Color::White());
    for (float x : {-3.5f, 0.0f, 3.5f}) AddPaint(lines, x, 0.15f, true);
    for (float x : {-6.7f, 6.7f}) AddPaint(lines, x, 0.2f, false);
    Transform& fences = CombinedGroup("Fences", set, Hex("#9AA1A8"));
    auto metal = MaterialOf(fences);
    for (float x : {-7.0f, 7.0f}) {
        engine::SceneObject& fence = AddGroup(x < 0 ? "Fence_Left" : "Fence_Right", &fences, {x, 0, 0});
        AddBox("Rail", &fence.transform(), {0.15f, 0.35f, kLength}, {0, 0.75f, kMid}, metal);
        for (float z = 3; z < kLength; z += 6) AddBox("Post", &fence.transform(), {0.12f, 0.9f, 0.12f}, {0, 0.45f, z}, metal);
    }
}

void BuildGround(Transform& set, const LocationLook& look) {
    Transform& ground = CombinedGroup("Ground", set, Hex(look.ground));
    // A plane 240 wide centred 127 out runs from 7 to 247, so it starts where the road ends. Lying
    // at -0.02, it leaves room for sand and fields at -0.01 to show above it.
    for (float side : {-1.0f, 1.0f})
        AddMesh(side < 0 ? "Ground_Left" : "Ground_Right", &ground, engine::Mesh::Plane(240, kLength), nullptr,
                {side * 127, -0.02f, kMid});
}

void BuildFields(Transform& set, const LocationLook& look, int setNumber, Scatter& s) {
    Transform& trunks = CombinedGroup("Trunks", set, Hex(look.accent));
    Transform& crowns = CombinedGroup("Crowns", set, Hex(look.detail));
    const bool beach = setNumber >= 3 && setNumber <= 5;
    if (beach) {
        AddMesh("Sand", &set, engine::Mesh::Plane(40, kLength), Paint(Hex("#E8D6A0")), {30, -0.01f, kMid});
        AddMesh("Sea", &set, engine::Mesh::Plane(200, kLength), Paint(Hex("#2F7FB8")), {150, 0, kMid});
    } else {
        AddMesh("Field", &set, engine::Mesh::Plane(30, kLength * 0.8f), Paint(Hex(s.Pick(2) ? "#C9B24A" : "#7FB04A")),
                {s.Range(30, 50), -0.01f, kMid});
    }
    for (int i = 0; i < 8; ++i) {
        // Odd trees go left and even ones right, but on the beach all eight go left so that none
        // stands in the sand or sea.
        const float side = (i % 2 || beach) ? -1.0f : 1.0f;
        // Values in braces are evaluated left to right, so x is drawn before z. Changing the order
        // of draws would move the trees, since they share one sequence.
        const Vector3 at{side * s.Range(11, 45), 0, s.Range(2, kLength - 2)};
        const float h = s.Range(2.5f, 4.5f);
        AddMesh("Trunk", &trunks, engine::Mesh::Cylinder(0.25f, h, 6), nullptr, at + Vector3(0, h / 2, 0));
        AddBox("Crown", &crowns, {2.6f, 2.6f, 2.6f}, at + Vector3(0, h + 1, 0), nullptr);
    }
}

void BuildBlocks(Transform& set, const LocationLook& look, Scatter& s) {
    Transform& blocks = CombinedGroup("Blocks", set, Hex(look.accent));
    Transform& windows = CombinedGroup("Windows", set, Hex(look.detail));
    for (float side : {-1.0f, 1.0f}) {
        // Four blocks a side start at z = 4, 19, 34 and 49. Their depth is at most 12, less than
        // the step of 15, so neighbours stay apart and the last ends by 61, inside the set.
        for (float z = 4; z < kLength - 4; z += 15) {
            const float w = s.Range(8, 12), h = s.Range(12, 42), d = s.Range(8, 12);
            // Adding half the width keeps the near wall 12 to 18 from the centre line, however
            // wide the block is. With w = 10 and a draw of 3, the centre is at 20 and the near
            // wall at 15.
            const float x = side * (12 + w / 2 + s.Range(0, 6));
            AddBox("Block", &blocks, {w, h, d}, {x, h / 2, z + d / 2}, nullptr);
            // Lit windows on the face towards the road.
            const float face = x - side * (w / 2 + 0.05f);
            for (float y = 3; y < h - 2; y += 4)
                AddBox("Window", &windows, {0.1f, 1.2f, d * 0.8f}, {face, y, z + d / 2}, nullptr);
        }
    }
}

// Trunk and tiers all scale with h. For h = 5 the trunk is 2 high and the tiers are centred at 2,
// 3 and 4 above the ground, with widths of 2.75, 2.1 and 1.45; being 1.1 thick, they overlap by
// 0.1 and leave no gap. Null caps give a tree without snow.
void AddPine(Transform& trunks, Transform& crowns, Transform* caps, Vector3 at, float h) {
    AddMesh("Trunk", &trunks, engine::Mesh::Cylinder(0.2f, h * 0.4f, 6), nullptr, at + Vector3(0, h * 0.2f, 0));
    for (int tier = 0; tier < 3; ++tier) {
        const float size = h * (0.55f - 0.13f * float(tier));
        const Vector3 p = at + Vector3(0, h * (0.4f + 0.2f * float(tier)), 0);
        AddBox("Tier", &crowns, {size, h * 0.22f, size}, p, nullptr);
        if (caps) AddBox("Snow", caps, {size * 0.8f, 0.12f, size * 0.8f}, p + Vector3(0, h * 0.11f + 0.06f, 0), nullptr);
    }
}

void BuildMountains(Transform& set, const LocationLook& look, Scatter& s) {
    Transform& rocks = CombinedGroup("Rocks", set, Hex(look.accent));
    Transform& caps = CombinedGroup("SnowCaps", set, Hex(look.detail));
    Transform& trunks = CombinedGroup("Trunks", set, Hex("#4A3424"));
    Transform& crowns = CombinedGroup("Pines", set, Hex("#2E4F32"));
    for (float side : {-1.0f, 1.0f}) {
        const float h = s.Range(25, 60), w = s.Range(30, 50);
        // Adding half the width keeps the near side of a peak 40 from the centre line, behind the
        // pines at 10 to 30. The height h / 2 rests its foot at y = 0.
        const Vector3 at{side * (40 + w / 2), h / 2, s.Range(10, kLength - 10)};
        AddBox("Peak", &rocks, {w, h, s.Range(30, 50)}, at, nullptr);
        // Centred on the peak's top, so the lower half of the cap sinks into the rock: for h = 40
        // it is 6 high and runs from 37 to 43.
        AddBox("Cap", &caps, {w * 0.6f, h * 0.15f, 20}, at + Vector3(0, h * 0.5f, 0), nullptr);
        for (int i = 0; i < 4; ++i)
            AddPine(trunks, crowns, nullptr, {side * s.Range(10, 30), 0, s.Range(2, kLength - 2)}, s.Range(4, 7));
    }
}

void BuildSnowfield(Transform& set, Scatter& s) {
    Transform& trunks = CombinedGroup("Trunks", set, Hex("#4A3424"));
    Transform& crowns = CombinedGroup("Pines", set, Hex("#24452E"));
    Transform& caps = CombinedGroup("SnowLoad", set, Hex("#FFFFFF"));
    Transform& drifts = CombinedGroup("Drifts", set, Hex("#BFD6EA"));
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 ? -1.0f : 1.0f;
        AddPine(trunks, crowns, &caps, {side * s.Range(10, 40), 0, s.Range(2, kLength - 2)}, s.Range(4, 8));
    }
    for (float side : {-1.0f, 1.0f}) AddBox("Drift", &drifts, {2, 0.5f, kLength}, {side * 8.5f, 0.25f, kMid}, nullptr);
}

void BuildTunnel(Transform& set, const LocationLook& look, bool entry) {
    Transform& shell = CombinedGroup("Tunnel", set, Hex("#55504A"));
    for (float side : {-1.0f, 1.0f}) AddBox("Wall", &shell, {1, 7.5f, kLength}, {side * 8.5f, 3.75f, kMid}, nullptr);
    AddBox("Roof", &shell, {18, 1, kLength}, {0, 8, kMid}, nullptr);
    if (entry) {
        // The portal face fills z = 0 to 2 at the near end. This piece starts at y = 8.5, the
        // roof's top, and the side pieces at 9, the outer wall faces, so the opening stays free.
        AddBox("PortalTop", &shell, {40, 12, 2}, {0, 14.5f, 1}, nullptr);
        for (float side : {-1.0f, 1.0f}) AddBox("PortalSide", &shell, {12, 20, 2}, {side * 15, 10, 1}, nullptr);
    }
    // Warm lamps along the walls.
    Transform& lamps = CombinedGroup("Lamps", set, Hex("#FFB45A"));
    for (float z = 6; z < kLength; z += 14)
        for (float side : {-1.0f, 1.0f}) AddBox("Lamp", &lamps, {0.2f, 0.3f, 1.5f}, {side * 7.95f, 6.5f, z}, nullptr);
    // One light serves the whole set: from the middle, a range of 40 reaches past both ends, which
    // are 31 away.
    engine::SceneObject& glow = AddGroup("TunnelLight", &set, {0, 6, kMid});
    auto& light = glow.AddComponent<engine::Light>();
    light.color = Hex("#FFB45A");
    light.range = 40;
    light.intensity = 1.2f;
}

void BuildStreetLights(Transform& set, const LocationLook& look) {
    Transform& poles = CombinedGroup("Poles", set, Hex("#70757C"));
    Transform& lamps = CombinedGroup("StreetLamps", set, Hex(look.lampColour));
    engine::SceneObject& lit = AddGroup("StreetLight2", &set);
    // The two rows are 31 apart, half of kLength, so a set placed directly after another keeps the
    // spacing: 41 is followed by 62 + 10 = 72.
    for (float z : {10.0f, 41.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * 7.6f;
            AddBox("Pole", &poles, {0.2f, 7, 0.2f}, {x, 3.5f, z}, nullptr);
            AddBox("Arm", &poles, {1.6f, 0.15f, 0.2f}, {x - side * 0.8f, 7, z}, nullptr);
            AddBox("Lamp", &lamps, {0.6f, 0.2f, 0.4f}, {x - side * 1.4f, 6.9f, z}, nullptr);
        }
        // One light per pair of poles, over the middle of the road. Both lights hang under lit,
        // apart from the poles and lamp boxes, so the controller's pointer covers the lights and
        // no geometry.
        engine::SceneObject& bulb = AddGroup("Light", &lit.transform(), {0, 6.5f, z});
        auto& light = bulb.AddComponent<engine::Light>();
        light.color = Hex(look.lampColour);
        light.range = 22;
    }
    auto& controller = set.gameObject().AddComponent<RoadSetLightController>();
    controller.streetLight2 = &lit;
}

// The blades turn together, so the first draws all three in its own space; each keeps its object.
void BuildBlades(Transform& fan, const std::shared_ptr<engine::Material>& paint) {
    constexpr int kBlades = 3;
    const Vector3 tip{0, 0, 5};
    auto turn = [](int blade) { return engine::Quaternion::Euler(0, 120.0f * float(blade), 0); };
    const auto blade = engine::Mesh::Box({0.8f, 0.2f, 10});
    std::vector<engine::CombineInstance> blades;
    // The merged mesh will sit at tip, so tip is taken off each placement again. Blade 0 ends up
    // with no offset; for blade 1 the turned centre has z = 5 * cos 120 = -2.5, and less 5 that
    // gives -7.5.
    for (int i = 0; i < kBlades; ++i)
        blades.push_back({blade, engine::Matrix4x4::TRS(turn(i) * tip - tip, turn(i), {1, 1, 1})});
    auto all = std::make_shared<engine::Mesh>();
    engine::CombineMeshes(*all, blades);
    AddMesh("Blade", &fan, all, paint, tip);
    // Blades 1 and 2 are objects without a mesh, at the place and angle where the first one's mesh
    // draws them, so this angle must match the one in turn.
    for (int i = 1; i < kBlades; ++i) {
        Transform& b = AddGroup("Blade", &fan).transform();
        b.SetLocalEulerAngles({0, 120.0f * float(i), 0});
        b.SetLocalPosition(turn(i) * tip);
    }
}

void BuildWindmills(Transform& set) {
    set.gameObject().AddComponent<WindMillSetController>();
    auto mast = Paint(Hex("#E9ECEF"));
    for (float z : {12.0f, 44.0f}) {
        engine::SceneObject& mill = AddGroup("Windmill", &set, {-38, 0, z});
        AddMesh("Mast", &mill.transform(), engine::Mesh::Cylinder(0.6f, 24, 8), mast, {0, 12, 0});
        // The fan's own vertical axis points at the road, so its turn spins the blades upright.
        engine::SceneObject& fan = AddGroup("Fan", &mill.transform(), {1, 24, 0});
        fan.transform().SetLocalEulerAngles({0, 0, 90});
        fan.AddComponent<RotateObject>();
        BuildBlades(fan.transform(), mast);
    }
}

void BuildFireworks(Transform& set) {
    engine::SceneObject& holder = AddGroup("FireCrackers", &set, {30, 0, kMid});
    auto& burst = AddGroup("Burst", &holder.transform(), {0, 25, 0}).AddComponent<engine::ParticleSystem>();
    auto& controller = set.gameObject().AddComponent<FireCrackersController>();
    controller.particleHolder = &holder;
    controller.fireCrackerParticle = &burst;
}

void BuildTrainBridge(Transform& set) {
    auto concrete = Paint(Hex("#8D9096"));
    // The deck spans y = 11 to 12, so the piers, 11 high, meet its underside and the train's
    // origin at 12 is on its top.
    AddBox("Bridge", &set, {700, 1, 6}, {0, 11.5f, kMid}, concrete);
    for (float x : {-10.0f, 10.0f}) AddBox("Pier", &set, {2, 11, 4}, {x, 5.5f, kMid}, concrete);
    engine::SceneObject& train = AddGroup("Train", &set, {0, 12, kMid});
    for (int car = 0; car < 4; ++car)
        AddBox("Wagon", &train.transform(), {14, 3.2f, 3}, {-15.0f * float(car), 1.6f, 0}, Paint(Hex(car == 0 ? "#C0392B" : "#2C3E50")));
    train.AddComponent<TrainManager>();
}

void BuildSign(Transform& set) {
    // Blocks are at most 42 high, so a board 3 high centred at 44 clears the tallest roof by 0.5.
    engine::SceneObject& sign = AddGroup("RoofSign", &set, {-26, 44, 20});
    AddBox("Board", &sign.transform(), {8, 3, 0.4f}, {}, Paint(Hex("#FEC13B")));
    sign.AddComponent<RotateObjectY>();
}

void BuildBalloons(Transform& set) {
    auto& script = set.gameObject().AddComponent<AirBalloonGroundScript>();
    const char* names[2] = {"AirBalloon01", "AirBalloon02"};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& balloon = AddGroup(names[i], &set, {i == 0 ? -30.0f : 34.0f, 0, 20.0f + 20.0f * float(i)});
        auto basket = Paint(Hex("#6B4A2B")), band = Paint(Hex("#111214"));
        AddBox("Basket", &balloon.transform(), {2, 1.5f, 2}, {0, 0.75f, 0}, basket);
        AddBox("Band", &balloon.transform(), {6.2f, 0.6f, 6.2f}, {0, 8, 0}, band);
        AddBox("Sphere", &balloon.transform(), {6, 7, 6}, {0, 8, 0}, Paint(Hex("#FF4D5E")));
        engine::SceneObject& glow = AddGroup("Glow", &balloon.transform(), {0, 4, 0});
        auto& light = glow.AddComponent<engine::Light>();
        light.color = Hex("#FFB45A");
        light.range = 15;
        light.intensity = 2;
        // Index i means the same balloon in the transform, material and light arrays, so they must
        // be filled together.
        script.airBalloonsInGround_Transform[size_t(i)] = &balloon.transform();
        script.airBalloonsInGround_Material[size_t(i)] = basket;
        script.airBalloonsInGroundMiddle_Material[size_t(i)] = band;
        script.airBalloonsInGround_Light[size_t(i)] = &light;
        (i == 0 ? script.airBallons01InGround_GO : script.airBallons02InGround_GO) = &balloon;
    }
}

// The tests are independent, so a set may get several props. None of them takes the Scatter, so
// moving a prop to another set leaves the trees and blocks where they are.
void BuildProps(Transform& set, const LocationLook& look, int setNumber) {
    if (Has(look.windmillSets, setNumber)) BuildWindmills(set);
    if (Has(look.fireworkSets, setNumber)) BuildFireworks(set);
    if (Has(look.trainSets, setNumber)) BuildTrainBridge(set);
    if (Has(look.signSets, setNumber)) BuildSign(set);
    if (look.balloons && setNumber == 20) BuildBalloons(set);
}

void BuildRoadSet(engine::SceneObject& root, const LocationLook& look, int setNumber) {
    Transform& set = root.transform();
    // The seed depends on the set number and the location's set count: Set6 of the city gives 6 *
    // 31 + 24 = 210. Changing setCount therefore reseeds all sets of that location.
    Scatter scatter(unsigned(setNumber * 31 + look.setCount));
    BuildRoadway(set);
    BuildGround(set, look);
    const bool tunnel = setNumber == look.tunnelEntry || setNumber == look.tunnelBody;
    if (tunnel) {
        BuildTunnel(set, look, setNumber == look.tunnelEntry);
        return;
    }
    switch (look.roadside) {
        case Roadside::Fields: BuildFields(set, look, setNumber, scatter); break;
        case Roadside::Blocks: BuildBlocks(set, look, scatter); break;
        case Roadside::Mountains: BuildMountains(set, look, scatter); break;
        case Roadside::Snowfield: BuildSnowfield(set, scatter); break;
    }
    if (look.streetLights) BuildStreetLights(set, look);
    BuildProps(set, look, setNumber);
}

}  // namespace

void RegisterRoadTemplates() {
    // look has to be a reference to the table's element: the builders capture it by reference and
    // may run long after this loop. n changes with the loop, so they capture it by value.
    for (const LocationLook& look : kLooks) {
        for (int n = 0; n < look.setCount; ++n) {
            const std::string name = "Set" + std::to_string(n);
            engine::Resources::Get().RegisterTemplate(
                std::string(look.folder) + "/" + name,
                engine::Template{name, [&look, n](engine::SceneObject& root) { BuildRoadSet(root, look, n); }});
        }
    }
}

}  // namespace game
