// The race side of a room against the stand-in: the application ping and its indicator, the
// opponents moved from their reports, the standings, the horn and the taunts.
#include <cmath>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/host/script_runner.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/online_fixture.h"
#include "game/driving/car_settings.h"
#include "game/modes/career_race_mode_game_play.h"
#include "game/online/emoji_multiplayer.h"
#include "game/online/multiplayer_mike_control.h"
#include "game/online/network_identity.h"
#include "game/online/network_transform.h"
#include "game/online/ping_script.h"

using namespace game;
using Json = SocketTestServer::Json;


class RaceSync : public SocketTest {
protected:
    // Sends `event` from the stand-in to the game and runs frames with real pauses until `done`.
    template <class F>
    bool Emit(const std::string& event, const Json& data, F done) {
        // The command only asks for the event to be sent. It reaches the game later, so the result
        // is whether `done` became true in time, and `done` must test something the event itself
        // changes.
        server.Command({{"cmd", "emit"}, {"event", event}, {"data", data}});
        return Until(done);
    }
    // Counts over the whole log, so a test takes a count beforehand and subtracts it, or clears
    // the log first.
    size_t SentCount(const std::string& event) { return Emitted(server.Log(), event).size(); }
    // A finger pressed at `at`, moved by `by` and lifted, a frame each; `held` runs before it lifts.
    template <class F>
    void Drag(engine::Vector2 at, engine::Vector2 by, F held) {
        // Each pointer step gets a frame of its own so that the game sees press, move and release
        // as separate states. Injecting them all before one frame would leave no frame in which
        // the pointer is held at its moved place.
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
        h.Frames(1);
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Move, at + by);
        h.Frames(1);
        held();
        // Lifted where the move ended, so that the release itself adds no movement. Two frames
        // follow, which lets the effects of the release show before the caller checks them.
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at + by);
        h.Frames(2);
    }
};

TEST_F(RaceSync, PingsAboutOncePerSecondAndMeasuresThePongOnTheGamesClock) {
    ConnectAndRegister();
    // A ping of the frame that opened the connection went nowhere; the next comes within a second.
    const float registered = engine::Time::unscaledTime();
    // A start time later than `registered` proves that the ping was begun after registration, not
    // left over from the frame that opened the connection.
    ASSERT_TRUE(Until([&] { return client->pingStartTime > registered; }));
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !Emitted(log, "ping").empty(); }));
    const size_t before = SentCount("ping");
    h.Seconds(5);
    // Five seconds of game time must yield at least four pings, not five, because the count can
    // begin anywhere within a one-second interval.
    ASSERT_TRUE(server.WaitForLog([&](const Json& log) { return Emitted(log, "ping").size() >= before + 4; }));
    // Gives a late ping time to reach the log. Without this pause the upper bound below could pass
    // merely because the extra message had not arrived yet.
    GameHarness::PauseMilliseconds(200);
    const size_t pings = SentCount("ping") - before;
    EXPECT_GE(pings, 4u);
    EXPECT_LE(pings, 5u) << "never more often than once a second";

    // The ping goes out in some frame; the pong is handled 12 frames later, however long the
    // machine took in between.
    const float sentAt = client->pingStartTime;
    // Steps to the exact frame in which a ping starts, so that the frames counted from here are
    // exact. The limit of 120 frames is two seconds at 60 a second, twice the interval between
    // pings.
    int frames = 0;
    while (client->pingStartTime == sentAt && frames < 120) {
        h.Frames(1);
        ++frames;
    }
    ASSERT_NE(client->pingStartTime, sentAt);
    // Eleven frames here and the one after the pause make twelve, so the expected time is 12 x
    // 1000 / 60 = 200 ms.
    h.Frames(11);
    server.Command({{"cmd", "emit"}, {"event", "pong"}});
    // The long real pause serves two ends: the pong has arrived before the single frame that must
    // handle it, and a measurement taken on the machine's clock would read over 1000 ms instead of
    // 200.
    GameHarness::PauseMilliseconds(1000);
    h.Frames(1);
    EXPECT_NEAR(gm->serverPingTime, 12 * 1000.0f / 60, 0.5f);
    EXPECT_GT(gm->lastMultiplayerPongTime, 0);
}

// One latency and the look expected for it. `sprite` is an index into the indicator's own sprite
// list, and `name` becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct PingShown {
    // GoogleTest finds this by its name and uses it to print the parameter, in place of a dump of
    // the struct's bytes.
    friend void PrintTo(const PingShown& c, std::ostream* os) { *os << c.ms << " ms"; }
    const char* name;
    float ms;
    int sprite;
    engine::Color colour;
    const char* text;
};

class PingIndicator : public RaceSync, public ::testing::WithParamInterface<PingShown> {};

