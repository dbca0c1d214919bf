// Placeholder car models "Cars/Car0" to "Cars/Car14": every part the car's components look up
// by path, in low-poly boxes: a painted body with its roof, tinted cabin glass, matte bumpers,
// head and tail lamps, a number plate, four wheel points, sparks, underglow and a shadow.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"
#include "game/driving/car_settings.h"
#include "game/driving/collision_manager.h"
#include "game/driving/metal_x_audio_controller.h"
#include "game/driving/wheel_effects.h"
#include "game/online/emoji_multiplayer.h"
#include "game/world/opponent_name_look_at_camera.h"
#include "game/scenes/game_scenes.h"
#include "game/driving/shape_build.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector3;
using shape_build::Box;
using shape_build::Boxes;
using shape_build::Child;
using shape_build::MeshChild;
using shape_build::Paint;

// Proportions of each car, metres: sports cars low and wide, the off-roader tall, the
// electric pickup long.
struct CarShape {
    // Length runs along z, width along x and heights along y. Clearance is the gap from the road
    // to the underside, and cabinZ shifts the cabin from the body's middle, negative towards the
    // rear. The roof's height over the road is clearance + bodyHeight + cabinHeight, for car 0
    // 0.18 + 0.60 + 0.55 = 1.33.
    float length, width, bodyHeight;
    float cabinLength, cabinHeight, cabinZ;
    float clearance, wheelbase;
};

// Indexed by car number, so the order of the rows matters. A row too many does not compile, but a
// missing one at the end is filled with zeros and would give a car without any size.
constexpr CarShape kShapes[kCarCount] = {
    {3.9f, 1.75f, 0.60f, 2.0f, 0.55f, -0.30f, 0.18f, 2.45f},  // 0 hatchback
    {4.6f, 1.95f, 0.75f, 2.6f, 0.65f, -0.30f, 0.25f, 2.80f},  // 1 SUV
    {4.2f, 1.80f, 0.60f, 2.0f, 0.50f, -0.20f, 0.16f, 2.60f},
    {4.7f, 1.85f, 0.62f, 2.3f, 0.52f, -0.20f, 0.16f, 2.80f},  // 3 saloon
    {4.3f, 1.85f, 0.55f, 1.9f, 0.48f, -0.20f, 0.14f, 2.60f},
    {4.5f, 1.90f, 0.55f, 2.0f, 0.46f, -0.30f, 0.14f, 2.70f},
    {4.5f, 1.95f, 0.50f, 1.8f, 0.42f, -0.30f, 0.12f, 2.70f},  // 6 onwards: sports cars
    {4.5f, 1.95f, 0.48f, 1.7f, 0.42f, -0.20f, 0.12f, 2.70f},
    {4.6f, 2.00f, 0.48f, 1.7f, 0.40f, -0.30f, 0.11f, 2.75f},
    {4.6f, 2.00f, 0.45f, 1.6f, 0.40f, -0.20f, 0.10f, 2.75f},
    {4.6f, 2.00f, 0.45f, 1.6f, 0.38f, -0.30f, 0.10f, 2.75f},
    {4.7f, 2.05f, 0.45f, 1.5f, 0.38f, -0.30f, 0.10f, 2.80f},
    {4.9f, 2.05f, 0.42f, 1.5f, 0.36f, -0.10f, 0.10f, 2.90f},  // 12 hypercar
    {4.9f, 2.20f, 0.90f, 2.4f, 0.70f, -0.40f, 0.60f, 3.00f},  // 13 off-roader
    {5.4f, 2.10f, 0.75f, 2.2f, 0.60f, 0.20f, 0.30f, 3.40f},   // 14 electric pickup
};

// Car 9's body is stretched by its template; its collider is sized against that stretch.
constexpr Vector3 kDevilBodyScale{2, 1, 5.4f};
// The one car number whose Body gets the stretch above; the others keep a scale of one.
constexpr int kDevilCar = 9;
// The car turns about a point behind its middle, near the rear axle, which also puts the
// bonnet under the first-person camera.
constexpr float kCentreAhead = 0.6f;

// This colour and kMatte also tint the see-through bodies in RegisterLookMaterials, so a change
// here shows on both the solid and the ghost cars.
const Color kGlass{0.07f, 0.10f, 0.14f, 1};
const Color kMatte{0.09f, 0.09f, 0.10f, 1};
const Color kHeadLamp{1, 0.97f, 0.88f, 1};
const Color kTailLamp{0.85f, 0.05f, 0.05f, 1};
const Color kSpark{1, 0.75f, 0.3f, 1};

