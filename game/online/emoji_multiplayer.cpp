/*
 * Shows a car's taunt picture and plays its clip, then puts the name group back when a timer runs
 * out. The own taunt is polled from GameManager each frame outside the race, and the pending flag
 * there is cleared once the taunt is shown; an opponent's taunt comes through a direct call after
 * its index is stored on the component. Both paths share one billboard and one sound source but
 * have their own timers. The clips lie in SoundManager and must be loaded there before a taunt can
 * be heard. GameManager must exist before Start runs.
 */
#include "game/online/emoji_multiplayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/types.h"

namespace game {

namespace {

constexpr float kOpponentSoundSeconds = 1.5f;
constexpr float kSoundFadeDistance = 100;
constexpr float kOpponentSoundShare = 0.6f;
constexpr const char* kGlobalTauntButtons = "FX_Canvas/Multiplayer/GlobalRoomRace/Emoji_Taunt";
constexpr const char* kPrivateTauntButtons = "FX_Canvas/Multiplayer/PrivateRoomRace/Emoji_Taunt";

bool InRoom(const GameManager& gm) { return gm.inGlobalRoom || gm.inPrivateRoom; }
bool MultiplayerMode(const GameManager& gm) { return gm.userLastSelectedGameMode == GameModeId::Multiplayer; }
bool ValidEmoji(int emoji) { return emoji >= 0 && emoji < EmojiMultiplayer::kEmojiCount; }

void Show(engine::SceneObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// Adds the frame time while `running`; true once `period` reached `duration`, which restarts it.
bool TimerRanOut(bool running, float& period, float duration) {
    if (!running) return false;
    period += engine::Time::deltaTime();
    // With a duration of 3 and frames of 0.5 s the sixth call brings the period to 3 and returns
    // true; time past the duration is dropped, not carried over.
    if (period < duration) return false;
    period = 0;
    return true;
}

}  // namespace

void EmojiMultiplayer::Start() {
    const GameManager& gm = *GameManager::instance;
    const bool race = gm.currentScene == SceneName::GameScene;
    // The billboard is a separate object, so it is destroyed along with this one on the landing
    // screen and in a race of another mode.
    if (gm.currentScene == SceneName::LandingScreen || (race && !MultiplayerMode(gm))) {
        if (emojiPlane_GO) engine::SceneObject::Destroy(emojiPlane_GO.get());
        engine::SceneObject::Destroy(&gameObject());
        return;
    }
    // The untouched volume is kept as the base, because UpdateOpponentEmojiSound later overwrites
    // the source's own.
    if (emojiAudioSource) emojiAudioSoundVol = emojiAudioSource->volume;
    if (MultiplayerMode(gm) && InRoom(gm)) EmojiSoundAssignInSound();
}

void EmojiMultiplayer::Update() {
    const GameManager& gm = *GameManager::instance;
    const bool room = InRoom(gm), mode = MultiplayerMode(gm);
    if (room && mode && gm.currentScene == SceneName::Garage) {
        if (!emoji_UI_GO)
            emoji_UI_GO = engine::SceneObject::Find(gm.inGlobalRoom ? kGlobalTauntButtons : kPrivateTauntButtons);
        // The clips of a room joined after this car started.
        EmojiSoundAssignInSound();
        EmojiReset();
    }
    // The two room kinds have different button groups, so the reference is dropped outside a room
    // and looked up again in the next.
    if (!room) emoji_UI_GO.Reset();
    if (mode) {
        EmojiResetForUser();
        EmojiResetForOpponent();
    }
    // Taking a new taunt after the resets means its timers start at 0 this frame and first grow in
    // the next one.
    if (room && mode && gm.currentScene != SceneName::GameScene) EmojiUpdate();
}

void EmojiMultiplayer::OnDestroy() {
    emojiAudioSource.Reset();
    multiplayerOpponentGroup_GO.Reset();
    emojiPlane_GO.Reset();
    emojiRenderer.Reset();
    emojiAnimation.Reset();
    emoji_UI_GO.Reset();
}

void EmojiMultiplayer::EmojiSoundAssignInSound() {
    SoundManager* sound = SoundManager::instance.get();
    // A filled list returns at once, which makes the call from Update cheap; with no sound manager
    // yet, a later call tries again.
    if (!sound || !sound->emojiSounds.empty()) return;
    sound->emojiSounds.resize(kEmojiCount);
    for (int i = 0; i < kEmojiCount; ++i)
        sound->emojiSounds[size_t(i)] =
            engine::Resources::Load<engine::AudioClip>("Sounds/EmojiSounds/Emoji_" + std::to_string(i));
}

void EmojiMultiplayer::Play(int emoji) {
    const SoundManager* sound = SoundManager::instance.get();
    if (!emojiAudioSource || !sound || emoji < 0 || size_t(emoji) >= sound->emojiSounds.size()) return;
    emojiAudioSource->clip = sound->emojiSounds[size_t(emoji)];
    emojiAudioSource->Play();
}

void EmojiMultiplayer::EmojiSoundEffectsForUser() { Play(GameManager::instance->emojiTauntIndex); }

void EmojiMultiplayer::EmojiSoundEffectsForOpponent() { Play(emojiTauntIndexForOpponents); }

void EmojiMultiplayer::ShowBillboard(int emoji) {
    Show(multiplayerOpponentGroup_GO.get(), false);
    Show(emojiPlane_GO.get(), true);
    if (engine::Transform* punch = emojiAnimation.get()) {
        // A punch still running would go on writing the scale, so it is stopped and the base scale
        // restored before the next; the negative x mirrors the plane.
        engine::Tweens::Kill(punch);
        punch->SetLocalScale({-0.9f, 0.9f, 0.9f});
        engine::Tweens::PunchScale(*punch, {0.9f, 0.9f, 0.9f}, 0.2f, 2, 0.2f);
    }
    // Indexes without a check: both callers test ValidEmoji first.
    if (emojiRenderer && emojiRenderer->material()) emojiRenderer->material()->SetMainTexture(emojiSprites[size_t(emoji)]);
}

void EmojiMultiplayer::HideBillboard() {
    Show(multiplayerOpponentGroup_GO.get(), true);
    Show(emojiPlane_GO.get(), false);
}

void EmojiMultiplayer::EmojiUpdate() {
    GameManager& gm = *GameManager::instance;
    // An opponent's car leaves the pending flag alone, so that the own car can still take the
    // taunt.
    if (!gm.emojiDisplayInGamePlayDelay || isOpponent || !ValidEmoji(gm.emojiTauntIndex)) return;
    EmojiSoundEffectsForUser();
    ShowBillboard(gm.emojiTauntIndex);
    if (gm.currentScene == SceneName::Garage && emoji_UI_GO) Show(emoji_UI_GO.get(), false);
    // One timer hides the billboard, the other brings the taunt buttons back in the garage; both
    // restart with a new taunt.
    timePeriodForEmojiForUser = 0;
    emojiTauntedTimeStartForUser = true;
    timePeriodForEmoji = 0;
    emojiTauntedTimeStart = true;
    gm.emojiDisplayInGamePlayDelay = false;
}

void EmojiMultiplayer::EmojiUpdateForOpponentUser() {
    if (!ValidEmoji(emojiTauntIndexForOpponents)) return;
    EmojiSoundEffectsForOpponent();
    ShowBillboard(emojiTauntIndexForOpponents);
    timePeriodForEmojiOpponent = 0;
    emojiTauntedTimeStartForOpponent = true;
    playOpponentEmoji = true;
    emojiUpdatedTime = engine::Time::time();
}

void EmojiMultiplayer::UpdateOpponentEmojiSound() {
    if (!playOpponentEmoji) return;
    if (engine::Time::time() - emojiUpdatedTime >= kOpponentSoundSeconds) {
        playOpponentEmoji = false;
        return;
    }
    const engine::Transform* camera = GameManager::instance->gameCameraTransform.get();
    if (!camera || !emojiAudioSource) return;
    const float d = std::fabs(camera->position().z - transform().position().z);
    // At 25 units the factor is 0.75, so a base volume of 1 gives 0.75 * 1 * 0.6 = 0.45; from 100
    // units on it is silent.
    const float k = std::clamp(1 - d / kSoundFadeDistance, 0.0f, 1.0f);
    emojiAudioSource->volume = k * emojiAudioSoundVol * kOpponentSoundShare;
}

void EmojiMultiplayer::EmojiResetForUser() {
    if (!TimerRanOut(emojiTauntedTimeStartForUser, timePeriodForEmojiForUser, emojiDisplayDuration)) return;
    HideBillboard();
    emojiTauntedTimeStartForUser = false;
}

void EmojiMultiplayer::EmojiResetForOpponent() {
    if (!TimerRanOut(emojiTauntedTimeStartForOpponent, timePeriodForEmojiOpponent, emojiDisplayDuration)) return;
    HideBillboard();
    emojiTauntedTimeStartForOpponent = false;
}

void EmojiMultiplayer::EmojiReset() {
    if (!TimerRanOut(emojiTauntedTimeStart, timePeriodForEmoji, emojiDisplayDuration)) return;
    if (emoji_UI_GO) Show(emoji_UI_GO.get(), true);
    emojiTauntedTimeStart = false;
}

}  // namespace game