TEST_P(PingIndicator, ShowsTheLatencyInItsBand) {
    const PingShown& c = GetParam();
    const char* icon = "Multiplayer_NetworkClient/Toast_Canvas/Ping/PingIcon";
    h.Seconds(1.1f);
    EXPECT_FALSE(GameHarness::Shown(icon)) << "out of a room";
    // The state is written straight into the manager, without a room or a pong, which lets the
    // borders between the bands be hit to the millisecond.
    gm->inGlobalRoom = true;
    gm->serverPingTime = c.ms;
    h.Seconds(1.1f);
    ASSERT_TRUE(GameHarness::Shown(icon));
    auto* ping = engine::SceneObject::Find("Multiplayer_NetworkClient/Toast_Canvas/Ping")->GetComponent<PingScript>();
    EXPECT_EQ(ping->pingLevel_Text->text, c.text);
    EXPECT_EQ(ping->ping_Image->sprite, ping->pingSprite[size_t(c.sprite)]);
    EXPECT_EQ(ping->ping_Image->color, c.colour);
    // Leaving the room must hide the icon in the very next frame, whereas showing it was given
    // more than a second.
    gm->inGlobalRoom = false;
    h.Frames(1);
    EXPECT_FALSE(GameHarness::Shown(icon));
}

const engine::Color kGreen{0.3372f, 0.7921f, 0.0039f, 1}, kOrange{1, 0.5627f, 0, 1}, kRed{1, 0.2311f, 0.4384f, 1};

// The values sit on both sides of each border: 150 still belongs to the first band and 151 opens
// the second, 250 still belongs to the second and 251 opens the third.
INSTANTIATE_TEST_SUITE_P(Bands, PingIndicator,
                         ::testing::Values(PingShown{"Ms40", 40, 0, kGreen, "40"}, PingShown{"Ms150", 150, 0, kGreen, "150"},
                                           PingShown{"Ms151", 151, 1, kOrange, "151"},
                                           PingShown{"Ms250", 250, 1, kOrange, "250"},
                                           PingShown{"Ms251", 251, 2, kRed, "251"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a room race: the own player and opponents spawned by the stand-in, the race scene ----

namespace {

// Builds the data of a `spawn` event. Only the id, the slot, the name and the car differ between
// racers; the rest is the same for all. The car number matters to later checks, since the expected
// height of an opponent is looked up by it.
Json SpawnRecordFor(const std::string& id, int index, const std::string& name, int car) {
    return {{"i", id}, {"index", index}, {"un", name}, {"ci", car}, {"wi", 0}, {"coi", 1}, {"li", -1}, {"s", 0},
            {"np", "PLATE"}, {"sul", 1}, {"bul", 1}, {"hul", 1}, {"ali", 0}, {"uc", 50000}, {"h", 0}, {"pr", 0},
            {"mp", 3}, {"uls", 1}, {"trp", 0}, {"trw", 0}, {"lighting", 0}, {"l", 0}, {"ri", 0}, {"loi", "L1"}};
}

// Builds the data of an `updatePosition` event as an opponent's report arrives. The position has
// no height, `l` is the forward speed in metres a second, and `s` times `m` is the sideways speed.
// With the defaults a car has no sideways motion.
Json Report(const std::string& id, float x, float z, float l, float s = 0, float m = 0, float a = 0, float c = 0) {
    return {{"d", id}, {"p", {{"x", x}, {"z", z}}}, {"l", l}, {"s", s}, {"m", m}, {"a", a}, {"c", c}};
}

}  // namespace

class RoomRace : public RaceSync {
protected:
    // The own player "p1" in slot 0 and opponents in the next slots, then the race scene of
    // Green after its countdown and the server's start.
    void EnterRace(const std::vector<std::string>& opponents = {"p9"}, int ownSlot = 0) {
        // The steps build on each other: garage, connection, spawned racers, race scene, then the
        // start. A test that needs a different handshake must send it before calling this, because
        // the connection is made here.
        EnterGarage();
        ConnectAndRegister();
        gm->userLastSelectedGameMode = Multiplayer;
        gm->inGlobalRoom = true;  // as the lobby sets it when it joins
        server.Command({{"cmd", "emit"}, {"event", "spawn"}, {"data", SpawnRecordFor("p1", ownSlot, "ZOE", 0)}});
        int slot = 0;
        for (const std::string& id : opponents) {
            // Keeps the own slot free. With `ownSlot` 1 and opponents p9 and p7, p9 gets slot 0,
            // then slot 1 is passed over and p7 gets slot 2.
            if (slot == ownSlot) ++slot;
            server.Command({{"cmd", "emit"}, {"event", "spawn"}, {"data", SpawnRecordFor(id, slot++, "RIVAL" + id, 3)}});
        }
        // The own player is spawned by the server too, hence one more object than there are
        // opponents. The scene change must not begin until all of them exist.
        ASSERT_TRUE(Until([&] { return client->serverObjects.size() == opponents.size() + 1; }));
        h.Seconds(0.6f);
        // The same location picks the scene to load below, so the two must be changed together.
        gm->multiplayerLocation = Green;
        gm->lobbyState = LobbyState::InGame;
        client->ResetThePositionIfTheOpponentPlayers();
        client->RotateTheOpponentsForGame();
        gm->currentScene = SceneName::GameScene;
        engine::SceneObject::Find("LoadScene")->GetComponent<LoadSceneController>()->LoadLevel(kRaceScenes[Green]);
        ASSERT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == kRaceScenes[Green]; }));
        // Either flag shows that the scene has come far enough for the start. The start event is
        // sent only after that, and the race counts as entered once the game has acted on it.
        ASSERT_TRUE(Until([&] { return gm->gameStarted || gm->multiplayerGameTimerStarted; }, 15));
        server.Command({{"cmd", "emit"}, {"event", "CanStartTheRace"}});
        ASSERT_TRUE(Until([&] { return gm->canStartRace; }));
    }
    // Throws for an id that was never spawned, so a wrong id ends the test instead of reading some
    // other car.
    engine::Transform& Car(const std::string& id) { return client->serverObjects.at(id)->transform(); }
    // Sends a report and steps one frame at a time until the frame that handled it; the car's
    // position just before that frame is in `before`.
    bool ReportHandled(const Json& report, engine::Vector3& before) {
        // The counter of handled reports is the signal, so the report must be one the game
        // accepts. A rejected one leaves the counter alone, and the loop runs out and returns
        // false.
        const int count = client->numberOfServerSync;
        const std::string id = report["d"];
        server.Command({{"cmd", "emit"}, {"event", "updatePosition"}, {"data", report}});
        for (int i = 0; i < 2000; ++i) {
            // Taken anew before each frame, so when the counter moves, `before` holds the place
            // from which the handling frame itself moved the car. That makes the very first step
            // after a report measurable.
            before = Car(id).position();
            h.Frames(1);
            if (client->numberOfServerSync != count) return true;
            GameHarness::PauseMilliseconds(2);
        }
        return false;
    }
};