// Emission starts switched off, so an emitter stays empty until something enables it. At 60 a
// second and a life of 0.25 s about 15 sparks are alive at once. World space leaves them where
// they were shed while the car drives on.
engine::ParticleSystem& AddSparks(engine::SceneObject& o) {
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.startLifetime = engine::MinMax{0.25f};
    p.startSpeed = engine::MinMax{4};
    p.startSize = engine::MinMax{0.06f};
    p.startColor = kSpark;
    p.emission.rateOverTime = 60;
    p.emission.enabled = false;
    p.simulationSpace = engine::ParticleSystem::Space::World;
    p.material = Paint(kSpark, "Unlit");
    return p;
}

engine::AudioSource& AddSource(engine::SceneObject& o, const std::string& clip, bool loop) {
    auto& s = o.AddComponent<engine::AudioSource>();
    s.clip = engine::Resources::Load<engine::AudioClip>(clip);
    s.loop = loop;
    // One means fully positional sound, so volume and panning follow the car's place relative to
    // the listener.
    s.spatialBlend = 1;
    return s;
}

// Children of a stretched body undo its stretch, so every car is built in metres.
void Unstretch(engine::SceneObject& child, Vector3 bodyScale) {
    // The parent's scale multiplies a child's position as well as its size, so both are divided.
    // On car 9 the plate at z = -2.32 is stored as -2.32 / 5.4 = -0.43 and comes out at -2.32
    // again. The child's scale is replaced, not multiplied, so this suits children that are
    // unscaled and not rotated.
    Vector3 p = child.transform().localPosition();
    child.transform().SetLocalPosition({p.x / bodyScale.x, p.y / bodyScale.y, p.z / bodyScale.z});
    child.transform().SetLocalScale({1 / bodyScale.x, 1 / bodyScale.y, 1 / bodyScale.z});
}

void BuildLights(engine::Transform& body, const CarShape& s, float bottom) {
    engine::SceneObject& lights = Child("Light", body);
    // Heights here are measured from the car's root, not from the road. For car 0 with a root
    // height of 0.34, bottom is 0.18 - 0.34 = -0.16 and the lamps sit at -0.16 + 0.39 = 0.23,
    // which is 0.57 above the road.
    const float lampY = bottom + s.bodyHeight * 0.65f, front = s.length / 2, back = -s.length / 2;
    engine::SceneObject& head = Child("FrontLight", lights.transform(), {0, lampY, front});
    auto& lamp = head.AddComponent<engine::Light>();
    lamp.type = engine::Light::Type::Spot;
    lamp.range = 45;
    lamp.spotAngle = 70;
    lamp.intensity = 2;
    lamp.color = kHeadLamp;
    // A faint slab standing in for the beam on the road ahead. It is 7 m long and centred 3.5 m in
    // front of the nose, so its near end starts exactly at the lamps.
    MeshChild("HeadLampTorch", lights.transform(), {0, lampY - 0.1f, front + 3.5f},
              engine::Mesh::Box({s.width * 0.8f, 0.04f, 7}), Paint({1, 0.95f, 0.75f, 0.12f}, "Unlit"));
    engine::SceneObject& lens = Child("Lens", lights.transform());
    const float lampX = s.width * 0.34f;
    // Both lamps are one mesh, so they are shown and hidden together. Their front faces stand 3 cm
    // out of the body; flush with it, the two surfaces would flicker.
    MeshChild("HeadLamps", lens.transform(), {0, lampY, front + 0.01f},
              Boxes({{{-lampX, 0, 0}, {0.38f, 0.12f, 0.04f}}, {{lampX, 0, 0}, {0.38f, 0.12f, 0.04f}}}),
              Paint(kHeadLamp, "Unlit"));
    MeshChild("TailLamps", lens.transform(), {0, lampY, back - 0.005f},
              Boxes({{{-lampX, 0, 0}, {0.44f, 0.11f, 0.03f}}, {{lampX, 0, 0}, {0.44f, 0.11f, 0.03f}}}),
              Paint({0.5f, 0.04f, 0.04f, 1}));
    engine::SceneObject& brake = Child("Brake", lens.transform());
    // The lit lamps reach 4.5 cm behind the body and the dim tail lamps only 2 cm, so switching
    // Brake on covers the dim ones, and switching it off uncovers them again.
    engine::SceneObject& texture =
        MeshChild("BrakeTexture", brake.transform(), {0, lampY, back - 0.025f},
                  Boxes({{{-lampX, 0, 0}, {0.42f, 0.1f, 0.04f}}, {{lampX, 0, 0}, {0.42f, 0.1f, 0.04f}}}),
                  Paint(kTailLamp, "Unlit"));
    // Held 0.4 m behind the lamps so the light falls on the car's rear and the road instead of
    // starting inside the body. As a child of the brake lamps it goes out with them.
    engine::SceneObject& holder = Child("Red_Light_Holder", texture.transform(), {0, 0, -0.4f});
    auto& glow = Child("ReflectionLight", holder.transform()).AddComponent<engine::Light>();
    glow.range = 4;
    glow.intensity = 1.5f;
    glow.color = kTailLamp;
    engine::SceneObject& redGlow = Child("RedGlowTextureHolder", texture.transform());
    // Side 0 is the left lamp and side 1 the right one, each with its own faint quad just behind
    // the lit lamp.
    for (int side = 0; side < 2; ++side)
        MeshChild("RedGlow" + std::to_string(side), redGlow.transform(), {side ? lampX : -lampX, 0, -0.03f},
                  engine::Mesh::Quad(0.5f, 0.18f), Paint({1, 0.1f, 0.1f, 0.35f}, "Unlit"));
    engine::SceneObject& flare = Child("FrontFlare", lens.transform(), {0, lampY, front + 0.02f});
    flare.AddComponent<engine::LensFlare>();
    // A child of the flare, so hiding the flare's object hides the badge too.
    MeshChild("TOVA Nix Logo", flare.transform(), {0, 0.02f, 0.01f}, engine::Mesh::Box({0.16f, 0.08f, 0.02f}),
              Paint({0.85f, 0.85f, 0.9f, 1}));
}

