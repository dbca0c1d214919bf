/*
 * Plays the game's sounds through dedicated sources and moves two mixers between snapshots.
 * Callers mostly hand in a clip; small helpers put it on the role's source and either start it
 * again or leave a running sound alone, which is the main difference between the play methods. The
 * mixer methods come in couples that share a snapshot pair and differ in their weights, so with
 * the default weights a start and its end blend towards opposite halves of one pair. Sources,
 * mixers and pairs have to be assigned beforehand, and a missing one turns its call into a no-op.
 */
#include "game/core/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/singleton.h"
#include "engine/tween/audio_tweens.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

// Cars share recordings and are told apart by pitch: indexes 0 and 6 both use clip 3, at 1.8 and
// 1.6.
struct PurchaseSound {
    const char* clip;
    float pitch;
};

// The engine start-up played for each car once it is bought, by CarIndex.
constexpr PurchaseSound kPurchaseSounds[kCarCount] = {
    {"Sounds/CarPurchaseEngineSound/3", 1.8f}, {"Sounds/CarPurchaseEngineSound/7", 1},
    {"Sounds/CarPurchaseEngineSound/2", 0.7f}, {"Sounds/CarPurchaseEngineSound/5", 1.3f},
    {"Sounds/CarPurchaseEngineSound/1", 1.4f}, {"Sounds/CarPurchaseEngineSound/2", 1},
    {"Sounds/CarPurchaseEngineSound/3", 1.6f}, {"Sounds/CarPurchaseEngineSound/1", 1},
    {"Sounds/CarPurchaseEngineSound/1", 1.2f}, {"Sounds/CarPurchaseEngineSound/2", 1.5f},
    {"Sounds/CarPurchaseEngineSound/3", 1.1f}, {"Sounds/CarPurchaseEngineSound/1", 1.2f},
    {"Sounds/CarPurchaseEngineSound/Batmobile", 1}, {"Sounds/CarPurchaseEngineSound/Hummer", 1},
    {"Sounds/CarPurchaseEngineSound/CyberTruck", 1},
};

// The brake factor with a floor of 0.4: a factor of 0.2 gives 0.4, 0.7 gives 0.7, and a missing
// game manager gives 0.4. Nothing here caps it from above.
float EffectsVolume() {
    const float factor = GameManager::instance ? GameManager::instance->brakeSoundFactor : 0.0f;
    return std::max(0.4f, factor);
}

// Takes null, so callers can pass on an unassigned source without a check of their own.
void StopIfPlaying(engine::AudioSource* source) {
    if (source && source->isPlaying()) source->Stop();
}

// Calls Play even when the source is already sounding, so each event gets its own start; the idle
// variant below is for sounds that should run out first.
void SetAndPlay(engine::AudioSource* source, SoundManager::Clip clip) {
    if (!source) return;
    source->clip = std::move(clip);
    source->Play();
}

// The clip field is overwritten even while the source is busy. Only the Play call is held back, so
// a burst of horn or crash calls does not restart the sound each time.
void SetAndPlayIfIdle(engine::AudioSource* source, SoundManager::Clip clip) {
    if (!source) return;
    source->clip = std::move(clip);
    if (!source->isPlaying()) source->Play();
}

}  // namespace

void SoundManager::Awake() { engine::ClaimSingleton(instance, this); }

// Needs both snapshots, because the mixer is handed the whole pair. Weights match the pair by
// position: {1, 0} asks for the first snapshot alone, {0, 1} for the second.
void SoundManager::Transition(engine::AudioMixer* mixer, const SnapshotPair& pair, const Weights& weights,
                              int seconds) {
    if (!mixer || !pair[0] || !pair[1]) return;
    mixer->TransitionToSnapshots(pair, weights, float(seconds));
}

// Chosen afresh on each call, so if the voice setting changes between game start and game end, the
// end uses the other pair. Only the value 1 counts as on; without a game manager the voice-off
// pair is used.
const SoundManager::SnapshotPair& SoundManager::GamePair() const {
    const bool voiceOn = GameManager::instance && GameManager::instance->mariaVoiceEnabled == 1;
    return voiceOn ? gameSnapShots : mariaVoiceOffSnapShots;
}