TEST_F(RoomRace, AFreshFarReportIsApproachedByATenthOfTheGapEachFrame) {
    EnterRace();
    const float z0 = Car("p9").position().z;
    engine::Vector3 before;
    ASSERT_TRUE(ReportHandled(Report("p9", 1.75f, z0 + 100, 20), before));
    // Aimed half a second ahead: 100 + 0.5 x 20.
    const float target = z0 + 110, height = gm->carHeightAdjust[3];
    // The first round checks the frame that handled the report, because `before` comes from just
    // ahead of it. With a gap of 110 m the car moves 11 m, leaving 99, then 9.9, and so on. Five
    // rounds stay inside the 0.1 s in which a report counts as fresh.
    for (int frame = 0; frame < 5; ++frame) {
        const engine::Vector3 now = Car("p9").position();
        EXPECT_NEAR(now.z, before.z + (target - before.z) * 0.1f, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(now.x, before.x + (1.75f - before.x) * 0.1f, 1e-4f) << "frame " << frame;
        // The height is not approached by tenths like the other two axes: it is right from the
        // first frame. Index 3 is the car that `EnterRace` gives to opponents.
        EXPECT_NEAR(now.y, height, 1e-4f);
        before = now;
        h.Frames(1);
    }
}

TEST_F(RoomRace, AStaleReportOrANearOneIsDeadReckoned) {
    EnterRace();
    engine::Vector3 before;
    // Far, but older than 0.1 s from the seventh frame on: from then on speed and steering only.
    ASSERT_TRUE(ReportHandled(Report("p9", 0, Car("p9").position().z + 200, 20, 0.5f, 3), before));
    // Twelve frames, well past the six in which the report still pulls the car toward its target.
    h.Seconds(0.2f);
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 20; ++frame) {
        // At 20 m a second a frame adds 0.333 m forward, and steering 0.5 times 3 adds 0.025 m
        // sideways. The car is still some way from the reported place, so any remaining correction
        // would show as a larger step.
        before = Car("p9").position();
        h.Frames(1);
        const engine::Vector3 now = Car("p9").position();
        EXPECT_NEAR(now.z - before.z, 20 * dt, 1e-3f) << "the reported speed, once the correction window closed";
        EXPECT_NEAR(now.x - before.x, 0.5f * dt * 3, 1e-4f) << "steering x multiplier per second";
    }
    // Fresh but within 2 m of the car (and not the 20th report): dead reckoning too.
    h.Seconds(0.3f);
    const float z = Car("p9").position().z;
    // The next report to be handled will carry this number. Each 20th one is treated differently
    // even when the car is near, so the test makes sure it has not landed on one.
    ASSERT_NE((client->numberOfServerSync + 1) % 20, 0);
    ASSERT_TRUE(ReportHandled(Report("p9", 0, z - 9.5f, 20), before));  // aims at z + 0.5
    // The aim is 9.5 m back plus half a second at 20 m a second, so half a metre ahead of where
    // the car was. Correcting by a tenth would move it about 0.05 m, while dead reckoning moves it
    // 0.333 m, so the two are easily told apart.
    const engine::Vector3 now = Car("p9").position();
    EXPECT_NEAR(now.z - before.z, 20 * dt, 1e-3f);
}