void BuildPlate(engine::Transform& body, const CarShape& s, float bottom) {
    engine::SceneObject& plate = MeshChild("NamePlate", body, {0, bottom + s.bodyHeight * 0.4f, -s.length / 2 - 0.02f},
                                           engine::Mesh::Box({0.56f, 0.14f, 0.02f}), Paint({0.95f, 0.95f, 0.92f, 1}));
    // The plate is 2 cm thick, so its rear face is 1 cm from its middle. At 1.5 cm the text floats
    // 5 mm clear of it and is not swallowed.
    engine::SceneObject& text = Child("PlateText", plate.transform(), {0, 0, -0.015f});
    text.transform().SetLocalEulerAngles({0, 180, 0});
    auto& mesh = text.AddComponent<engine::TextMesh>();
    mesh.anchor = engine::TextMesh::Anchor::MiddleCenter;
    mesh.characterSize = 0.012f;
    mesh.color = {0.1f, 0.1f, 0.15f, 1};
}

void BuildExhaust(engine::Transform& body, const CarShape& s, float bottom, int car) {
    // Car 14 gets no GearShiftSparkHolder at all, so code that looks the holder up has to cope
    // with finding nothing.
    if (car == 14) return;
    engine::SceneObject& holder = Child("GearShiftSparkHolder", body);
    const int pipes = GameManager::instance ? GameManager::instance->numberOfCarSilencers[size_t(car)] : 1;
    // A count of one gives one pipe and any other count gives two. The first is always on the
    // right at 0.3 of the width, for car 0 at x = 0.525, and the second mirrors it on the left.
    for (int i = 0; i < (pipes == 1 ? 1 : 2); ++i) {
        engine::SceneObject& pipe = Child(i == 0 ? "GearShifting" : "GearShifting1", holder.transform(),
                                          {(i == 0 ? 1 : -1) * s.width * 0.3f, bottom + 0.12f, -s.length / 2 - 0.05f});
        // Particles leave along the emitter's forward axis, so half a turn sends the flames out
        // behind the car.
        pipe.transform().SetLocalEulerAngles({0, 180, 0});
        auto& fire = AddSparks(Child("FireType", pipe.transform()));
        fire.startColor = {1, 0.45f, 0.1f, 1};
        fire.startSize = engine::MinMax{0.15f};
        fire.playOnAwake = false;
    }
}

