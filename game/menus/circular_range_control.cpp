/*
 * Turns a pointer angle around the dial's centre into a music level, shows it and sends it to the
 * audio mixer. Taps and drags both pass through MoveTo, which updates the current angle, the
 * picture and the mixer; storing is a separate step, done at once for a tap and on release for a
 * drag. Muting silences the mixer without touching the stored level, so unmuting can read it back
 * from the preferences. While muted, the dial ignores taps and drags.
 */
#include "game/menus/circular_range_control.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio_ui_soundscript.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {

constexpr float kFull = 360;
constexpr float kSilentDb = -80;
constexpr engine::Color kMutedGrey{0.5188f, 0.5188f, 0.5188f, 1};
constexpr const char* kLevelKey = "MusicVolume";
constexpr const char* kValueKey = "VolumeFillCurrentValue";

// Without a GameManager the sound counts as not muted, so the dial still works.
bool Muted() { return GameManager::instance && GameManager::instance->settingsVolumeMuted != 0; }

}  // namespace

void CircularRangeControl::Start() {
    if (!musicVolume && SoundManager::instance) musicVolume = SoundManager::instance->bgAudioMixer;
    engine::Ref<CircularRangeControl> self(this);
    if (mute_Button) mute_Button->onClick.AddListener([self] {
        if (self) self->VolumeMuteButtonInteraction();
    });
    // The dial shows full until the first routine reads the preferences a moment later. The second
    // routine applies the mute, whose silence has to be written after the restored level to hold.
    CurrentValue = kFull;
    Show(CurrentValue);
    StartRoutine(VolumeCheckWhileStart());
    StartRoutine(VolumeMuteButtonInteractionOnStart());
}

void CircularRangeControl::OnDestroy() {
    if (mute_Button) mute_Button->onClick.RemoveAllListeners();
    musicVolume.reset();
}

// Runs at start and again on unmuting. With nothing stored it keeps the current angle, which is
// full on a first start, and still sends it to the mixer.
engine::Routine CircularRangeControl::VolumeCheckWhileStart() {
    co_await engine::WaitForRealSeconds{0.01f};
    engine::Prefs& prefs = engine::Prefs::Get();
    if (prefs.HasKey(kLevelKey)) {
        CurrentValue = prefs.GetFloat(kValueKey, kFull);
        Show(CurrentValue);
        musicVolumeLevel = prefs.GetFloat(kLevelKey);
    }
    if (musicVolume) musicVolume->SetFloat(kMixerParameter, AudioUISoundscript::LevelDb(CurrentValue));
}

engine::Routine CircularRangeControl::VolumeMuteButtonInteractionOnStart() {
    co_await engine::WaitForRealSeconds{0.01f};
    ShowMuted(Muted());
    if (Muted() && musicVolume) musicVolume->SetFloat(kMixerParameter, kSilentDb);
}

// Moves the dial without storing anything, so a drag does not write preferences on every frame;
// OnReleasePlayerPreferenceSet does that at the end.
void CircularRangeControl::DragOnCircularArea(bool isClick) {
    if (Muted()) return;
    AudioUISoundscript::FadeArrowGuide(arrowGuide_MUSIC.get());
    if (!AudioUISoundscript::TakeInput(CircularButtonState, isClick) || !Origin) return;
    MoveTo(AudioUISoundscript::PointerValueAround(*Origin), false);
}

void CircularRangeControl::OnClick() {
    if (Muted() || !Origin) return;
    MoveTo(AudioUISoundscript::PointerValueAround(*Origin), true);
    StoreLevel();
}

void CircularRangeControl::MoveTo(float pointerValue, bool click) {
    // The raw angle is snapped first and then guarded, both against the angle held so far, so
    // CurrentValue must not change before this line.
    const float value = AudioUISoundscript::Guard(AudioUISoundscript::Snap(pointerValue, CurrentValue), CurrentValue, click);
    detectedValue = CurrentValue = value;
    Show(value);
    // The stored level is linear in the angle: 0 gives -80, 180 gives -40 and 360 gives 0. The
    // mixer receives LevelDb of the angle instead.
    musicVolumeLevel = value / kFull * 80 - 80;
    if (musicVolume) musicVolume->SetFloat(kMixerParameter, AudioUISoundscript::LevelDb(value));
}

void CircularRangeControl::OnReleasePlayerPreferenceSet() { StoreLevel(); }

// Both keys belong together: the level key's presence tells the start routine that an angle was
// stored, and the angle is what it restores.
void CircularRangeControl::StoreLevel() {
    engine::Prefs::Get().SetFloat(kLevelKey, musicVolumeLevel);
    engine::Prefs::Get().SetFloat(kValueKey, CurrentValue);
}

// Needs a live GameManager. Muting writes silence directly, while unmuting goes back through the
// start routine to recover the stored angle. The flag is then handed to the preferences handler.
void CircularRangeControl::VolumeMuteButtonInteraction() {
    AudioUISoundscript::FadeArrowGuide(arrowGuide_MUSIC.get());
    GameManager& gm = *GameManager::instance;
    const bool mute = gm.settingsVolumeMuted != 1;
    ShowMuted(mute);
    if (mute) {
        if (musicVolume) musicVolume->SetFloat(kMixerParameter, kSilentDb);
    } else {
        StartRoutine(VolumeCheckWhileStart());
    }
    gm.settingsVolumeMuted = mute ? 1 : 0;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetSettingsVolumeMute(gm.settingsVolumeMuted);
}

void CircularRangeControl::ShowMuted(bool muted) {
    if (muteIcon) muteIcon->SetActive(muted);
    if (unmuteIcon) unmuteIcon->SetActive(!muted);
    for (auto* bg : {musicCircularBG_Image.get(), uiSoundCircularBG_Image.get()})
        if (bg) bg->color = muted ? kMutedGrey : engine::Color{1, 1, 1, 1};
}

void CircularRangeControl::Show(float value) {
    AudioUISoundscript::ShowValue(value, knobRotation.get(), Angle.get(), ImageSelected.get());
}

}  // namespace game