TEST_F(RoomRace, OutOfFormReportsAndReportsForNoOpponentChangeNothing) {
    EnterRace();
    struct Case { const char* name; Json report; };
    // The broken reports are copies of a well-formed one with a single thing wrong, so a rejection
    // can only come from that one thing.
    Json noSpeed = Report("p9", 0, 500, 20);
    noSpeed.erase("l");
    Json quoted = Report("p9", 0, 500, 20);
    quoted["p"]["z"] = "500";
    const Case cases[] = {
        {"unknown id", Report("p7", 0, 500, 20)},
        {"own id", Report("p1", 0, 500, 20)},
        {"speed missing", noSpeed},
        {"position as text", quoted},
        {"no position", {{"d", "p9"}, {"l", 20}, {"s", 0}, {"m", 0}, {"a", 0}, {"c", 0}}},
    };
    for (const Case& c : cases) {
        const int count = client->numberOfServerSync;
        server.Command({{"cmd", "emit"}, {"event", "updatePosition"}, {"data", c.report}});
        // The condition is never true, so this simply runs frames for 0.3 s. When an event must
        // have no effect there is nothing to wait for, only time in which an effect would have
        // shown.
        Until([&] { return false; }, 0.3f);
        EXPECT_EQ(client->numberOfServerSync, count) << c.name;
        EXPECT_LT(Car("p9").position().z, 400) << c.name;
        EXPECT_LT(Car("p1").position().z, 400) << c.name;
    }
}

TEST_F(RoomRace, TheGhostFadesWithItsDistanceFromTheCamera) {
    EnterRace();
    struct Case { const char* name; float ahead; };
    // Ahead of the camera by about this many metres once the car has closed most of the gap.
    const Case cases[] = {{"near", 12}, {"half way", 30}, {"far", 120}};
    for (const Case& c : cases) {
        // Repeated reports keep the target fresh, since one alone pulls the car for only 0.1 s.
        // The target is worked out again from the camera each time, and the speed of 0 means that
        // nothing is added ahead of it.
        for (int i = 0; i < 30; ++i) {
            const float camera = gm->gameCameraTransform->position().z;
            server.Command({{"cmd", "emit"}, {"event", "updatePosition"}, {"data", Report("p9", -1.75f, camera + c.ahead, 0)}});
            Until([&] { return false; }, 0.05f);
        }
        h.Frames(1);
        // The car only comes close to its target, so the expected fade is computed from the
        // distance actually reached and not from the one in the case.
        const float d = std::fabs(gm->gameCameraTransform->position().z - Car("p9").position().z);
        CarSettings* look = client->otherPlayersCarSettings.at("p9").get();
        const float alpha = look->carBodyRenderer->material()->color().a;
        // Opacity grows evenly up to 60 m and stays full beyond: 12 m gives 0.2, 30 m gives 0.5,
        // and 120 m gives 1.
        if (d < 60) EXPECT_NEAR(alpha, d / 60, 0.02f) << c.name << " at " << d << " m";
        else EXPECT_EQ(alpha, 1) << c.name << " at " << d << " m";
    }
}