// The body's second texture: neutral grey under the doubling blend except one light band,
// which the car scrolls along the body in the opposite lane.
void AddBodyStreak(engine::Material& material) {
    constexpr int kRows = 8;
    auto streak = std::make_shared<engine::Texture2D>(1, kRows);
    streak->Fill({0.5f, 0.5f, 0.5f, 1});
    // The texture is one pixel wide, so row 4 starts at byte 4 * 4 = 16, and bytes 16 to 18 are
    // its red, green and blue; alpha is left alone. Doubled, 230 / 255 brightens the paint about
    // 1.8 times, while the grey rows double to one and leave it unchanged.
    for (int channel = 0; channel < 3; ++channel) streak->pixels[size_t(kRows / 2) * 4 + size_t(channel)] = 230;
    // The band was written straight into the pixel array, so the texture has to be told that its
    // contents changed.
    streak->MarkChanged();
    material.SetTexture("_DetailAlbedoMap", streak);
    // Setting the texture is not enough: the shader blends a detail map in only when this keyword
    // is on.
    material.EnableKeyword("_DETAIL_MULX2");
}

void BuildBody(engine::SceneObject& root, const CarShape& s, int car, float rootHeight) {
    engine::SceneObject& body = Child("Body", root.transform(), {0, 0, kCentreAhead});
    const Vector3 stretch = car == kDevilCar ? kDevilBodyScale : Vector3{1, 1, 1};
    body.transform().SetLocalScale(stretch);
    // Turns a height over the road into one relative to the root, which rides rootHeight above it.
    // The parts below take their y from this value, so a wrong root height makes the whole body
    // float or sink.
    const float bottom = s.clearance - rootHeight;
    const float roofTop = bottom + s.bodyHeight + s.cabinHeight;
    const float cabinWidth = s.width * 0.84f;
    auto& collider = body.AddComponent<engine::BoxCollider>();
    // The collider is on the stretched Body itself, which Unstretch does not reach, so the
    // division is done here. For car 9 the stored length is 4.6 / 5.4 = 0.85, which the scale
    // turns back into 4.6 m.
    collider.center = {0, (bottom + roofTop) / 2 / stretch.y, 0};
    collider.size = {s.width / stretch.x, (roofTop - bottom) / stretch.y, s.length / stretch.z};
    body.AddComponent<CollisionManager>();

    const float bodyY = bottom + s.bodyHeight / 2;
    // The painted box and a 6 cm roof slab share one mesh, so a colour change covers both. The
    // slab's top lands exactly at roofTop.
    engine::SceneObject& paint = MeshChild("CarBody", body.transform(), {0, bodyY, 0},
              Boxes({{{0, 0, 0}, {s.width, s.bodyHeight, s.length}},
                     {{0, s.bodyHeight / 2 + s.cabinHeight - 0.03f, s.cabinZ}, {cabinWidth, 0.06f, s.cabinLength * 0.9f}}}),
              Paint(GameManager::instance ? GameManager::instance->colorCode[0] : Color::White()));
    if (auto* r = paint.GetComponent<engine::Renderer>()) AddBodyStreak(*r->material());
    // Fills the gap from the top of the body to the underside of the roof slab. The slab is only
    // 0.9 of the cabin's length, so the glass shows in front of it and behind it.
    MeshChild("Glass", body.transform(), {0, bottom + s.bodyHeight + (s.cabinHeight - 0.06f) / 2, s.cabinZ},
              engine::Mesh::Box({cabinWidth * 0.98f, s.cabinHeight - 0.06f, s.cabinLength}), Paint(kGlass));
    MeshChild("Matte", body.transform(), {0, bottom + 0.1f, 0},
              Boxes({{{0, 0, s.length / 2 + 0.03f}, {s.width * 1.01f, 0.2f, 0.1f}},
                     {{0, 0, -s.length / 2 - 0.03f}, {s.width * 1.01f, 0.2f, 0.1f}},
                     {{-s.width / 2, 0, 0}, {0.05f, 0.12f, s.length * 0.5f}},
                     {{s.width / 2, 0, 0}, {0.05f, 0.12f, s.length * 0.5f}}}),
              Paint(kMatte));
    BuildLights(body.transform(), s, bottom);
    BuildPlate(body.transform(), s, bottom);
    BuildExhaust(body.transform(), s, bottom, car);
    // Has to stay after the last child is added, as a later one would be drawn stretched. Only
    // direct children are corrected; what hangs below them inherits the correction.
    if (car == kDevilCar)
        for (engine::Transform* child : body.transform().children()) Unstretch(child->gameObject(), stretch);
}

