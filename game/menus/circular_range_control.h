#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/audio_ui_soundscript.h"

namespace engine {
class AudioMixer;
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The settings panel's music dial: the angle clockwise from the top (0 to 360) sets the music
// mixer's "MusicVol" on a log scale; a tap stores it at once, a drag when it is released.
class CircularRangeControl : public engine::Component {
public:
    using State = AudioUISoundscript::State;
    static constexpr const char* kMixerParameter = "MusicVol";

    engine::Ref<engine::Transform> Origin, knobRotation;
    engine::Ref<engine::Image> ImageSelected, musicCircularBG_Image, uiSoundCircularBG_Image;
    engine::Ref<engine::Text> Angle;
    std::shared_ptr<engine::AudioMixer> musicVolume;
    engine::Ref<engine::SceneObject> arrowGuide_MUSIC, muteIcon, unmuteIcon;
    engine::Ref<engine::Button> mute_Button;
    float CurrentValue = 360;
    float detectedValue = 0;
    float musicVolumeLevel = 0;
    State CircularButtonState = State::NOT_DRAGGING;

    void Start() override;
    void OnDestroy() override;

    // The pointer is read from the frame's input.
    void DragOnCircularArea(bool isClick);
    void OnClick();
    void OnReleasePlayerPreferenceSet();
    void VolumeMuteButtonInteraction();
    // Sets the dial to `value` as a touch there would (after the snap and the guards).
    void MoveTo(float pointerValue, bool click);

private:
    void Show(float value);
    void StoreLevel();
    void ShowMuted(bool muted);
    engine::Routine VolumeCheckWhileStart();
    engine::Routine VolumeMuteButtonInteractionOnStart();
};

}  // namespace game