TEST_F(RoomRace, StandingsFollowTheDistancesEveryHalfSecond) {
    server.Command({{"cmd", "handshake"}, {"roomSize", 3}});  // a full room of three
    EnterRace({"p8", "p9"});
    // The list holds slots in order of rank, not ranks in order of slot. The own player is slot 0,
    // p8 is 1 and p9 is 2, so {1, 2, 0} means p8 leads, p9 follows and the own player is last.
    auto ranks = [&] { return gm->careerRacePlayersRankIndex; };
    // The own car's place is the zero point for the reported distances; a negative `ahead` puts an
    // opponent behind it.
    const float base = Car("p1").position().z;
    auto report = [&](const std::string& id, float ahead) {
        server.Command({{"cmd", "emit"}, {"event", "updatePosition"}, {"data", Report(id, 0, base + ahead, 0)}});
    };
    struct Step { float p8, p9; std::vector<int> ranks; };
    const Step steps[] = {
        {500, 250, {1, 2, 0}},
        {500, 900, {2, 1, 0}},
        {-300, -200, {0, 2, 1}},
    };
    for (const Step& s : steps) {
        // About a second of reports for both cars, enough for them to close most of the gap and
        // pass each other before the order is read.
        for (int i = 0; i < 20; ++i) {
            report("p8", s.p8);
            report("p9", s.p9);
            Until([&] { return false; }, 0.05f);
        }
        // Longer than the half second between two updates of the standings, so at least one falls
        // after the cars have moved.
        h.Seconds(0.6f);
        EXPECT_EQ(ranks(), s.ranks);
        auto* standings = careerRaceModeGamePlay::instance.get();
        ASSERT_TRUE(standings);
        // Each racer's entry moved to the end in rank order: the leader's entry comes first.
        std::vector<int> order;
        // Collects the sibling positions of the entries from first to last rank. They must rise,
        // though not by one each time, so other children between them do no harm.
        for (int slot : s.ranks) order.push_back(standings->opponentsSlots[size_t(slot)]->GetSiblingIndex());
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
}

TEST(RankSort, FarthestFirstAndEqualDistancesKeepTheirOrder) {
    struct Case { const char* name; std::vector<float> distances; std::vector<int> ranks, sorted; bool changed; };
    const Case cases[] = {
        {"already in order", {300, 200, 100}, {0, 1, 2}, {0, 1, 2}, false},
        {"reversed", {100, 200, 300}, {0, 1, 2}, {2, 1, 0}, true},
        {"equal keep their order", {100, 100, 100}, {2, 0, 1}, {2, 0, 1}, false},
        {"one passes", {300, 100, 200, 50}, {3, 1, 0, 2}, {3, 0, 1, 2}, true},
    };
    GameHarness h;
    h.Boot();
    for (const Case& c : cases) {
        // The sort works in place on both lists, so it gets copies and the case stays as written
        // for the comparison.
        std::vector<float> d = c.distances;
        std::vector<int> r = c.ranks;
        // Cleared for each case, or a change reported by an earlier case would still be standing
        // when an unchanged order is checked.
        GameManager::instance->playersRankUpdated = false;
        // The two lists are paired by position: a distance belongs to the racer at the same place
        // in the other list. In the last case 200 belongs to racer 0 and overtakes 100 of racer 1,
        // which turns {3, 1, 0, 2} into {3, 0, 1, 2}.
        NetworkClient::instance->SortThePlayersPositions(d, r);
        EXPECT_EQ(r, c.sorted) << c.name;
        EXPECT_EQ(GameManager::instance->playersRankUpdated, c.changed) << c.name;
    }
}

TEST_F(RoomRace, AnOpponentsTauntShowsForThreeSecondsWithItsSound) {
    EnterRace();
    auto* taunt = client->emojiMultiplayer.at("p9")->GetComponent<EmojiMultiplayer>();
    ASSERT_TRUE(taunt && taunt->isOpponent);
    EXPECT_FALSE(taunt->emojiPlane_GO->activeSelf());
    // The number arrives as text here and as a plain number in other tests; both forms are
    // accepted.
    ASSERT_TRUE(Emit("EmojiTaunt", {{"i", "p9"}, {"e", "5"}}, [&] { return taunt->emojiPlane_GO->activeSelf(); }));
    // The taunt takes the place of this group, which has to come back once the taunt is gone.
    EXPECT_FALSE(taunt->multiplayerOpponentGroup_GO->activeSelf());
    EXPECT_EQ(taunt->emojiRenderer->material()->mainTexture(), taunt->emojiSprites[5]);
    EXPECT_TRUE(taunt->emojiAudioSource->isPlaying());
    EXPECT_EQ(taunt->emojiAudioSource->clip->name, "Emoji_5");
    // The two waits of 2.8 s and 0.3 s enclose the three seconds: still shown at 2.8, gone by 3.1.
    h.Seconds(2.8f);
    EXPECT_TRUE(taunt->emojiPlane_GO->activeSelf());
    h.Seconds(0.3f);
    EXPECT_FALSE(taunt->emojiPlane_GO->activeSelf()) << "gone 3 s after it came";
    EXPECT_TRUE(taunt->multiplayerOpponentGroup_GO->activeSelf());
}

TEST_F(RoomRace, ATauntOutsideTheEightOrForNoOpponentShowsNothing) {
    EnterRace();
    auto* taunt = client->emojiMultiplayer.at("p9")->GetComponent<EmojiMultiplayer>();
    // Valid taunts run from 0 to 7, so 8 and -1 lie just outside. Then come text that is no
    // number, a missing number, the own id, and an id that is not in the room.
    const Json cases[] = {
        {{"i", "p9"}, {"e", 8}}, {{"i", "p9"}, {"e", -1}}, {{"i", "p9"}, {"e", "x"}}, {{"i", "p9"}},
        {{"i", "p1"}, {"e", 2}}, {{"i", "p7"}, {"e", 2}},
    };
    for (const Json& c : cases) {
        server.Command({{"cmd", "emit"}, {"event", "EmojiTaunt"}, {"data", c}});
        Until([&] { return false; }, 0.3f);
        EXPECT_FALSE(taunt->emojiPlane_GO->activeSelf()) << c.dump();
        EXPECT_FALSE(taunt->emojiAudioSource->isPlaying()) << c.dump();
    }
    // The ninth case: a good one still shows.
    ASSERT_TRUE(Emit("EmojiTaunt", {{"i", "p9"}, {"e", 7}}, [&] { return taunt->emojiPlane_GO->activeSelf(); }));
}

TEST_F(RoomRace, TheTauntSoundFadesWithDistanceForASecondAndAHalf) {
    EnterRace();
    auto* taunt = client->emojiMultiplayer.at("p9")->GetComponent<EmojiMultiplayer>();
    const float full = taunt->emojiAudioSoundVol;
    ASSERT_TRUE(Emit("EmojiTaunt", {{"i", "p9"}, {"e", 1}}, [&] { return taunt->playOpponentEmoji; }));
    h.Frames(1);
    const float d = std::fabs(gm->gameCameraTransform->position().z - Car("p9").position().z);
    // The loudness falls evenly to nothing at 100 m, and 0.6 of the source's own volume is the
    // most it reaches. At 25 m that is 0.75 x 0.6 = 0.45 of it; the clamp keeps it at zero farther
    // away.
    EXPECT_NEAR(taunt->emojiAudioSource->volume, std::clamp(1 - d / 100, 0.0f, 1.0f) * full * 0.6f, 1e-3f);
    h.Seconds(1.6f);
    EXPECT_FALSE(taunt->playOpponentEmoji) << "the fade stops after 1.5 s";
}

TEST_F(RoomRace, ARelayedHornSoundsOnThatOpponentsCar) {
    EnterRace();
    CarSettings* look = client->otherPlayersCarSettings.at("p9").get();
    // The event names only the racer. The flag is raised when it is handled, and the sound itself
    // is checked one frame later.
    ASSERT_TRUE(Emit("UpdateHorn", {{"i", "p9"}}, [&] { return look->playThisOpponentHorn; }));
    h.Frames(1);
    EXPECT_TRUE(look->carHorn->enabled());
    h.Seconds(1.3f);
    EXPECT_FALSE(look->playThisOpponentHorn) << "1.2 s of horn";
}

TEST_F(RoomRace, TheOwnCarReportsAboutTenTimesASecondRoundedToHundredths) {
    EnterRace();
    h.Seconds(2.5f);  // attached to the car 2 s into the scene
    GameHarness::PauseMilliseconds(500);  // what these frames sent has arrived
    server.Command({{"cmd", "clearLog"}});
    // At one report per 0.1 s, two seconds allow 20 at most. The lower bound is 15 because a
    // report can only leave on a frame, which stretches the interval.
    h.Seconds(2);
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Emitted(log, "updatePosition").size() >= 15; }));
    GameHarness::PauseMilliseconds(300);
    const std::vector<Json> reports = Emitted(server.Log(), "updatePosition");
    EXPECT_GE(reports.size(), 15u);
    EXPECT_LE(reports.size(), 20u) << "at most one per 0.1 s";
    const Json& last = reports.back();
    std::vector<std::string> keys;
    for (auto it = last.begin(); it != last.end(); ++it) keys.push_back(it.key());
    // This compares the order of the keys as well as their names. There is no `d`: the own report
    // does not say whose it is, unlike the ones that arrive for opponents.
    EXPECT_EQ(keys, (std::vector<std::string>{"p", "l", "s", "m", "a", "c"}));
    EXPECT_EQ(last["p"].size(), 2u);
    // Times 100, a value rounded to hundredths is a whole number again. The small tolerance is for
    // what a float cannot hold exactly.
    for (const Json& r : reports)
        for (float v : {r["p"]["x"].get<float>(), r["p"]["z"].get<float>(), r["l"].get<float>(), r["s"].get<float>()})
            EXPECT_NEAR(v * 100, std::nearbyint(v * 100), 1e-2f) << r.dump();
    EXPECT_NEAR(last["p"]["z"].get<float>(), Car("p1").position().z, 5) << "the own object rides with the car";
}