void BuildWheelPoints(engine::SceneObject& root, const CarShape& s, float radius, float rootHeight) {
    engine::SceneObject& holder = Child("WheelsHolder", root.transform(), {0, 0, kCentreAhead});
    auto& gear = AddSource(holder, "Sounds/GearShift", false);
    gear.SetEnabled(false);
    // The wheel centre lies one radius above the road, so a radius equal to rootHeight gives y =
    // 0. The points are 6 cm inside the body's sides. For car 0, with the holder 0.6 ahead, the
    // axles are at z = 1.825 and -0.625 from the root.
    const float x = s.width / 2 - 0.06f, y = radius - rootHeight, z = s.wheelbase / 2;
    // BuildSkids and BuildBurnoutSmoke find the rear points by these names, so the names must
    // match theirs and this has to run before them.
    Child("FrontLeftWheelRef", holder.transform(), {-x, y, z});
    Child("FrontRightWheelRef", holder.transform(), {x, y, z});
    Child("BackLeftWheelRef", holder.transform(), {-x, y, -z});
    Child("BackRightWheelRef", holder.transform(), {x, y, -z});
}

// Just over the roof, so the garage camera sees them under the header, at a size that reads.
void BuildLabels(engine::SceneObject& root, const CarShape& s, int car) {
    const float roof = s.clearance + s.bodyHeight + s.cabinHeight;
    engine::SceneObject& labels = Child("CarNamePosition_" + std::to_string(car), root.transform(), {0, roof + 0.05f, 0});
    // Returns the new text so a caller can attach more to it, as the speed label does. The rows
    // are 0.22 apart, with the speed at the bottom, the car's name above it and the title on top.
    auto label = [&](const char* name, float y, const std::string& text) -> engine::TextMesh& {
        auto& mesh = Child(name, labels.transform(), {0, y, 0}).AddComponent<engine::TextMesh>();
        mesh.anchor = engine::TextMesh::Anchor::MiddleCenter;
        mesh.characterSize = 0.05f;
        mesh.fontSize = 40;
        mesh.text = text;
        return mesh;
    };
    label("CarName_Pos", 0.22f, GameManager::instance ? GameManager::instance->carName[size_t(car)] : "");
    engine::TextMesh& speed = label("CarSpeed_Pos", 0, "");
    auto& key = speed.gameObject().AddComponent<DynamicLocalizationKey>();
    // Makes the key component write to the 3D text given in meshText instead of a UI text.
    key.isMesh = true;
    key.meshText = &speed;
    label("Game_Name", 0.44f, "OVERLANE");
}

// The racer's name and avatar above a car in a room, and the emoji plane beside them.
void BuildNameGroup(engine::SceneObject& root, CarSettings& look) {
    engine::SceneObject& group = Child("MultiplayerNameGroup", root.transform(), {0, 2.1f, kCentreAhead});
    auto& name = Child("OpponentName", group.transform(), {0, 0.2f, 0}).AddComponent<engine::TextMesh>();
    name.anchor = engine::TextMesh::Anchor::MiddleCenter;
    name.characterSize = 0.05f;
    name.fontSize = 40;  // as the car's own labels, so a name reads from the room's and the race's cameras
    engine::SceneObject& logo = MeshChild("Logo", group.transform(), {0, 0.75f, 0}, engine::Mesh::Quad(0.6f, 0.6f),
                                          Paint(Color::White(), "Unlit"));
    engine::SceneObject& emoji = MeshChild("EmojiPlane", group.transform(), {0.8f, 0.75f, 0},
                                           engine::Mesh::Quad(0.6f, 0.6f), Paint(Color::White(), "Unlit"));
    emoji.SetActive(false);
    // On the group and not on the name alone, so the name, the avatar and the emoji turn as one.
    group.AddComponent<OpponentNameLookAtCamera>();
    // CarSettings gets direct references here, so it must already be on the car when this function
    // is called.
    look.multiplayerOpponentGroup_GO = &group;
    look.multiplayerOpponentName = &name;
    look.logoRenderer = logo.GetComponent<engine::Renderer>();
    look.emojiPlane_GO = &emoji;
    BuildEmojiMultiplayer(root.transform(), group, emoji);
}

