/*
 * Calls the car's speed-line and booster steps directly and reads the results from the body
 * material, the oppositeLane trail and the LowTime image. The lane tests place the car sideways,
 * write its shown speed and then call SimulateSpeedLines, so the outcome depends on those two
 * values and on the road, mode and car chosen before the scene was built. The booster tests use
 * car 14, which has its trail on a one-way road too, and call MetalXAccelerationBooster. Two
 * frames run after entering so that the car has started before its parts are read.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "race_fixture.h"

using namespace game;

namespace {

constexpr int kPaint = 5;

// A two-way road in a mode that scores the opposite lane, with a chosen paint.
void OnTwoWayRoad(GameManager& gm, int car, int mode = GameModeId::Endless) {
    // Both replace defaults of RaceFixture::Enter, which are a one-way road and free ride. They
    // have to be set before the scene is built, since car 0 has no trail object on a one-way road.
    gm.oneWay = false;
    gm.userLastSelectedGameMode = mode;
    gm.appliedColorId[size_t(car)] = kPaint;
}

engine::Vector2 DetailOffset(CarController& car) {
    // The material is looked up on every call, so values taken before and after a step can be
    // compared. The car must have a Body/CarBody with a renderer.
    auto* body = car.transform().Find("Body/CarBody");
    return body->gameObject().GetComponent<engine::Renderer>()->material()->GetTextureOffset("_DetailAlbedoMap");
}

// One air-stream step at `kmh` with the car at lateral position `x`.
void Step(RaceFixture& race, int kmh, float x) {
    engine::Vector3 p = race.carTransform().position();
    race.carTransform().SetPosition({x, p.y, p.z});
    // No frame may run between this and the step below, because the HUD update works the shown
    // speed out anew from the car's own speed.
    race.gm().userCarSpeed = kmh;
    race.car().SimulateSpeedLines();
}

}  // namespace

TEST(OppositeLane, BodyStreakScrollsAndTrailTakesThePaintInTheLeftHalfAtSpeed) {
    struct Case { int car; float rest; };
    // The rest offset differs from car to car, so restoring has to bring back the car's own value
    // and not simply zero.
    for (Case c : {Case{0, 0}, Case{1, -0.1f}, Case{2, -0.06f}, Case{10, 2.11f}, Case{13, 0.31f}, Case{14, -0.06f}}) {
        SCOPED_TRACE(c.car);
        RaceFixture race;
        race.Enter(c.car, [&](GameManager& gm) { OnTwoWayRoad(gm, c.car); });
        race.Frames(2);
        CarController& car = race.car();
        ASSERT_TRUE(car.oppositeLane_Particles);
        engine::ParticleSystem& trail = *car.oppositeLane_Particles;
        auto* body = car.transform().Find("Body/CarBody")->gameObject().GetComponent<engine::Renderer>();
        EXPECT_TRUE(body->material()->IsKeywordEnabled("_DETAIL_MULX2"));
        EXPECT_TRUE(body->material()->GetTexture("_DetailAlbedoMap"));

        Step(race, 150, -1.75f);
        const float first = DetailOffset(car).y;
        // The first step may just start the effect; the scroll is measured between two steps with
        // the same input.
        Step(race, 150, -1.75f);
        EXPECT_GT(DetailOffset(car).y, first) << "the streak scrolls every frame";
        EXPECT_EQ(DetailOffset(car).x, 0);
        EXPECT_TRUE(trail.isPlaying());
        EXPECT_EQ(trail.startColor, race.gm().colorCode[kPaint]);

        Step(race, 150, 1.75f);
        EXPECT_FLOAT_EQ(DetailOffset(car).y, c.rest) << "the right half restores the rest offset";
        EXPECT_FALSE(trail.isPlaying());

        // Starts the trail again, so that the next check sees it stopped by the speed and not
        // still silent from the right half.
        Step(race, 150, -1.75f);
        ASSERT_TRUE(trail.isPlaying());
        // Exactly 100 already counts as slow: the lane is still the left one, and just the speed
        // has changed.
        Step(race, 100, -1.75f);
        EXPECT_FLOAT_EQ(DetailOffset(car).y, c.rest) << "slowing to the mark restores it too";
        EXPECT_FALSE(trail.isPlaying());
    }
}

TEST(OppositeLane, NothingHappensInTheLeftHalfInFreeRide) {
    RaceFixture race;
    // Car 10 rests at 2.11, so an offset that scrolled or was reset to zero would both show.
    race.Enter(10, [](GameManager& gm) { OnTwoWayRoad(gm, 10, GameModeId::FreeRide); });
    race.Frames(2);
    for (int i = 0; i < 3; ++i) Step(race, 150, -1.75f);
    EXPECT_FLOAT_EQ(DetailOffset(race.car()).y, 2.11f);
    ASSERT_TRUE(race.car().oppositeLane_Particles);
    EXPECT_FALSE(race.car().oppositeLane_Particles->isPlaying());
}

TEST(OppositeLane, OnOneWayRoadsOnlyCarFourteenKeepsTheTrailAsItsBoosterTrail) {
    for (int car : {0, 14}) {
        RaceFixture race;
        race.Enter(car, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Endless; });
        race.Frames(2);
        // Looked up by path and not through the car's field, so this tells whether the object
        // itself is in the scene.
        EXPECT_EQ(bool(race.carTransform().Find("Particles/oppositeLane")), car == 14) << car;
        Step(race, 150, -1.75f);
        // Car 0 has no trail to ask. Car 14 has one, but driving fast in the left half must not
        // start it on a one-way road.
        if (race.car().oppositeLane_Particles) {
            EXPECT_FALSE(race.car().oppositeLane_Particles->isPlaying());
        }
    }
}

TEST(BoosterTint, TintsTheLowTimeImageWhileBoostingAndRestoresItOnce) {
    RaceFixture race;
    engine::Image* image = nullptr;
    // The last argument runs after the scene is loaded and before its first frame, so the image is
    // there when the car starts. An image already in the scene is used; otherwise one is made,
    // together with the Canvas if that is absent too.
    race.Enter(14, {}, 0, false, [&] {
        if (engine::SceneObject* lowTime = engine::SceneObject::Find("Canvas/LowTime")) {
            image = lowTime->GetComponent<engine::Image>();
            return;
        }
        engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
        if (!canvas) canvas = &engine::CreateUIObject("Canvas");
        image = &engine::CreateUIObject("LowTime", &canvas->transform()).AddComponent<engine::Image>();
    });
    race.Frames(2);
    CarController& car = race.car();
    ASSERT_TRUE(car.oppositeLane_Particles);
    const engine::Color boost{0.1933f, 1, 0.9328f, 0.3f}, normal{0.476f, 0, 0, 0}, other{1, 1, 1, 1};

    // Held, with time left and ready: the three values are set together before the boosting step.
    race.gm().metalXboosterHolding = true;
    car.teslaBoosterDuration = 2;
    car.boosterReadytoApply = true;
    car.MetalXAccelerationBooster();
    EXPECT_EQ(image->color, boost);
    EXPECT_FALSE(car.colorCodeChangedToNormal);
    EXPECT_TRUE(car.oppositeLane_Particles->isPlaying()) << "the booster trail";
    // White is neither of the two tints, so whatever the next step writes can be told from a value
    // that was left alone.
    image->color = other;
    car.MetalXAccelerationBooster();
    EXPECT_EQ(image->color, boost) << "tinted on every boosting step";

    race.gm().metalXboosterHolding = false;
    // The first step after letting go writes the normal tint, sets the flag and stops the trail.
    // With the flag set, the next step leaves the image white.
    car.MetalXAccelerationBooster();
    EXPECT_EQ(image->color, normal);
    EXPECT_TRUE(car.colorCodeChangedToNormal);
    EXPECT_FALSE(car.oppositeLane_Particles->isPlaying());
    image->color = other;
    car.MetalXAccelerationBooster();
    EXPECT_EQ(image->color, other) << "the normal tint is set once";
}

TEST(BoosterTint, SkippedWithoutTheLowTimeImage) {
    RaceFixture race;
    race.Enter(14, {}, 0, false, [] {
        // Removed before the first frame, so the car starts without it.
        if (engine::SceneObject* lowTime = engine::SceneObject::Find("Canvas/LowTime")) engine::SceneObject::Destroy(lowTime);
    });
    race.Frames(2);
    CarController& car = race.car();
    ASSERT_FALSE(engine::SceneObject::Find("Canvas/LowTime"));
    race.gm().metalXboosterHolding = true;
    car.teslaBoosterDuration = 2;
    car.boosterReadytoApply = true;
    car.MetalXAccelerationBooster();
    // The same boosting input cleared this flag in the test above. Here it stays true, which shows
    // the whole tint was passed over.
    EXPECT_TRUE(car.colorCodeChangedToNormal);
}