TEST(OwnReport, ValuesGoOutWithTwoDecimalsHalvesToEven) {
    struct Case { float value, sent; };
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes to the even 12 and
    // 37.5 to the even 38. Rounding halves away from zero would give 0.13 for the first.
    const Case cases[] = {{0.125f, 0.12f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {12.3456f, 12.35f}, {0, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(NetworkTransform::RoundToHundredths(c.value), c.sent) << c.value;
}

TEST_F(RoomRace, HoldingTheHornSendsItAboutOnceASecond) {
    EnterRace();
    GameHarness::PauseMilliseconds(500);
    // Horn messages are counted over the whole log, so it must be empty before the press.
    server.Command({{"cmd", "clearLog"}});
    engine::SceneObject* horn = engine::FindShown("Horn");
    ASSERT_TRUE(horn);
    engine::Vector2 at;
    ASSERT_TRUE(engine::DrawnCentre(*horn, at));
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
    // In 3.5 s, one message a second gives three or four, depending on whether the first goes out
    // at once.
    h.Seconds(3.5f);
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
    h.Frames(2);
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Emitted(log, "UpdateHorn").size() >= 3; }));
    GameHarness::PauseMilliseconds(300);
    const size_t sent = Emitted(server.Log(), "UpdateHorn").size();
    EXPECT_GE(sent, 3u);
    EXPECT_LE(sent, 4u);
}

TEST_F(RoomRace, TheTauntPickerHeldAtItsRimSendsThatTaunt) {
    EnterRace();
    server.Command({{"cmd", "clearLog"}});
    struct Case { const char* name; engine::Vector2 drag; int sent; };
    // A `sent` of -1 marks a pull that must send nothing. That one is only 13 pixels long and ends
    // short of the rim, while the other two go far beyond it.
    const Case cases[] = {{"up", {40, 300}, 0}, {"down", {40, -300}, 3}, {"not to the rim", {5, 12}, -1}};
    int expected = 0;
    for (const Case& c : cases) {
        // Looked up again in each round, because the stick is hidden while a sent taunt shows.
        engine::SceneObject* stick = engine::FindShown("Emoji_Taunt");
        ASSERT_TRUE(stick);
        engine::Vector2 at;
        // The stick's round background takes the press.
        auto* background = stick->GetComponentInChildren<engine::Image>();
        ASSERT_TRUE(background && engine::DrawnCentre(background->gameObject(), at));
        Drag(at, c.drag, [&] { EXPECT_TRUE(GameHarness::Shown("EmojiGroup")) << c.name << ": the ring while held"; });
        EXPECT_FALSE(GameHarness::Shown("EmojiGroup")) << c.name;
        if (c.sent < 0) continue;
        ++expected;
        ASSERT_TRUE(server.WaitForLog([&](const Json& log) { return int(Emitted(log, "EmojiTaunt").size()) == expected; }))
            << c.name;
        // The whole message is compared, so the taunt's number must be its only content, without
        // the sender's id.
        EXPECT_EQ(Emitted(server.Log(), "EmojiTaunt").back().dump(), "{\"e\":" + std::to_string(c.sent) + "}") << c.name;
        h.Seconds(3.1f);  // the stick rests while the sent taunt shows
    }
    GameHarness::PauseMilliseconds(300);
    EXPECT_EQ(int(Emitted(server.Log(), "EmojiTaunt").size()), expected) << "nothing for a release short of the rim";
}