// The see-through bodies of other racers in a race, and the glow over a fully upgraded name.
void RegisterLookMaterials() {
    engine::Resources& resources = engine::Resources::Get();
    const struct { const char* part; Color color; } kGhostParts[] = {
        {"CarBody", {1, 1, 1, 0.6f}}, {"Matte", {kMatte.r, kMatte.g, kMatte.b, 0.6f}},
        {"Glass", {kGlass.r, kGlass.g, kGlass.b, 0.6f}}};
    // Three materials per car, under names such as "GhostMaterials/Car3/Glass". The part names
    // repeat those of the children made in BuildBody, so rename them together.
    for (int car = 0; car < kCarCount; ++car)
        for (const auto& p : kGhostParts)
            resources.RegisterAsset("GhostMaterials/Car" + std::to_string(car) + "/" + p.part, Paint(p.color));
    resources.RegisterAsset("CarMax_Mat/Mesh_MeshEffect", Paint({1, 0.8f, 0.3f, 0.6f}, "Unlit"));
}

void BuildUnderside(engine::SceneObject& root, const CarShape& s, int car, float rootHeight) {
    // The glow lies 3 cm above the road and the shadow below 1.5 cm, so the glow is drawn over the
    // shadow and neither shares a plane with the road.
    engine::SceneObject& lights = Child("BottomLight", root.transform(), {0, 0.03f - rootHeight, kCentreAhead});
    const float w = s.width, l = s.length;
    struct Plane { const char* name; Vector3 at; float width, depth; };
    // The centre plane overlaps the side ones: on car 0 it reaches x = 0.70 and they begin at
    // 0.575. Its extra 5 mm of height keeps the overlap from flickering.
    const Plane planes[5] = {{"Right_Light", {w / 2, 0, 0}, 0.6f, l}, {"Left_Light", {-w / 2, 0, 0}, 0.6f, l},
                             {"Front_Light", {0, 0, l / 2}, w, 0.6f}, {"Back_Light", {0, 0, -l / 2}, w, 0.6f},
                             {"Center_Light", {0, 0.005f, 0}, w * 0.8f, l * 0.8f}};
    for (const Plane& p : planes) {
        auto material = Paint({1, 1, 1, 0.8f}, "Unlit");
        MeshChild(p.name, lights.transform(), p.at, engine::Mesh::Plane(p.width, p.depth), material);
    }
    engine::SceneObject& shadow = Child("ShadowHolder", root.transform(), {0, 0.015f - rootHeight, kCentreAhead});
    MeshChild("CAR_" + std::to_string(car) + "_shadow", shadow.transform(), {},
              engine::Mesh::Plane(w * 1.1f, l * 1.05f), Paint({0, 0, 0, 0.45f}, "Unlit"));
}

// A dark tyre mark left on the road behind a skidding wheel.
void BuildSkidTrail(engine::SceneObject& root) {
    // The root here is a separate object made from the SkidTrail template, not the car.
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.time = 4;
    trail.startWidth = trail.endWidth = 0.22f;
    // A new point is added only after 10 cm of movement, so a slow or standing wheel does not pile
    // up points.
    trail.minVertexDistance = 0.1f;
    trail.SetSharedMaterial(Paint({0.05f, 0.05f, 0.05f, 0.8f}));
}

// The rear wheels' skid puffs and tyre marks, driven by the car.
void BuildSkids(engine::SceneObject& root) {
    // The smoke, weather and opposite-lane builders look this object up and use it without a
    // check, so BuildSkids has to run before them.
    engine::SceneObject& particles = Child("Particles", root.transform());
    const char* names[2] = {"SkidBackRight", "SkidBackLeft"};
    // Kept in the same order as the names above, right then left, since the loop pairs them by
    // index.
    const char* wheels[2] = {"WheelsHolder/BackRightWheelRef", "WheelsHolder/BackLeftWheelRef"};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& o = Child(names[i], particles.transform());
        auto& puff = o.AddComponent<engine::ParticleSystem>();
        puff.playOnAwake = false;
        // With a rate of zero the system makes no puffs by itself even while playing; they have to
        // be emitted by explicit calls.
        puff.emission.rateOverTime = 0;
        puff.startLifetime = engine::MinMax{0.6f};
        puff.startSpeed = engine::MinMax{0.6f};
        puff.startSize = engine::MinMax{0.5f, 0.9f};
        puff.simulationSpace = engine::ParticleSystem::Space::World;
        puff.material = Paint({0.358209f, 0.358209f, 0.358209f, 0.5f});
        auto& effect = o.AddComponent<WheelEffects>();
        effect.wheelReference = root.transform().Find(wheels[i]);
        effect.skidTrailPrefab = engine::Template{"SkidTrail", BuildSkidTrail};
    }
}

