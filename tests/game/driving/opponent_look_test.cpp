// Another racer's car made from its "spawn" record, as the multiplayer client makes it: its
// look in the garage's room and as a ghost in the race, and record values out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/driving/car_settings.h"
#include "game/online/network_client.h"
#include "race_fixture.h"

using namespace game;

namespace {

// The fields of one racer's "spawn" record.
struct Spawn {
    // The defaults form a record that is in range throughout, so a test overrides just the fields
    // it is about.
    std::string id = "r7";
    int ci = 3, wi = 5, li = 5, coi = 2;
    float s = 4;
    std::string np = "ROCKET 9";
    int sul = 1, bul = 1, hul = 1;
    int place = 2;
};

// What the client does for another racer's "spawn": the car from its template, named by the
// racer, with the record written in before it starts.
CarSettings& SpawnOpponent(const Spawn& r) {
    GameManager& gm = *GameManager::instance;
    // Still on when this returns. The tests clear it after running frames, so that the car's
    // start-up happens with it set.
    gm.enableMultiplayerOpponent = true;
    // An id outside 0 to kCarCount - 1 falls back to template 0, which keeps both the resource
    // path and the carHeightAdjust index in range. look.carId below still receives the id as it
    // was sent.
    const int template_ = r.ci >= 0 && r.ci < kCarCount ? r.ci : 0;
    engine::SceneObject* car = engine::Instantiate(*engine::Resources::LoadTemplate("Cars/Car" + std::to_string(template_)),
                                                   {-1000, gm.carHeightAdjust[size_t(template_)], 0},
                                                   engine::Quaternion::Identity());
    car->SetName("Car" + r.id);
    CarSettings& look = *car->GetComponent<CarSettings>();
    look.carId = r.ci;
    look.wheelId = r.wi;
    look.lightId = r.li;
    look.multiplayer_StanceValue = r.s;
    look.multiplayer_NamePlate = r.np;
    look.multiplayer_SpeedUL = r.sul;
    look.multiplayer_BrakeUL = r.bul;
    look.multiplayer_HandlingUL = r.hul;
    look.colorId = r.coi;
    look.opponent_multiplayerId = r.id;
    look.setOpponentNameAndAvatar = look.setOpponentColor = true;
    // Both requests carry the current game time, and the paint waits from that stamp. A test that
    // reads the paint therefore has to run more than half a second first.
    look.setOpponentNameAndAvatarInstructionTime = look.setOpponentColorTime = engine::Time::time();
    look.opponentPlayersLobbyPosition = r.place;
    return look;
}

::testing::AssertionResult Near(engine::Color a, engine::Color b) {
    // The tolerance applies to each channel by itself: 0.6514 matches an expected 0.6509, while
    // 0.652 does not.
    if (std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
        std::fabs(a.a - b.a) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ")";
}

::testing::AssertionResult Posed(engine::Transform* wheel, engine::Vector3 euler) {
    if (!wheel) return ::testing::AssertionFailure() << "no wheel";
    // Comparing the angle between two rotations, not their Euler numbers, lets an expected x of
    // 200 match the same pose held as -160.
    const float off = engine::Quaternion::Angle(wheel->localRotation(), engine::Quaternion::Euler(euler));
    if (off < 0.1f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wheel->gameObject().name() << " is " << off << " degrees off";
}

// A multiplayer race whose room connection is up (the socket itself belongs to the online tests).
void MultiplayerRace(RaceFixture& race) {
    // The mode has to be in place before the scene is built, which is when Enter runs this
    // callback. The connected flag follows once Enter is done.
    race.Enter(0, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Multiplayer; });
    NetworkClient::instance->connected = true;
}

}  // namespace

TEST(OpponentLook, TheSpawnRecordGivesUnderglowPlateRimsAndCamber) {
    RaceFixture race;
    MultiplayerRace(race);
    CarSettings& look = SpawnOpponent({});
    race.Frames(2);
    // Cleared after the two start-up frames. isOpponent is checked afterwards, so the car has to
    // remember what it is without the flag.
    race.gm().enableMultiplayerOpponent = false;
    EXPECT_TRUE(look.isOpponent());
    for (auto& plane : look.carBottomLightRenderers)
        EXPECT_TRUE(Near(plane->material()->GetColor("_BaseColor"), {0, 0.6509f, 0.1366f, 0.8f})) << "light 5";
    // Underglow and shadow exclude each other: light 5 turns the shadow off, and the out-of-range
    // test below finds no underglow and the shadow on.
    EXPECT_FALSE(look.carShadow_GO->activeSelf());
    EXPECT_EQ(look.carNamePlate->text, "ROCKET 9");
    EXPECT_TRUE(look.transform().Find("WheelsHolder/Wheel_L/WheelType5"));
    look.UpdateMultiplayerWheelRotation(10);
    look.UpdateMultiplayerWheelRotation(10);
    // Stance 4 becomes 4 degrees about z, with the sign changing from wheel to wheel: -4 front
    // left, 4 front right, -4 back right.
    EXPECT_TRUE(Posed(look.transform().Find("WheelsHolder/Wheel_L"), {0, 0, -4})) << "camber from \"s\"";
    EXPECT_TRUE(Posed(look.transform().Find("WheelsHolder/Wheel_R"), {200, 180, 4}));
    EXPECT_TRUE(Posed(look.transform().Find("WheelsHolder/Wheel_Back_R"), {0, 180, -4}));
    // One step's worth of spin although two updates were made: at 60 frames a second 10 * 45 / 60
    // is 7.5 degrees. The right wheel turns by the same amount with the opposite sign.
    const float spun = 10 * 45 * race.h.dt;
    EXPECT_TRUE(Posed(look.frontLeftWheelTransform.get(), {spun, 0, 0})) << "spins with the reported speed";
    EXPECT_TRUE(Posed(look.frontRightWheelTransform.get(), {-spun, 0, 0}));
}

TEST(OpponentLook, TheGhostsAlphaFollowsItsDistanceAndKeepsItsPaint) {
    RaceFixture race;
    MultiplayerRace(race);
    CarSettings& look = SpawnOpponent({});
    race.Seconds(0.6f);  // the paint request waits half a second
    race.gm().enableMultiplayerOpponent = false;
    // Index 2 is the record's coi. Just the rgb comes from the table; the alpha is 0.2 before
    // ghosting and afterwards whatever ControlGhostAlpha was given.
    const engine::Color paint = race.gm().colorCode[2];
    EXPECT_TRUE(Near(look.carBodyRenderer->material()->color(), {paint.r, paint.g, paint.b, 0.2f}));
    look.GhostMaterialEnableForMultiplayerInGameplay();
    EXPECT_TRUE(look.canControlAlphaOfTheGhost);
    for (engine::Renderer* r : {look.carBodyRenderer.get(), look.carMatteRenderer.get(), look.carGlassRenderer.get()})
        EXPECT_TRUE(r->material()->transparent()) << "see-through ghost materials";
    // Index 3 is the record's ci, so the ghost has to stand at the height that belongs to its own
    // template.
    EXPECT_NEAR(look.transform().position().y, race.gm().carHeightAdjust[3], 1e-5f);
    // The client passes d / 60 inside 60 along z, and 1 at or beyond it.
    struct Case { float distance, alpha; };
    // 30 gives 30 / 60 = 0.5 and 15 gives 0.25, while 60 and 0 both fall outside the strict bounds
    // and give 1. Ending on 15 also shows that the alpha comes down again after being full.
    for (const Case& c : {Case{30, 0.5f}, Case{60, 1}, Case{0, 1}, Case{15, 0.25f}}) {
        look.ControlGhostAlpha(c.distance > 0 && c.distance < 60 ? c.distance / 60 : 1);
        EXPECT_TRUE(Near(look.carBodyRenderer->material()->color(), {paint.r, paint.g, paint.b, c.alpha})) << c.distance;
        EXPECT_NEAR(look.carGlassRenderer->material()->color().a, c.alpha, 1e-5f) << c.distance;
        EXPECT_NEAR(look.carMatteRenderer->material()->color().a, c.alpha, 1e-5f) << c.distance;
    }
}

// Four fields are wrong at once and each falls back by itself: light, stance and color to 0, the
// place to the last one. The car id stays valid, so the template is still car 3.
TEST(OpponentLook, ARecordOutOfRangeIsIgnored) {
    RaceFixture race;
    MultiplayerRace(race);
    Spawn bad;
    bad.li = 40;
    bad.s = 50;
    bad.place = 9;
    bad.coi = -3;
    CarSettings& look = SpawnOpponent(bad);
    // Long enough for the delayed paint request to run, so the color check covers the bad index
    // after it was used.
    race.Seconds(0.6f);
    race.gm().enableMultiplayerOpponent = false;
    EXPECT_EQ(look.lightId, 0);
    EXPECT_FALSE(look.parentofBottomLight_GO) << "no underglow for light 40";
    EXPECT_TRUE(look.carShadow_GO->activeSelf());
    EXPECT_FLOAT_EQ(look.multiplayer_StanceValue, 0);
    EXPECT_EQ(look.colorId, 0);
    // Lobby place 9 is no place: the car stands at the last one.
    const engine::Vector3 last = race.gm().opponentPlayersLobbyPosition[4];
    EXPECT_NEAR((look.transform().position() - last).Magnitude(), 0, 1e-4f);
}

TEST(OpponentLook, TheHornSoundsByDistanceForOneAndAHalfSecondsAtMost) {
    RaceFixture race;
    MultiplayerRace(race);
    CarSettings& look = SpawnOpponent({});
    race.Frames(2);
    race.gm().enableMultiplayerOpponent = false;
    ASSERT_TRUE(race.gm().gameCameraTransform && look.carHorn);
    // Read before the first horn update, because that update scales the volume and the end of the
    // request has to restore this value.
    const float full = look.hornAudioSoundVol;
    const engine::Vector3 p = look.transform().position();
    // Puts the car 50 beyond the camera along z, where the horn is expected at 0.5 * 0.6 = 0.3 of
    // its full volume.
    look.transform().SetPosition({p.x, p.y, race.gm().gameCameraTransform->position().z + 50});
    look.playThisOpponentHorn = true;
    // The length of the request is counted from this stamp, so it has to be set together with the
    // flag.
    look.lastHornPlayedTime = engine::Time::time();
    look.UpdateOtherPlayerCarHorn();
    EXPECT_TRUE(look.carHorn->enabled());
    EXPECT_NEAR(look.carHorn->volume, 0.5f * 0.6f * full, 1e-4f);
    race.Seconds(1.3f);
    look.UpdateOtherPlayerCarHorn();
    EXPECT_FALSE(look.carHorn->enabled()) << "the request ends after 1.2 s";
    EXPECT_FLOAT_EQ(look.carHorn->volume, full);
    EXPECT_FALSE(look.playThisOpponentHorn);
}