TEST_F(RoomRace, TheOwnTauntShowsInTheOwnRowOfTheStandingsForThreeSecondsWhileTheStickRests) {
    // The own player sits in slot 1, between p9 in slot 0 and p7 in slot 2, so a display that
    // simply used the first row would be caught.
    EnterRace({"p9", "p7"}, 1);
    engine::SceneObject* stick = engine::FindShown("Emoji_Taunt");
    ASSERT_TRUE(stick);
    engine::SceneObject* row = engine::SceneObject::Find("Canvas/CareerRaceMode_GamePlay/PlayerSlots/OpponentSlot_1/Avatar/EmojiSlot");
    ASSERT_TRUE(row);
    // Reached through its parent and kept as a pointer, so the same object can be checked while
    // inactive, while shown and after it is gone.
    engine::Transform* hidden = row->transform().Find("EmojiDisplay");
    ASSERT_TRUE(hidden) << "beside the own row, the room's slot 1";
    engine::SceneObject* display = &hidden->gameObject();
    EXPECT_FALSE(display->activeSelf());
    engine::SceneObject* own = engine::SceneObject::Find("Car" + std::to_string(gm->userLastSelectedCar) + "/EmojiMultiplayer");
    ASSERT_TRUE(own);
    auto* taunt = own->GetComponent<EmojiMultiplayer>();
    ASSERT_TRUE(taunt && !taunt->isOpponent);

    engine::Vector2 at;
    ASSERT_TRUE(engine::DrawnCentre(stick->GetComponentInChildren<engine::Image>()->gameObject(), at));
    // No server answer is awaited after this: the own display, sound and stick must already have
    // changed in the frames that follow the release.
    Drag(at, {40, -300}, [] {});

    EXPECT_TRUE(display->activeSelf());
    EXPECT_EQ(display->GetComponent<engine::Image>()->sprite, engine::Resources::Load<engine::Sprite>("Emoji/3"));
    EXPECT_TRUE(taunt->emojiAudioSource->isPlaying());
    EXPECT_EQ(taunt->emojiAudioSource->clip->name, "Emoji_3");
    EXPECT_FALSE(stick->activeSelf()) << "the stick rests while the taunt shows";
    EXPECT_FALSE(gm->emojiDisplayInGamePlayDelay);
    h.Seconds(2.8f);
    EXPECT_TRUE(display->activeSelf());
    EXPECT_FALSE(stick->activeSelf());
    h.Seconds(0.3f);
    EXPECT_FALSE(display->activeSelf()) << "gone 3 s after it was sent";
    EXPECT_TRUE(stick->activeSelf());
}

// ---- the lobby: the taunt picker and the microphone button of a room ----

class LobbyTaunt : public RaceSync {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // A failed assertion inside a helper only leaves that helper. The wrapper stops the set-up
        // as well, so no test goes on with a lobby that never opened.
        ASSERT_NO_FATAL_FAILURE(OpenLobbyAsReturningGuest(4242, 5000));
        TapAt("FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button");
        // Both conditions are needed: the room must have counted a player, and the blocker must be
        // gone or it would still be up when the tests touch the screen.
        ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInGlobal >= 1 && !BlockerShown(); }, 15));
        h.Seconds(1);
    }
    // Presses the stick at its place on screen, drags by `by` pixels and lets go.
    void PullTheStick(engine::Vector2 by, bool& ringWhileHeld) {
        engine::SceneObject* stick = engine::FindShown("FX_Canvas/Multiplayer/GlobalRoomRace/Emoji_Taunt/Background");
        ASSERT_TRUE(stick);
        engine::Vector2 at;
        ASSERT_TRUE(engine::DrawnCentre(*stick, at));
        // Written only if the stick was found and pressed, so the caller has to start with false
        // for a failed pull to show as a missing ring.
        Drag(at, by, [&] { ringWhileHeld = GameHarness::Shown("FX_Canvas/Multiplayer/GlobalRoomRace/Emoji_Taunt/EmojiGroup"); });
    }
};