// The smoke a newly bought car spins its rear wheels in, and the points at those wheels that
// the garage moves it to.
void BuildBurnoutSmoke(engine::SceneObject& root) {
    engine::Transform& particles = *root.transform().Find("Particles");
    for (const char* name : {"ParticleBurnoutSmoke", "ParticleBurnoutSmoke (1)"}) {
        auto& smoke = Child(name, particles).AddComponent<engine::ParticleSystem>();
        smoke.playOnAwake = false;
        // With lives of 1.2 to 2 s this keeps roughly 48 to 80 puffs in the air for each emitter.
        smoke.emission.rateOverTime = 40;
        smoke.startLifetime = engine::MinMax{1.2f, 2};
        smoke.startSpeed = engine::MinMax{0.5f, 1.2f};
        smoke.startSize = engine::MinMax{0.8f, 1.6f};
        smoke.simulationSpace = engine::ParticleSystem::Space::World;
        smoke.material = Paint({0.8f, 0.8f, 0.8f, 0.45f});
    }
    const char* points[2] = {"WheelBackParticles_Left", "WheelBackParticles_Right"};
    const char* wheels[2] = {"WheelsHolder/BackLeftWheelRef", "WheelsHolder/BackRightWheelRef"};
    for (int i = 0; i < 2; ++i) {
        engine::Transform* wheel = root.transform().Find(wheels[i]);
        // The wheel point's own local position is relative to WheelsHolder and would miss the
        // holder's 0.6 m offset. Going through world space gives the place relative to the root,
        // for car 0 z = -0.625. A missing wheel puts the point at the root.
        Child(points[i], root.transform(), wheel ? root.transform().InverseTransformPoint(wheel->position()) : engine::Vector3{});
    }
}

// Sizes vary from 0.6 of the given size up to all of it, so 0.35 gives 0.21 to 0.35. The reference
// is returned so callers can replace the defaults, above all the lifetime.
engine::ParticleSystem& AddDrift(engine::SceneObject& o, Color color, float size, float speed, bool emitting) {
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.startColor = color;
    p.startSize = engine::MinMax{size * 0.6f, size};
    p.startSpeed = engine::MinMax{speed};
    p.startLifetime = engine::MinMax{1.2f};
    p.emission.rateOverTime = 30;
    p.emission.enabled = emitting;
    p.simulationSpace = engine::ParticleSystem::Space::World;
    p.material = Paint(color, "Unlit");
    return p;
}

// The trail behind the car in the opposite lane, and car 14's booster trail.
void BuildOppositeLaneTrail(engine::Transform& particles, const CarShape& s) {
    engine::SceneObject& o = Child("oppositeLane", particles, {0, 0.4f, kCentreAhead - s.length / 2});
    o.transform().SetEulerAngles({0, 180, 0});
    auto& trail = AddDrift(o, Color::White(), 0.35f, 2, true);
    // Unlike the other drifts its emission is already on, so it is started with Play and not by
    // enabling emission.
    trail.playOnAwake = false;
    trail.startLifetime = engine::MinMax{0.5f};
    trail.emission.rateOverTime = 60;
}