void SoundManager::SetGameStartSnapShot(int s) { Transition(sfxAudioMixer.get(), GamePair(), gamePlayStartSnapShotWeight, s); }
void SoundManager::SetGameEndSnapShot(int s) { Transition(sfxAudioMixer.get(), GamePair(), gamePlayEndSnapShotWeight, s); }
// Moves the mixer only; the game manager's voice setting, which GamePair reads, stays as it is.
void SoundManager::EnableMariaVoice(int s) {
    Transition(sfxAudioMixer.get(), mariaVoiceSnapShots, enableMariaVoiceSnapShotWeight, s);
}
void SoundManager::DisableMariaVoice(int s) {
    Transition(sfxAudioMixer.get(), mariaVoiceSnapShots, offMariaVoiceSnapShotWeight, s);
}
// Each of the two transitions checks its own mixer and pair, so a missing music mixer does not
// hold back the effects one.
void SoundManager::YandexAdStartSnapShot(int s) {
    Transition(sfxAudioMixer.get(), yandexAdSnapShot, yandexAdStartSnapShotWeight, s);
    Transition(bgAudioMixer.get(), yandexBgSnapShot, yandexBgStartSnapShotWeight, s);
}
void SoundManager::YandexAdStopSnapShot(int s) {
    Transition(sfxAudioMixer.get(), yandexAdSnapShot, yandexAdStopSnapShotWeight, s);
    Transition(bgAudioMixer.get(), yandexBgSnapShot, yandexBgStopSnapShotWeight, s);
}

void SoundManager::PlayVoiceOverFailed(Clip clip) {
    if (!voiceOverFailed) return;
    voiceOverFailed->clip = std::move(clip);
    voiceOverFailed->PlayDelayed(1);
}
void SoundManager::StopVoiceOverFailed() {
    if (voiceOverFailed) voiceOverFailed->Stop();
}

void SoundManager::PlayTunnelTravellingSound(Clip clip) {
    engine::AudioSource* source = tunnelTravellingSound.get();
    // A busy source drops the whole call, new clip included, so repeated calls inside one tunnel
    // neither restart the sound nor begin another fade.
    if (!source || source->isPlaying()) return;
    source->clip = std::move(clip);
    source->Play();
    engine::Tweens::Volume(*source, 1, 0.5f);
}
void SoundManager::StopTunnelTravellingSound() { StopIfPlaying(tunnelTravellingSound.get()); }

void SoundManager::PlayTrafficVehicleHornSound(Clip clip) { SetAndPlayIfIdle(trafficVehicleHorn.get(), std::move(clip)); }
void SoundManager::PlayCheckPointCrossedSound(Clip clip) { SetAndPlay(checkPointCrossed.get(), std::move(clip)); }

// Clip, loop and volume are refreshed on each call, so the level follows the current brake factor
// even while the sound runs; only the delayed start is skipped then. There is no 0.4 floor as in
// EffectsVolume: a factor of 0, or no game manager, makes it silent.
void SoundManager::PlayElectricSoundWhileDashingInTheFence(Clip clip) {
    engine::AudioSource* source = electricSoundInFence.get();
    if (!source) return;
    source->clip = std::move(clip);
    source->loop = true;
    source->volume = GameManager::instance ? GameManager::instance->brakeSoundFactor : 0.0f;
    if (!source->isPlaying()) source->PlayDelayed(0.3f);
}
void SoundManager::StopElectricSound() { StopIfPlaying(electricSoundInFence.get()); }

void SoundManager::PlayPoliceSiereneWhileCrash(Clip clip) {
    engine::AudioSource* source = policeSireneAtGameOver.get();
    if (!source) return;
    source->clip = std::move(clip);
    // A fixed level, unlike the fence and one-shot effects, which follow the brake factor.
    source->volume = 0.5f;
    source->PlayDelayed(2);
}
void SoundManager::StopPlayingPoliceSierene() { StopIfPlaying(policeSireneAtGameOver.get()); }

void SoundManager::PlayNearMissSound(Clip clip) { SetAndPlay(nearMiss.get(), std::move(clip)); }
void SoundManager::PlayBackGroundMusic(Clip clip) { SetAndPlay(musicSource.get(), std::move(clip)); }

