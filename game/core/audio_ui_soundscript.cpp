/*
 * Turns the pointer's direction from a dial's centre into a value and drives the knob, the
 * percentage, the arc and the effects mixer from it. Drags and clicks both pass through
 * PointerValueAround and then MoveTo, which snaps and guards the value before it becomes
 * CurrentValue. A click stores the result at once, while a drag leaves that to
 * OnReleasePlayerPreferenceSet. OnStart brings the stored value back, first from Start and once
 * more from Update after a short delay. The GameManager's mute flag blocks input and holds the
 * mixer at -80 dB without touching the stored value.
 */
#include "game/core/audio_ui_soundscript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/sound_manager.h"
#include "game/core/user_progress_saving_constant.h"

namespace game {

namespace {

constexpr float kFull = 360;
constexpr float kSilentDb = -80;
constexpr float kReapplyAfter = 0.2f;

// A move is refused when it drops by more than `maxDrop`, or leaves 0 for more than `maxFromZero`.
struct GuardRule {
    float maxDrop;
    float maxFromZero;
};
// From 360 a drag to 160 is accepted (drop 200) but one to 150 is refused (drop 210). From 0 a
// drag may reach 30 but not 31.
constexpr GuardRule kDragGuard{200, 30};
// After Snap this refuses little more than 0 to 360: a click just left of the top leaves a dial at
// 0 where it is.
constexpr GuardRule kClickGuard{350, 350};

bool Muted() { return GameManager::instance && GameManager::instance->settingsVolumeMuted != 0; }

}  // namespace

float AudioUISoundscript::PointerValue(engine::Vector2 origin, engine::Vector2 pointer) {
    const engine::Vector2 d = pointer - origin;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A pointer exactly on the centre has no direction, and the division below would be by zero.
    if (length == 0) return 0;
    // Rounding can push the ratio just past 1, for which acos gives NaN.
    const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
    const float degrees = std::trunc(std::acos(cosine) * 180.0f / 3.14159265f);
    // acos covers only 0 to 180, so the side decides the rest: straight right gives 90, straight
    // left 360 - 90 = 270. Straight up has d.x 0 and gives 360.
    return d.x > 0 ? degrees : kFull - degrees;
}

float AudioUISoundscript::Snap(float value, float current) {
    // A full dial stays full when the pointer slips just past the top: 5 gives 360 if current is
    // 360, but 0 if current is 40. 350 itself is left alone.
    if (value > 350 || (value <= 9 && current == kFull)) return kFull;
    if (value <= 9) return 0;
    return value;
}

float AudioUISoundscript::Guard(float value, float current, bool click) {
    const GuardRule& rule = click ? kClickGuard : kDragGuard;
    if (value <= current && current - value > rule.maxDrop) return current;
    if (value > rule.maxFromZero && current == 0) return current;
    return value;
}

float AudioUISoundscript::LevelDb(float value) {
    // 360 gives 0 dB and 180 about -6 dB. The cut at 10 also keeps 0 away from the logarithm,
    // which would be minus infinity.
    return value <= 10 ? kSilentDb : 20 * std::log10(value / kFull);
}

// A tie goes to the even number: 45 is 12.5 percent and shows 12.
int AudioUISoundscript::Label(float value) { return int(RoundHalfToEven(value / kFull * 100)); }

void AudioUISoundscript::Awake() { ShowValue(CurrentValue = kFull, knobRotation.get(), Angle.get(), ImageSelected.get()); }

void AudioUISoundscript::Start() {
    // The settings panel is built before the sound hub wakes, so the effects mixer is found here.
    if (!uiVolume && SoundManager::instance) uiVolume = SoundManager::instance->sfxAudioMixer;
    if (mute_Button) muteToken_ = mute_Button->onClick.AddListener([this] { UIvolumeMuteButtonInteraction(); });
    OnStart();
    allowOnce = true;
}

// One-shot: Start arms allowOnce, and the first frame with 0.2 seconds on the clock applies the
// level again and disarms it.
void AudioUISoundscript::Update() {
    timeDelay += engine::Runtime::Current().deltaTime();
    if (timeDelay < kReapplyAfter || !allowOnce) return;
    allowOnce = false;
    if (Muted()) SetMixerLevel(kSilentDb);
    else OnStart();
}

void AudioUISoundscript::OnDestroy() {
    // The listener captures this object, so it must be gone before the object is; a token of 0
    // means none was added.
    if (mute_Button && muteToken_) mute_Button->onClick.RemoveListener(muteToken_);
    Origin = nullptr;
    ImageSelected = nullptr;
    Angle = nullptr;
    knobRotation = nullptr;
    uiVolume.reset();
    arrowGuide_UI = nullptr;
    mute_Button = nullptr;
}

void AudioUISoundscript::OnStart() {
    // The UiVolume key alone decides whether both values are read, so the two must be stored
    // together.
    const bool stored = keys::UiVolume.Exists();
    CurrentValue = stored ? keys::UiVolumeFillCurrentValue.GetFloat() : kFull;
    ShowValue(CurrentValue, knobRotation.get(), Angle.get(), ImageSelected.get());
    if (stored) uiVolumeLevel = keys::UiVolume.GetFloat();
    SetMixerLevel(Muted() ? kSilentDb : LevelDb(CurrentValue));
}

void AudioUISoundscript::DragOnCircularArea(bool isClick) {
    if (Muted()) return;
    FadeArrowGuide(arrowGuide_UI.get());
    // TakeInput runs before the Origin test, so the drag state is kept up even when the dial
    // cannot move.
    if (!TakeInput(CircularButtonState, isClick) || !Origin) return;
    MoveTo(PointerValueAround(*Origin), false);
}

void AudioUISoundscript::OnClick() {
    if (Muted() || !Origin) return;
    MoveTo(PointerValueAround(*Origin), true);
    OnReleasePlayerPreferenceSet();
}

bool AudioUISoundscript::TakeInput(State& state, bool isClick) {
    if (!isClick) {
        state = State::DRAGGING;
        return true;
    }
    // Drag, tap, tap returns true, false, true: the first tap only clears the state.
    const bool endsADrag = state == State::DRAGGING;
    state = State::NOT_DRAGGING;
    return !endsADrag;
}

float AudioUISoundscript::PointerValueAround(const engine::Transform& origin) {
    const engine::Vector3 pointer = engine::Input::Get().mousePosition();
    const engine::Vector3 centre = origin.position();
    return PointerValue({centre.x, centre.y}, {pointer.x, pointer.y});
}

void AudioUISoundscript::MoveTo(float pointerValue, bool click) {
    // Snap comes first so that Guard compares the final 0 or 360, not the raw angle.
    const float value = Guard(Snap(pointerValue, CurrentValue), CurrentValue, click);
    detectedValue = CurrentValue = value;
    ShowValue(value, knobRotation.get(), Angle.get(), ImageSelected.get());
    // This stored level is linear and differs from what the mixer gets: 180 gives -40 here, but
    // about -6 dB from LevelDb.
    uiVolumeLevel = value / kFull * 80 - 80;
    SetMixerLevel(LevelDb(value));
}

void AudioUISoundscript::OnReleasePlayerPreferenceSet() {
    keys::UiVolume.Store(uiVolumeLevel);
    keys::UiVolumeFillCurrentValue.Store(CurrentValue);
}

// Only reads the mute flag, so the flag must already have its new value when this runs. Unmuting
// reloads the stored dial value.
void AudioUISoundscript::UIvolumeMuteButtonInteraction() {
    FadeArrowGuide(arrowGuide_UI.get());
    if (Muted()) SetMixerLevel(kSilentDb);
    else OnStart();
}

void AudioUISoundscript::ShowValue(float value, engine::Transform* knob, engine::Text* label, engine::Image* arc) {
    if (knob) knob->SetLocalEulerAngles({0, 0, -value});
    if (label) label->text = std::to_string(Label(value));
    if (arc) arc->SetFillAmount(value / kFull);
}

void AudioUISoundscript::SetMixerLevel(float dB) {
    if (uiVolume) uiVolume->SetFloat("MainSFXVolume", dB);
}

void AudioUISoundscript::FadeArrowGuide(engine::SceneObject* arrowGuide) {
    if (!arrowGuide) return;
    if (auto* image = arrowGuide->GetComponent<engine::Image>()) engine::Tweens::Fade(*image, 0, 0.4f).SetUpdate(true);
}

}  // namespace game