TEST_F(LobbyTaunt, TheRoomsPickerShowsItsRingSendsTheTauntAndShowsItOnTheOwnCarForThreeSeconds) {
    ASSERT_TRUE(GameHarness::Shown("FX_Canvas/Multiplayer/GlobalRoomRace/Emoji_Taunt"));
    EXPECT_FALSE(GameHarness::Shown("FX_Canvas/Multiplayer/PrivateRoomRace/Emoji_Taunt"));
    auto* own = engine::SceneObject::Find("CarPositionHolder/Car" + std::to_string(gm->userLastSelectedCar) +
                                          "/EmojiMultiplayer");
    ASSERT_TRUE(own);
    auto* taunt = own->GetComponent<EmojiMultiplayer>();
    ASSERT_TRUE(taunt);
    bool ring = false;
    PullTheStick({40, -300}, ring);
    EXPECT_TRUE(ring) << "the ring while the stick is held";
    EXPECT_FALSE(GameHarness::Shown("FX_Canvas/Multiplayer/GlobalRoomRace/Emoji_Taunt/EmojiGroup"));
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !Emitted(log, "EmojiTaunt").empty(); }));
    EXPECT_EQ(Emitted(server.Log(), "EmojiTaunt").back().dump(), R"({"e":3})");
    // One frame for the own car to take up the taunt after the message has been seen in the log.
    h.Frames(1);
    EXPECT_TRUE(taunt->emojiPlane_GO->activeSelf());
    EXPECT_EQ(taunt->emojiRenderer->material()->mainTexture(), taunt->emojiSprites[3]);
    EXPECT_TRUE(taunt->emojiAudioSource->isPlaying());
    ASSERT_TRUE(taunt->emojiAudioSource->clip);
    EXPECT_EQ(taunt->emojiAudioSource->clip->name, "Emoji_3");
    EXPECT_FALSE(GameHarness::Shown("FX_Canvas/Multiplayer/GlobalRoomRace/Emoji_Taunt")) << "the stick rests while it shows";
    h.Seconds(2.9f);
    EXPECT_TRUE(taunt->emojiPlane_GO->activeSelf());
    h.Seconds(0.2f);
    EXPECT_FALSE(taunt->emojiPlane_GO->activeSelf());
    EXPECT_TRUE(GameHarness::Shown("FX_Canvas/Multiplayer/GlobalRoomRace/Emoji_Taunt"));
}

TEST_F(LobbyTaunt, TheMicrophoneButtonStaysGreyWithoutAVoiceService) {
    ASSERT_TRUE(GameHarness::Shown("FX_Canvas/Multiplayer/MultiplayerMike"));
    auto* mike = MultiplayerMikeControl::instance.get();
    ASSERT_TRUE(mike);
    // Called directly, which starts the spinner without a voice channel, so the test can later see
    // that the press stops it.
    client->JoinChannelTextChange();  // a channel being joined: the spinner turns
    EXPECT_TRUE(mike->loadingImage_GO->activeSelf());
    h.Seconds(0.1f);
    // Half of the 0.2 s has passed, so the turn should be about halfway. The bounds are wide and
    // the sign is dropped, because only the fact that it is turning matters.
    const float turned = std::fabs(mike->loadingImage_Transform->localEulerAngles().z);
    EXPECT_GT(turned, 10) << "turning toward 180 in 0.2 s";
    EXPECT_LT(turned, 179);
    // The connection goes between the press and the release: the release's frame routes the
    // pointer before the lobby sees the drop (which then leaves the room), however fast the
    // socket thread closes.
    engine::SceneObject* button = engine::FindShown("FX_Canvas/Multiplayer/MultiplayerMike/Mike_Button");
    engine::Vector2 at;
    ASSERT_TRUE(button && engine::DrawnCentre(*button, at));
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
    h.Frames(1);
    client->Close();
    // Checked before any further frame runs, so the release below is certain to meet a closed
    // connection.
    ASSERT_FALSE(client->IsConnected());
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
    h.Frames(1);
    EXPECT_EQ(mike->mikeButton->sprite, mike->mike_Sprite[0]);
    EXPECT_FALSE(mike->loadingImage_GO->activeSelf()) << "grey: no spinner";
    // A press made without a connection does not record the wish for voice, in contrast to the
    // presses in a connected room in the next test.
    EXPECT_FALSE(client->userInterestedInVoice);
}

// What the README promises a player: with no voice service behind the button, a press in the
// room, connected or not, leaves it grey and never shows the loading spinner.
TEST_F(LobbyTaunt, APressOnTheMicrophoneOnlyEverShowsItsGreyLook) {
    auto* mike = MultiplayerMikeControl::instance.get();
    ASSERT_TRUE(mike);
    ASSERT_TRUE(client->IsConnected());
    // The second press checks that the button does not switch to another look or start the spinner
    // when it is used again.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(h.Tap("FX_Canvas/Multiplayer/MultiplayerMike/Mike_Button")) << press;
        h.Seconds(0.5f);
        EXPECT_EQ(mike->mikeButton->sprite, mike->mike_Sprite[0]) << press;
        EXPECT_FALSE(GameHarness::Shown("FX_Canvas/Multiplayer/MultiplayerMike/LoadingImage")) << press;
    }
    // Still true after two presses, so a second press does not take the wish back.
    EXPECT_TRUE(client->userInterestedInVoice) << "the wish is kept for a voice service";
}
