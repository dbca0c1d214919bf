#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerSnapshot;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

// The audio hub: one source per sound role, so that a sound of one role never cuts another,
// and two mixers steered only through snapshot pairs.
class SoundManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Source = engine::Ref<engine::AudioSource>;
    using Snapshot = std::shared_ptr<engine::AudioMixerSnapshot>;
    using SnapshotPair = std::array<Snapshot, 2>;
    using Weights = std::array<float, 2>;

    static inline engine::Ref<SoundManager> instance;

    std::vector<Clip> emojiSounds;
    Source musicSource, soundFxSource, hornSource, crashSource, fenceSource, carSkidSource, carLeftRightSkidSource,
        electricSoundInFence, trafficVehicleHorn, checkPointCrossed, tunnelTravellingSound;
    std::vector<Clip> carSkidClips;
    Clip tyreMarkSound;
    Source nearMiss, policeSireneAtGameOver, carPurchasedEngineStartupSound, voiceOverFailed,
        gamePlayVoiceOverAudioSource, onBoardingVoiceOverAudioSource, gameTimerAudioSource;
    std::shared_ptr<engine::AudioMixer> sfxAudioMixer, bgAudioMixer;
    // Effects mixer: game pair while the assistant voice is on (start, end), voice pair (off,
    // on), game pair while it is off (start, end), advert pair (start, stop).
    SnapshotPair gameSnapShots, mariaVoiceSnapShots, mariaVoiceOffSnapShots, yandexAdSnapShot;
    SnapshotPair yandexBgSnapShot;  // background mixer, advert pair
    Weights gamePlayStartSnapShotWeight{1, 0}, gamePlayEndSnapShotWeight{0, 1};
    Weights yandexAdStartSnapShotWeight{1, 0}, yandexAdStopSnapShotWeight{0, 1};
    Weights yandexBgStartSnapShotWeight{1, 0}, yandexBgStopSnapShotWeight{0, 1};
    Weights offMariaVoiceSnapShotWeight{1, 0}, enableMariaVoiceSnapShotWeight{0, 1};
    Source carEngineStartSound_Multiplayer;
    Clip carEngineStartSound_Clip, carEngineStopSound_Clip;
    Clip carPurchaseAudioClip;

    void Awake() override;

    // Mixer transitions over whole seconds.
    void SetGameStartSnapShot(int seconds);
    void SetGameEndSnapShot(int seconds);
    void EnableMariaVoice(int seconds);
    void DisableMariaVoice(int seconds);
    void YandexAdStartSnapShot(int seconds);
    void YandexAdStopSnapShot(int seconds);

    void PlayVoiceOverFailed(Clip clip);
    void StopVoiceOverFailed();
    void PlayTunnelTravellingSound(Clip clip);
    void StopTunnelTravellingSound();
    void PlayTrafficVehicleHornSound(Clip clip);
    void PlayCheckPointCrossedSound(Clip clip);
    void PlayElectricSoundWhileDashingInTheFence(Clip clip);
    void StopElectricSound();
    void PlayPoliceSiereneWhileCrash(Clip clip);
    void StopPlayingPoliceSierene();
    void PlayNearMissSound(Clip clip);
    void PlayBackGroundMusic(Clip clip);
    void PlayOnce(Clip clip);
    void StopPlayingOnce();
    void PlayHornSound(Clip clip);
    void PlayCrashSound(Clip clip);
    void PlayFenceMetalSound(Clip clip);
    void PlayCarLeftRightSkidSound();
    void StopPlayingCarLeftRightSkidSound();
    void PlayCarSkidSound();
    void StopPlayingCarSkidSound();
    void CarMultiplayerEngineStart();
    void CarMultiplayerEngineStop();
    // 1.8 s later, the engine start-up of the car selected then.
    void CarPurchasedEngineSound();
    void CarPurchasedSoundStop();
    void RandomizeSfx(const std::vector<Clip>& clips);

private:
    void Transition(engine::AudioMixer* mixer, const SnapshotPair& pair, const Weights& weights, int seconds);
    const SnapshotPair& GamePair() const;
    engine::Routine PlayPurchaseSoundAfterWait();
};

// Gives `host` a source per sound role and the two mixers with their snapshot pairs.
void BuildSoundManager(engine::SceneObject& host);

}  // namespace game
