/*
 * Puts a car into a race with chosen paint, rims, lights and time of day, then checks what it
 * wears. The setup callback given to Enter writes the choices into GameManager, and the car is
 * afterwards reached through the static CarController::instance. Some checks read the object tree
 * straight away; those that go through DrawnAt need a frame run first, since it searches the draw
 * list of RenderFrame. The stance case instead fills the store, boots the game and waits for the
 * car on the landing screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"
#include "game/driving/car_settings.h"
#include "race_fixture.h"

using namespace game;

namespace {

// Finds the draw of a part by mesh and world position together, because wheels can share a mesh
// and the mesh alone would not tell them apart. Gives null when the part has no MeshFilter or
// nothing was drawn there. The result points into the frame's own list, so read it before another
// frame runs.
const engine::DrawItem* DrawnAt(engine::Transform& part) {
    auto* filter = part.gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) return nullptr;
    const engine::Vector3 p = part.position();
    for (const engine::DrawItem& item : engine::RenderFrame::Get().items) {
        if (item.mesh != filter->mesh) continue;
        const engine::Vector3 at = item.model.MultiplyPoint({0, 0, 0});
        if ((at - p).Magnitude() < 1e-3f) return &item;
    }
    return nullptr;
}

::testing::AssertionResult Near(engine::Color a, engine::Color b) {
    if (std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
        std::fabs(a.a - b.a) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ")";
}

// Dereferences the result of Find, so the path has to exist. Checks that a part is absent call
// Find themselves and test the pointer.
engine::Transform& CarPart(const std::string& path) { return *CarController::instance->transform().Find(path); }

}  // namespace

TEST(CarLook, PaintRimsUnderglowAndPlateInTheDrawnFrame) {
    RaceFixture race;
    race.Enter(3, [](GameManager& gm) {
        gm.appliedColorId[3] = 6;
        gm.appliedWheelId[3] = 5;
        gm.appliedLightId[3] = 7;
        gm.namePlate[3] = "ZOOM 42";
    });
    race.Frames(1);
    const engine::DrawItem* body = DrawnAt(CarPart("Body/CarBody"));
    ASSERT_TRUE(body);
    EXPECT_TRUE(Near(body->material->color(), {0.8823f, 0.0666f, 0.1215f, 1})) << "paint 6";

    for (const char* wheel : {"Wheel_L", "Wheel_R", "Wheel_Back_L", "Wheel_Back_R"}) {
        // Applied wheel 5 becomes a child named WheelType5. Finding it proves it is attached;
        // DrawnAt then proves its parts reach the frame.
        engine::Transform* rim = CarPart(std::string("WheelsHolder/") + wheel).Find("WheelType5");
        ASSERT_TRUE(rim) << wheel;
        EXPECT_TRUE(DrawnAt(*rim->Find("Rim"))) << wheel;
        EXPECT_TRUE(DrawnAt(*rim->Find("Tyre"))) << wheel;
    }
    EXPECT_EQ(engine::Resources::LoadTemplate("CarWheels/WheelType5")->name, "WheelType5");

    for (const char* plane : {"Right_Light", "Left_Light", "Front_Light", "Back_Light", "Center_Light"}) {
        const engine::DrawItem* glow = DrawnAt(CarPart(std::string("BottomLight/") + plane));
        ASSERT_TRUE(glow) << plane;
        EXPECT_TRUE(Near(glow->material->GetColor("_BaseColor"), {0, 0.2741f, 0.6415f, 0.8f})) << plane;
    }
    EXPECT_FALSE(CarController::instance->transform().Find("ShadowHolder/CAR_3_shadow")) << "no shadow under a glow";

    const engine::RenderFrame& frame = engine::RenderFrame::Get();
    bool plate = false;
    // All texts share one character string and each item is a slice of it. The whole slice is
    // compared, so the plate's text inside a longer one does not count.
    for (const engine::TextItem& t : frame.texts)
        plate |= frame.textChars.substr(t.textStart, t.textLength) == "ZOOM 42";
    EXPECT_TRUE(plate);
}

TEST(CarLook, NewGameHasAShadowAndNoUnderglowAndDayLightsOff) {
    RaceFixture race;
    race.Enter(0);
    race.Frames(1);
    EXPECT_FALSE(CarController::instance->transform().Find("BottomLight"));
    EXPECT_TRUE(DrawnAt(CarPart("ShadowHolder/CAR_0_shadow")));
    // The group stays in the tree and is just switched off, unlike the underglow and the brake
    // reflection, which are not there at all.
    EXPECT_FALSE(CarPart("Body/Light/FrontLight").gameObject().activeSelf()) << "head-light group hidden by day";
    EXPECT_FALSE(CarController::instance->transform().Find(
        "Body/Light/Lens/Brake/BrakeTexture/Red_Light_Holder/ReflectionLight"));
}

TEST(CarLook, NightKeepsTheHeadLightsAndTheBrakeGlow) {
    RaceFixture race;
    race.Enter(12, [](GameManager& gm) {
        gm.nightMode = 1;
        gm.appliedColorId[12] = 11;
    });
    race.Frames(1);
    engine::Transform& head = CarPart("Body/Light/FrontLight");
    EXPECT_TRUE(head.gameObject().activeInHierarchy());
    EXPECT_TRUE(CarController::instance->transform().Find(
        "Body/Light/Lens/Brake/BrakeTexture/Red_Light_Holder/ReflectionLight"));
    // Car 12's head-light takes paint 6 when it wears paint 11.
    EXPECT_TRUE(Near(head.gameObject().GetComponent<engine::Light>()->color, {0.8823f, 0.0666f, 0.1215f, 1}));
}

TEST(CarLook, SpecialCarsWearTheirOwnRims) {
    for (int car : {12, 13, 14}) {
        RaceFixture race;
        // Every slot gets wheel 4, so a 12 found in slot 12 afterwards comes from the set-up
        // replacing the choice.
        race.Enter(car, [](GameManager& gm) { gm.appliedWheelId.fill(4); });
        EXPECT_EQ(race.gm().appliedWheelId[size_t(car)], car) << "written back";
        EXPECT_TRUE(CarPart("WheelsHolder/Wheel_L").Find("WheelType" + std::to_string(car))) << car;
    }
}

TEST(CarLook, TheRaceCarWaitsForItsOwnLook) {
    RaceFixture race;
    // Starts as true so that the check below also fails if the callback never runs.
    bool readyBeforeStart = true;
    race.Enter(4, [](GameManager& gm) { gm.carIsReady = true; },  // left over from another scene
               0, false, [&] { readyBeforeStart = GameManager::instance->carIsReady; });
    EXPECT_FALSE(readyBeforeStart) << "cleared when the race car is created";
    EXPECT_TRUE(race.gm().carIsReady);
    ASSERT_TRUE(race.car().carReferencesFound);
    for (const auto& wheel : race.car().wheelModels) EXPECT_TRUE(wheel) << "wheels found, so the look came first";
}

TEST(CarLook, AnOpponentsIndicesAreCheckedBeforeUse) {
    RaceFixture race;
    race.Enter(0);
    race.gm().enableMultiplayerOpponent = true;
    engine::SceneObject* other = engine::Instantiate(*engine::Resources::LoadTemplate("Cars/Car2"), {-1000, 0.3f, 0},
                                                     engine::Quaternion::Identity());
    other->SetName("Car77");
    CarSettings& look = *other->GetComponent<CarSettings>();
    // 99 must come out as 0, not as the highest car number: a bad index is replaced, not clamped.
    // The rim looked for below follows the replaced wheel number, WheelType0.
    look.carId = 99;
    look.wheelId = -4;
    look.colorId = 12;
    race.Frames(2);
    EXPECT_EQ(look.carId, 0);
    EXPECT_EQ(look.wheelId, 0);
    EXPECT_EQ(look.colorId, 0);
    EXPECT_TRUE(other->transform().Find("WheelsHolder/Wheel_L/WheelType0"));
    EXPECT_FALSE(other->GetComponent<CarController>()) << "an opponent has no controller";
    race.gm().enableMultiplayerOpponent = false;
}

TEST(CarLook, TheShadowIsWidenedAndShiftedByDayOnTheSunnyRoads) {
    struct Case {
        int location;
        bool morning;
        float scaleX, shiftX;
    };
    // The first two cases widen by the same 1.4 and shift by 0.2 to opposite sides; snow keeps
    // scale 1 and no shift. No further frame is run, so Enter alone has to have set the shadow.
    for (Case c : {Case{LocationId::Green, true, 1.4f, -0.2f}, Case{LocationId::City, false, 1.4f, 0.2f},
                   Case{LocationId::Snow, true, 1, 0}}) {
        RaceFixture race;
        race.Enter(0, [&](GameManager& gm) { gm.morningTime = c.morning; }, c.location);
        engine::Transform& shadow = CarPart("ShadowHolder");
        EXPECT_NEAR(shadow.localScale().x, c.scaleX, 1e-5f) << c.location;
        EXPECT_NEAR(shadow.localPosition().x, c.shiftX, 1e-5f) << c.location;
    }
}

TEST(CarLook, EachUnderglowColourShowsAtNight) {
    struct Case { int light; engine::Color color; };
    // Underglow 6 has the same red, green and blue as paint 6 and differs in its alpha of 0.8
    // against 1, which Near compares too.
    for (const Case& c : {Case{1, {1, 0.664f, 0, 0.8f}}, Case{6, {0.8823f, 0.0666f, 0.1215f, 0.8f}},
                          Case{11, {0, 0.6875f, 1, 0.8f}}}) {
        RaceFixture race;
        race.Enter(5, [&](GameManager& gm) {
            gm.nightMode = 1;
            gm.appliedLightId[5] = c.light;
        }, LocationId::MountainNight);
        race.Frames(1);
        for (const char* plane : {"Right_Light", "Center_Light"}) {
            const engine::DrawItem* glow = DrawnAt(CarPart(std::string("BottomLight/") + plane));
            ASSERT_TRUE(glow) << c.light << plane;
            EXPECT_TRUE(Near(glow->material->GetColor("_BaseColor"), c.color)) << c.light << plane;
        }
    }
}

TEST(CarLook, TheStoredStanceStandsOnTheLandingScreensCar) {
    GameHarness h;
    h.store.SetFloat("C0StanceSliderValue", 6.5f);
    h.Boot();
    CarSettings* look = nullptr;
    ASSERT_TRUE(h.RunUntil([&] {
        std::vector<CarSettings*> cars = engine::SceneObject::FindObjectsOfType<CarSettings>();
        // Looked up anew on each poll, and null until the landing scene is active, so no car of an
        // earlier scene is kept.
        look = cars.empty() || engine::SceneManager::ActiveSceneName() != kLandingScene ? nullptr : cars.front();
        return look && look->frontRightWheel;
    }, 10));
    h.Frames(1);
    for (auto [wheel, z] : {std::pair{look->frontRightWheel.get(), -6.5f}, std::pair{look->frontLeftWheel.get(), -6.5f}}) {
        // Angles can read back as 0 to 360: 353.5 becomes -6.5 here and can be compared with the
        // signed stance.
        float camber = std::fmod(wheel->transform().localEulerAngles().z, 360.0f);
        if (camber > 180) camber -= 360;
        EXPECT_NEAR(camber, z, 0.05f) << wheel->name();
    }
    // Compares whole rotations, because a pitch of 200 degrees can read back as different angles
    // for the same rotation. The yaw is borrowed from the front left wheel; the tilt is +6.5,
    // against -6.5 at the front.
    const float off = engine::Quaternion::Angle(look->backLeftWheel->transform().localRotation(),
                                                engine::Quaternion::Euler({200, look->frontLeftWheel->transform().localEulerAngles().y, 6.5f}));
    EXPECT_LT(off, 0.1f);
    EXPECT_NEAR(look->carBody->transform().localPosition().y, -0.025f, 1e-4f);
}

// The race set-up drops the looks component once the car wears its looks.
TEST(CarLook, TheRaceCarHasNoLooksComponentAfterTheSetUp) {
    RaceFixture race;
    race.Enter(3);
    race.Frames(2);
    EXPECT_EQ(race.car().GetComponent<CarSettings>(), nullptr);
}