void SoundManager::PlayOnce(Clip clip) {
    // SetAndPlay checks for null as well, but the volume line dereferences the source before that.
    if (!soundFxSource) return;
    soundFxSource->volume = EffectsVolume();
    SetAndPlay(soundFxSource.get(), std::move(clip));
}
void SoundManager::StopPlayingOnce() {
    if (soundFxSource) soundFxSource->Stop();
}

void SoundManager::PlayHornSound(Clip clip) { SetAndPlayIfIdle(hornSource.get(), std::move(clip)); }
void SoundManager::PlayCrashSound(Clip clip) { SetAndPlayIfIdle(crashSource.get(), std::move(clip)); }

void SoundManager::PlayFenceMetalSound(Clip clip) {
    if (!fenceSource) return;
    fenceSource->volume = EffectsVolume();
    SetAndPlay(fenceSource.get(), std::move(clip));
}

void SoundManager::PlayCarLeftRightSkidSound() {
    if (carSkidClips.empty()) return;
    // With three clips the index is 0, 1 or 2: this relies on the integer range leaving out its
    // upper end.
    SetAndPlay(carLeftRightSkidSource.get(), carSkidClips[size_t(engine::Random::Range(0, int(carSkidClips.size())))]);
}
void SoundManager::StopPlayingCarLeftRightSkidSound() {
    if (carLeftRightSkidSource) carLeftRightSkidSource->Stop();
}
// BuildSoundManager makes this source loop, so the skid lasts until it is stopped, whereas the
// left-right skid is set up to play through once.
void SoundManager::PlayCarSkidSound() { SetAndPlay(carSkidSource.get(), tyreMarkSound); }
void SoundManager::StopPlayingCarSkidSound() {
    if (carSkidSource) carSkidSource->Stop();
}

// Start and stop share one source, so either clip cuts off the other instead of sounding over it.
void SoundManager::CarMultiplayerEngineStart() {
    if (!carEngineStartSound_Multiplayer) return;
    carEngineStartSound_Multiplayer->Stop();
    SetAndPlay(carEngineStartSound_Multiplayer.get(), carEngineStartSound_Clip);
}
void SoundManager::CarMultiplayerEngineStop() {
    if (!carEngineStartSound_Multiplayer) return;
    carEngineStartSound_Multiplayer->Stop();
    SetAndPlay(carEngineStartSound_Multiplayer.get(), carEngineStopSound_Clip);
}

void SoundManager::CarPurchasedEngineSound() { StartRoutine(PlayPurchaseSoundAfterWait()); }

engine::Routine SoundManager::PlayPurchaseSoundAfterWait() {
    co_await engine::WaitForSeconds{1.8f};
    // Looked up after the wait, since the manager may have gone away during those 1.8 seconds.
    if (!GameManager::instance) co_return;
    // The car selected when the wait ends, not when the purchase was made.
    const int car = GameManager::instance->userLastSelectedCar;
    // The index comes from a public setting and goes straight into the table, so both ends are
    // checked first.
    if (car < 0 || car >= kCarCount || !carPurchasedEngineStartupSound) co_return;
    const PurchaseSound& sound = kPurchaseSounds[car];
    carPurchaseAudioClip = engine::Resources::Load<engine::AudioClip>(sound.clip);
    carPurchasedEngineStartupSound->clip = carPurchaseAudioClip;
    carPurchasedEngineStartupSound->pitch = sound.pitch;
    carPurchasedEngineStartupSound->Play();
}

void SoundManager::CarPurchasedSoundStop() {
    if (carPurchasedEngineStartupSound) carPurchasedEngineStartupSound->Stop();
}

void SoundManager::RandomizeSfx(const std::vector<Clip>& clips) {
    if (!soundFxSource || clips.empty()) return;
    // A pitch up to a tenth either side of normal keeps repeated effects from sounding identical.
    soundFxSource->pitch = engine::Random::Range(0.9f, 1.1f);
    SetAndPlay(soundFxSource.get(), clips[size_t(engine::Random::Range(0, int(clips.size())))]);
}

}  // namespace game
