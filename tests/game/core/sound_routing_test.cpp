// Which mixer bus each of the audio hub's sources feeds, told by what silences it: the race
// music sits on the background mixer, the assistant's voices on the effects mixer under the
// voice pair, and every other effect on the effects mixer under the game pair.
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/support/game_harness.h"

using namespace game;

namespace {

// Effects and Voice are groups of the same mixer, so comparing mixers cannot tell them apart; only
// a step that silences one and not the other can.
enum class Bus { Effects, Voice, Music };

struct Route {
    const char* name;
    // A pointer to the member, not to a source, so the table can be built before a hub exists and
    // then be applied to the one the fixture boots.
    SoundManager::Source SoundManager::*source;
    Bus bus;
};

const Route kRoutes[] = {
    {"musicSource", &SoundManager::musicSource, Bus::Music},
    {"soundFxSource", &SoundManager::soundFxSource, Bus::Effects},
    {"hornSource", &SoundManager::hornSource, Bus::Effects},
    {"crashSource", &SoundManager::crashSource, Bus::Effects},
    {"fenceSource", &SoundManager::fenceSource, Bus::Effects},
    {"carSkidSource", &SoundManager::carSkidSource, Bus::Effects},
    {"carLeftRightSkidSource", &SoundManager::carLeftRightSkidSource, Bus::Effects},
    {"electricSoundInFence", &SoundManager::electricSoundInFence, Bus::Effects},
    {"trafficVehicleHorn", &SoundManager::trafficVehicleHorn, Bus::Effects},
    {"checkPointCrossed", &SoundManager::checkPointCrossed, Bus::Effects},
    {"tunnelTravellingSound", &SoundManager::tunnelTravellingSound, Bus::Effects},
    {"nearMiss", &SoundManager::nearMiss, Bus::Effects},
    {"policeSireneAtGameOver", &SoundManager::policeSireneAtGameOver, Bus::Effects},
    {"carPurchasedEngineStartupSound", &SoundManager::carPurchasedEngineStartupSound, Bus::Effects},
    {"voiceOverFailed", &SoundManager::voiceOverFailed, Bus::Voice},
    {"gamePlayVoiceOverAudioSource", &SoundManager::gamePlayVoiceOverAudioSource, Bus::Voice},
    {"onBoardingVoiceOverAudioSource", &SoundManager::onBoardingVoiceOverAudioSource, Bus::Voice},
    {"gameTimerAudioSource", &SoundManager::gameTimerAudioSource, Bus::Effects},
    {"carEngineStartSound_Multiplayer", &SoundManager::carEngineStartSound_Multiplayer, Bus::Effects},
};

class SoundRouting : public ::testing::Test {
protected:
    void SetUp() override {
        h.Boot();
        h.Frames(1);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests do not run with a
        // null hub.
        ASSERT_TRUE(SoundManager::instance);
        hub = SoundManager::instance.get();
        // Set after the boot so that it replaces whatever the load put there; with 0, the game
        // start step would leave the voices silent.
        GameManager::instance->mariaVoiceEnabled = 1;
    }
    // The gain a source's sound gets from its group up to the mixer's master.
    float Gain(const Route& r) {
        // The parentheses are needed because ->* binds more weakly than the call. -1 marks a
        // missing source or group and cannot equal the expected gain of 1.
        const engine::AudioSource* source = (hub->*r.source).get();
        return source && source->outputAudioMixerGroup ? source->outputAudioMixerGroup->EffectiveGain() : -1;
    }
    GameHarness h;
    SoundManager* hub = nullptr;
};

}  // namespace

TEST_F(SoundRouting, EverySourceFeedsItsRolesMixer) {
    for (const Route& r : kRoutes) {
        const engine::AudioSource* source = (hub->*r.source).get();
        ASSERT_TRUE(source) << r.name;
        ASSERT_TRUE(source->outputAudioMixerGroup) << r.name;
        const engine::AudioMixer* expected = r.bus == Bus::Music ? hub->bgAudioMixer.get() : hub->sfxAudioMixer.get();
        EXPECT_EQ(&source->outputAudioMixerGroup->audioMixer(), expected) << r.name;
        // A gain of 1 means that nothing between the source's group and the master is turned down
        // after a plain boot.
        EXPECT_FLOAT_EQ(Gain(r), 1) << r.name;
    }
}

TEST_F(SoundRouting, GameEndHoldsTheEffectsAndTheVoiceOffSnapshotTheAssistant) {
    struct Step {
        const char* what;
        void (*apply)(SoundManager&);
        bool effects, voice, music;  // which buses still sound
    };
    // The steps run in sequence on one hub. Game start has to undo game end before the voice is
    // switched off, and voice on must come before the music step, which changes only MusicVol and
    // expects the other two buses still to sound.
    const Step steps[] = {
        {"game end", [](SoundManager& s) { s.SetGameEndSnapShot(0); }, false, true, true},
        {"game start", [](SoundManager& s) { s.SetGameStartSnapShot(0); }, true, true, true},
        {"voice off", [](SoundManager& s) { s.DisableMariaVoice(0); }, true, false, true},
        {"voice on", [](SoundManager& s) { s.EnableMariaVoice(0); }, true, true, true},
        {"music volume -80", [](SoundManager& s) { s.bgAudioMixer->SetFloat("MusicVol", -80); }, true, true, false},
    };
    for (const Step& step : steps) {
        step.apply(*hub);
        h.Frames(1);
        for (const Route& r : kRoutes) {
            // 0 dB is a gain of 1 and -80 dB is 10^(-80/20) = 0.0001, so the limits 0.99 and 0.001
            // below separate the two with room to spare.
            const bool sounds = r.bus == Bus::Effects ? step.effects : r.bus == Bus::Voice ? step.voice : step.music;
            if (sounds)
                EXPECT_GT(Gain(r), 0.99f) << r.name << " after " << step.what;
            else
                EXPECT_LT(Gain(r), 1e-3f) << r.name << " after " << step.what;
        }
    }
}
