/*
 * Drives the audio hub on a bare engine runtime and checks mixer levels, delays, volumes and the
 * choice of clip. The fixture builds a game manager, a hub and the hub's sources; a test then
 * calls hub methods and, where time matters, steps frames of a tenth of a second, so fades and
 * waits pass without real time. The hub takes inputs from game manager fields such as the voice
 * setting, the selected car and the brake factor, so a test sets these before the hub reads them.
 * Mixer levels are read only after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"

using namespace engine;
using namespace game;

namespace {

// The runtime is a member, so it exists before SetUp creates scene objects, and each test gets a
// new one. gm and hub are plain pointers that own nothing.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        SceneObject& host = SceneObject::Create("SoundManager");
        hub = &host.AddComponent<SoundManager>();
        BuildSoundManager(host);
    }
    // at(0) throws when no group matches, so a wrong group name fails the test instead of reading
    // a bad element.
    float Level(const std::shared_ptr<AudioMixer>& mixer, const char* group) {
        return mixer->GroupVolumeDb(*mixer->FindMatchingGroups(group).at(0));
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return AudioClip::Create(name, 1, ClipShape::Silent);
    }
    void Frames(int n) { rt.StepFrames(n, 0.1f); }

    EngineRuntime rt;
    GameManager* gm = nullptr;
    SoundManager* hub = nullptr;
};

}  // namespace

TEST_F(Sound, EachMixerOperationMovesItsPairAndTheVoiceSettingPicksTheGamePair) {
    struct Case { int voiceEnabled; void (*op)(SoundManager&); float effectsDb, voiceDb, musicDb; };
    const Case cases[] = {
        {1, [](SoundManager& s) { s.SetGameStartSnapShot(0); }, 0, 0, 0},
        {1, [](SoundManager& s) { s.SetGameEndSnapShot(0); }, -80, 0, 0},
        {0, [](SoundManager& s) { s.SetGameStartSnapShot(0); }, 0, -80, 0},
        {0, [](SoundManager& s) { s.SetGameEndSnapShot(0); }, -80, -80, 0},
        {1, [](SoundManager& s) { s.DisableMariaVoice(0); }, 0, -80, 0},
        {0, [](SoundManager& s) { s.EnableMariaVoice(0); }, 0, 0, 0},
        {1, [](SoundManager& s) { s.YandexAdStopSnapShot(0); }, -80, -80, -80},
        {1, [](SoundManager& s) { s.YandexAdStartSnapShot(0); }, 0, 0, 0},
    };
    // The rows share one hub, so each starts from the levels the row before it left. The fourth
    // row leaves the effects at -80, yet the fifth, DisableMariaVoice, expects them at 0: it sets
    // effects and voice together. EnableMariaVoice raises the voice although the setting is 0, so
    // that setting does not hold it back.
    for (const Case& c : cases) {
        gm->mariaVoiceEnabled = c.voiceEnabled;
        c.op(*hub);
        Frames(1);
        EXPECT_FLOAT_EQ(Level(hub->sfxAudioMixer, "SFX"), c.effectsDb) << &c - cases;
        EXPECT_FLOAT_EQ(Level(hub->sfxAudioMixer, "Voice"), c.voiceDb) << &c - cases;
        EXPECT_FLOAT_EQ(Level(hub->bgAudioMixer, "Music"), c.musicDb) << &c - cases;
    }
}

TEST_F(Sound, VoiceSettingFadesOverItsSecond) {
    hub->DisableMariaVoice(0);
    Frames(1);
    // Starts from the -80 set above. Five frames of 0.1 are half of the one second, so the voice
    // stands halfway, at about -40; the fade is linear in decibels, and five more frames finish
    // it.
    hub->EnableMariaVoice(1);
    Frames(5);
    EXPECT_NEAR(Level(hub->sfxAudioMixer, "Voice"), -40, 0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(Level(hub->sfxAudioMixer, "Voice"), 0);
}

TEST_F(Sound, FocusMovesEveryPairAndAnAdvertKeepsItOnReturn) {
    gm->mariaVoiceEnabled = 1;
    rt.SendApplicationFocus(false);
    Frames(1);
    EXPECT_FLOAT_EQ(Level(hub->sfxAudioMixer, "SFX"), -80);
    EXPECT_FLOAT_EQ(Level(hub->bgAudioMixer, "Music"), -80);
    // While this flag is set, returning focus leaves the levels at -80. A focus event after the
    // flag is cleared brings them back to 0.
    gm->isAdShown = true;
    rt.SendApplicationFocus(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Level(hub->bgAudioMixer, "Music"), -80);
    gm->isAdShown = false;
    rt.SendApplicationFocus(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Level(hub->sfxAudioMixer, "Voice"), 0);
    EXPECT_FLOAT_EQ(Level(hub->bgAudioMixer, "Music"), 0);
}

TEST_F(Sound, PurchaseSoundIsTheCarSelectedWhenTheWaitEnds) {
    struct Case { int boughtCar, carWhenWaitEnds; const char* clip; float pitch; };
    // The second row buys car 2, moves to car 0 during the wait and gets car 0's clip at pitch
    // 1.8, so the selection is read late and not at the purchase.
    const Case cases[] = {
        {2, 2, "Sounds/CarPurchaseEngineSound/2", 0.7f},
        {2, 0, "Sounds/CarPurchaseEngineSound/3", 1.8f},
        {3, 12, "Sounds/CarPurchaseEngineSound/Batmobile", 1},
        {9, 9, "Sounds/CarPurchaseEngineSound/2", 1.5f},
        {14, 14, "Sounds/CarPurchaseEngineSound/CyberTruck", 1},
    };
    for (const char* path : {"Sounds/CarPurchaseEngineSound/2", "Sounds/CarPurchaseEngineSound/3",
                             "Sounds/CarPurchaseEngineSound/Batmobile", "Sounds/CarPurchaseEngineSound/CyberTruck"})
        Resources::Get().RegisterAsset(path, Clip(path));
    AudioSource& source = *hub->carPurchasedEngineStartupSound;
    for (const Case& c : cases) {
        // Clears what the previous row left, so the checks below can only pass on this row's clip.
        source.Stop();
        source.clip = nullptr;
        gm->userLastSelectedCar = c.boughtCar;
        hub->CarPurchasedEngineSound();
        Frames(10);
        gm->userLastSelectedCar = c.carWhenWaitEnds;
        hub->CarPurchasedSoundStop();  // a carousel turn stops the source, not the wait
        Frames(7);
        // 17 frames, or 1.7 seconds, are still within the wait; two more, at 1.9 seconds, are past
        // it.
        EXPECT_FALSE(source.isPlaying()) << c.boughtCar;
        Frames(2);
        ASSERT_TRUE(source.clip) << c.boughtCar;
        EXPECT_EQ(source.clip->name, c.clip) << c.boughtCar;
        EXPECT_FLOAT_EQ(source.pitch, c.pitch) << c.boughtCar;
        EXPECT_TRUE(source.isPlaying()) << c.boughtCar;
        EXPECT_EQ(hub->carPurchaseAudioClip, source.clip);
    }
    source.Stop();
    // The cars run from 0 to 14, so 15 has no engine sound. Twenty frames go past the wait, and
    // the source stays silent.
    gm->userLastSelectedCar = 15;
    hub->CarPurchasedEngineSound();
    Frames(20);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sound, PlayIfIdleRules) {
    auto first = Clip("first"), second = Clip("second");
    // Tunnel: while it plays nothing changes, not even the clip.
    hub->PlayTunnelTravellingSound(first);
    hub->PlayTunnelTravellingSound(second);
    EXPECT_EQ(hub->tunnelTravellingSound->clip, first);
    // Traffic horn, crash, own horn: the clip is always set, playback starts only when idle.
    using Play = void (*)(SoundManager&, const std::shared_ptr<AudioClip>&);
    // Each lambda has a type of its own; the conversion to Play gives the list one element type to
    // loop over.
    for (Play play : {Play([](SoundManager& s, const std::shared_ptr<AudioClip>& c) { s.PlayTrafficVehicleHornSound(c); }),
                      Play([](SoundManager& s, const std::shared_ptr<AudioClip>& c) { s.PlayCrashSound(c); }),
                      Play([](SoundManager& s, const std::shared_ptr<AudioClip>& c) { s.PlayHornSound(c); })}) {
        play(*hub, first);
        play(*hub, second);
    }
    for (auto* source : {hub->trafficVehicleHorn.get(), hub->crashSource.get(), hub->hornSource.get()}) {
        EXPECT_EQ(source->clip, second);
        EXPECT_TRUE(source->isPlaying());
    }
    // Check points and near misses restart with the new clip.
    hub->PlayNearMissSound(first);
    hub->PlayNearMissSound(second);
    EXPECT_EQ(hub->nearMiss->clip, second);
}

TEST_F(Sound, EffectVolumesFollowTheBrakeFactorWithAFloor) {
    struct Case { float factor, volume; };
    // The volume is the larger of the factor and 0.4: 0.1 gives 0.4, and 0.9 stays 0.9.
    for (Case c : {Case{0.1f, 0.4f}, Case{0.4f, 0.4f}, Case{0.9f, 0.9f}}) {
        gm->brakeSoundFactor = c.factor;
        hub->PlayOnce(Clip("cheer"));
        hub->PlayFenceMetalSound(Clip("scrape"));
        EXPECT_FLOAT_EQ(hub->soundFxSource->volume, c.volume) << c.factor;
        EXPECT_FLOAT_EQ(hub->fenceSource->volume, c.volume) << c.factor;
    }
    // This sound has no floor: 0.25 is below 0.4 and is used unchanged.
    gm->brakeSoundFactor = 0.25f;
    hub->PlayElectricSoundWhileDashingInTheFence(Clip("crackle"));
    EXPECT_FLOAT_EQ(hub->electricSoundInFence->volume, 0.25f);
    EXPECT_TRUE(hub->electricSoundInFence->loop);
}

TEST_F(Sound, SkidSoundsNeedTheirRaceClips) {
    hub->PlayCarLeftRightSkidSound();
    EXPECT_FALSE(hub->carLeftRightSkidSource->isPlaying());
    // With no clips loaded, the call above starts nothing. With two, either may be picked, so the
    // check accepts both.
    hub->carSkidClips = {Clip("a"), Clip("b")};
    hub->PlayCarLeftRightSkidSound();
    EXPECT_TRUE(hub->carLeftRightSkidSource->isPlaying());
    EXPECT_TRUE(hub->carLeftRightSkidSource->clip == hub->carSkidClips[0] ||
                hub->carLeftRightSkidSource->clip == hub->carSkidClips[1]);
}
