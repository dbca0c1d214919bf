// The audio hub's scene data: its sources, the two mixers and what each snapshot does.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {

// In decibels: -80 dB is one ten-thousandth of full amplitude, low enough to serve as mute.
constexpr float kSilent = -80;

// The mixer group a source feeds. Effects and Voice are groups of the effects mixer, so its
// snapshots can mute them separately; Music belongs to the background mixer.
enum class Bus { Effects, Voice, Music };

struct SourceRole {
    const char* name;  // the object is named after the field
    // A pointer to member lets one loop fill differently named fields. A source added to the hub
    // needs a row in kRoles too, or the build leaves its reference unset.
    SoundManager::Source SoundManager::*field;
    Bus bus;
    bool loop;
};

// Looping goes to sounds that last as long as a state does, such as music, the tyre skid, the
// electric fence and the tunnel; sounds of a single event play once.
constexpr SourceRole kRoles[] = {
    {"musicSource", &SoundManager::musicSource, Bus::Music, true},
    {"soundFxSource", &SoundManager::soundFxSource, Bus::Effects, false},
    {"hornSource", &SoundManager::hornSource, Bus::Effects, false},
    {"crashSource", &SoundManager::crashSource, Bus::Effects, false},
    {"fenceSource", &SoundManager::fenceSource, Bus::Effects, false},
    {"carSkidSource", &SoundManager::carSkidSource, Bus::Effects, true},
    {"carLeftRightSkidSource", &SoundManager::carLeftRightSkidSource, Bus::Effects, false},
    {"electricSoundInFence", &SoundManager::electricSoundInFence, Bus::Effects, true},
    {"trafficVehicleHorn", &SoundManager::trafficVehicleHorn, Bus::Effects, false},
    {"checkPointCrossed", &SoundManager::checkPointCrossed, Bus::Effects, false},
    {"tunnelTravellingSound", &SoundManager::tunnelTravellingSound, Bus::Effects, true},
    {"nearMiss", &SoundManager::nearMiss, Bus::Effects, false},
    {"policeSireneAtGameOver", &SoundManager::policeSireneAtGameOver, Bus::Effects, false},
    {"carPurchasedEngineStartupSound", &SoundManager::carPurchasedEngineStartupSound, Bus::Effects, false},
    {"voiceOverFailed", &SoundManager::voiceOverFailed, Bus::Voice, false},
    {"gamePlayVoiceOverAudioSource", &SoundManager::gamePlayVoiceOverAudioSource, Bus::Voice, false},
    {"onBoardingVoiceOverAudioSource", &SoundManager::onBoardingVoiceOverAudioSource, Bus::Voice, false},
    {"gameTimerAudioSource", &SoundManager::gameTimerAudioSource, Bus::Effects, true},
    {"carEngineStartSound_Multiplayer", &SoundManager::carEngineStartSound_Multiplayer, Bus::Effects, false},
};

// Levels of the effects mixer's two buses in each of its snapshots.
struct EffectsSnapshot {
    const char* name;
    float effectsDb, voiceDb;
    SoundManager::SnapshotPair SoundManager::*pair;
    // 0 or 1, and it has to agree with the hub's weights: GameEnd sits in slot 1, the one that
    // gamePlayEndSnapShotWeight {0, 1} selects.
    int slot;
};

// Game end and adverts hold the race effects; the voice pairs hold the assistant.
constexpr EffectsSnapshot kEffectsSnapshots[] = {
    {"GameStart", 0, 0, &SoundManager::gameSnapShots, 0},
    {"GameEnd", kSilent, 0, &SoundManager::gameSnapShots, 1},
    {"VoiceOff", 0, kSilent, &SoundManager::mariaVoiceSnapShots, 0},
    {"VoiceOn", 0, 0, &SoundManager::mariaVoiceSnapShots, 1},
    {"VoiceOffGameStart", 0, kSilent, &SoundManager::mariaVoiceOffSnapShots, 0},
    {"VoiceOffGameEnd", kSilent, kSilent, &SoundManager::mariaVoiceOffSnapShots, 1},
    {"AdStart", 0, 0, &SoundManager::yandexAdSnapShot, 0},
    {"AdStop", kSilent, kSilent, &SoundManager::yandexAdSnapShot, 1},
};

}  // namespace

// The host must already carry a SoundManager. Groups are created first because both the snapshot
// levels and the routing of the sources refer to them.
void BuildSoundManager(engine::SceneObject& host) {
    SoundManager& hub = *host.GetComponent<SoundManager>();

    auto sfx = engine::AudioMixer::Create("SFXMixer");
    auto effects = sfx->AddGroup("SFX");
    auto voice = sfx->AddGroup("Voice");
    sfx->ExposeVolume("MainSFXVolume", *sfx->master());
    // Each row becomes one snapshot with a level for both groups. VoiceOff, for example, leaves
    // effects at 0 dB, puts voice at -80 and lands in slot 0 of mariaVoiceSnapShots.
    for (const EffectsSnapshot& s : kEffectsSnapshots) {
        auto snapshot = sfx->AddSnapshot(s.name);
        snapshot->SetVolume(*effects, s.effectsDb);
        snapshot->SetVolume(*voice, s.voiceDb);
        (hub.*s.pair)[size_t(s.slot)] = snapshot;
    }

    auto bg = engine::AudioMixer::Create("BGMixer");
    auto music = bg->AddGroup("Music");
    bg->ExposeVolume("MusicVol", *bg->master());
    hub.yandexBgSnapShot = {bg->AddSnapshot("AdStart"), bg->AddSnapshot("AdStop")};
    hub.yandexBgSnapShot[1]->SetVolume(*music, kSilent);

    // The hub's shared pointers keep both mixers alive after this function returns.
    hub.sfxAudioMixer = sfx;
    hub.bgAudioMixer = bg;

    for (const SourceRole& role : kRoles) {
        engine::SceneObject& child = engine::SceneObject::Create(role.name, &host.transform());
        engine::AudioSource& source = child.AddComponent<engine::AudioSource>();
        // No clip is assigned here, so playback has to wait for a play call.
        source.playOnAwake = false;
        source.loop = role.loop;
        // Effects is the fall-through, so a new Bus value would be routed there until it gets a
        // case of its own.
        source.outputAudioMixerGroup = role.bus == Bus::Music ? music : role.bus == Bus::Voice ? voice : effects;
        // Writes through the member pointer: hub.hornSource ends up referring to the source on the
        // child named hornSource.
        hub.*role.field = &source;
    }
}

}  // namespace game