// The air stream, the snow and the roadside dust; the car keeps the ones its location uses.
void BuildWeather(engine::SceneObject& root, engine::Transform& particles) {
    engine::SceneObject& air = Child("AirParticles", particles);
    air.transform().SetEulerAngles({0, 180, 0});
    // The colour has zero alpha, so enabling emission alone shows nothing; the alpha has to be
    // raised as well.
    AddDrift(air, {1, 1, 1, 0}, 0.05f, 30, false).startLifetime = engine::MinMax{0.4f};
    engine::SceneObject& snow = Child("Snow_Particles", root.transform(), {0, 12, 40});
    // Points the emitter straight down from 12 m up and 40 m ahead. At speed 4 for 3 s a flake
    // falls 12 m, just the height it starts from, so change the height, speed and lifetime
    // together.
    snow.transform().SetEulerAngles({90, 0, 0});
    auto& fall = AddDrift(snow, {0.93f, 0.95f, 0.97f, 1}, 0.3f, 4, false);
    fall.shape.type = engine::ParticleSystem::ShapeType::Box;
    // In the turned emitter the second axis runs along the road, so snow starts over an area 30 m
    // wide and 40 m long.
    fall.shape.scale = {30, 40, 1};
    fall.startLifetime = engine::MinMax{3};
    fall.emission.rateOverTime = 120;
    const char* sprays[4] = {"FrontRightWheel_Snow_Particles", "FrontLeftWheel_Snow_Particles",
                             "BackRightWheel_Snow_Particles", "BackLeftWheel_Snow_Particles"};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& spray = Child(sprays[i], root.transform());
        // Pitched up by 30 degrees and facing backwards, so the snow is thrown up behind the car.
        spray.transform().SetEulerAngles({-30, 180, 0});
        AddDrift(spray, {0.95f, 0.97f, 1, 1}, 0.25f, 3, false).startLifetime = engine::MinMax{0.5f};
    }
    const Color dust{0.72f, 0.62f, 0.48f, 0.6f};
    engine::SceneObject& farm = Child("FarmLandDust", root.transform(), {0, -0.35f, -4});
    AddDrift(Child("TravelingDust", farm.transform()), dust, 1.2f, 1.5f, false);
    engine::SceneObject& wind = Child("MountainWindDust", root.transform(), {0, -0.35f, -4});
    AddDrift(Child("DS_Sand_Storm", wind.transform()), dust, 1.5f, 2, false);
}

// Expects a car number from 0 to kCarCount - 1, as it indexes the tables unchecked. Without a
// GameManager it falls back to a root height of 0.34 and a wheel scale of one, so a car can still
// be built.
void BuildCar(engine::SceneObject& root, int car) {
    const CarShape& s = kShapes[car];
    const GameManager* gm = GameManager::instance.get();
    const float rootHeight = gm ? gm->carHeightAdjust[size_t(car)] : 0.34f;
    const float scale = gm ? gm->appliedWheelScale[size_t(car)].y : 1;
    // Cars 0 to 11 are measured with rim 0 and cars 12 to 14 with their own, so car 7 asks for
    // RimRadius(0) and car 13 for RimRadius(13).
    const float radius = RimRadius(car >= 12 ? car : 0) * scale;
    // Kinematic, so gravity and impacts do not move the car; scripts place it.
    root.AddComponent<engine::Rigidbody>().isKinematic = true;
    BuildBody(root, s, car, rootHeight);
    BuildWheelPoints(root, s, radius, rootHeight);
    // Marks the nose, half a length ahead of the body's middle: for car 0, 0.6 + 1.95 = 2.55 m in
    // front of the root.
    Child("FrontLimit", root.transform(), {0, 0, kCentreAhead + s.length / 2});
    engine::SceneObject& vfx = Child("VFX", root.transform(), {0, 0, kCentreAhead});
    engine::SceneObject& spark = Child("Spark", vfx.transform());
    AddSparks(Child("Spark1", spark.transform()));
    AddSparks(Child("Spark2", spark.transform()));
    AddSparks(Child("FenceSpark", vfx.transform()));
    BuildSkids(root);
    BuildBurnoutSmoke(root);
    BuildWeather(root, *root.transform().Find("Particles"));
    BuildOppositeLaneTrail(*root.transform().Find("Particles"), s);
    AddSource(Child("CarHorn", root.transform()), "Sounds/CarHorn", true);
    BuildLabels(root, s, car);
    BuildUnderside(root, s, car, rootHeight);
    // Car 14 carries no engine synth, so code that fetches the component has to allow for null.
    if (car != 14) root.AddComponent<engine::EngineSoundSynth>();
    BuildNameGroup(root, root.AddComponent<CarSettings>());
    // Added last, when the parts it may look up by path are all in place.
    root.AddComponent<CarController>();
}

}  // namespace

void RegisterCarTemplates() {
    for (int car = 0; car < kCarCount; ++car) {
        // The builder captures the car number by value because it is kept after this turn of the
        // loop; a reference would point at a counter that no longer exists.
        engine::Resources::Get().RegisterTemplate(
            "Cars/Car" + std::to_string(car),
            engine::Template{"Car" + std::to_string(car), [car](engine::SceneObject& root) { BuildCar(root, car); }});
    }
    RegisterRimTemplates();
    RegisterMetalXSoundTemplate();
    RegisterLookMaterials();
}

}  // namespace game
