#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_event.h"

namespace engine {
class AudioMixer;
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The settings screen's effects-volume knob: the angle clockwise from the top (0 to 360)
// sets the effects mixer's "MainSFXVolume" on a log scale, and is stored.
class AudioUISoundscript : public engine::Component {
public:
    enum class State { NOT_DRAGGING = 0, DRAGGING = 1 };

    engine::Ref<engine::Transform> Origin;
    engine::Ref<engine::Image> ImageSelected;
    engine::Ref<engine::Text> Angle;
    engine::Ref<engine::Transform> knobRotation;
    std::shared_ptr<engine::AudioMixer> uiVolume;
    engine::Ref<engine::SceneObject> arrowGuide_UI;
    engine::Ref<engine::Button> mute_Button;
    float uiVolumeLevel = 0;
    float CurrentValue = 360;
    State CircularButtonState = State::NOT_DRAGGING;
    float timeDelay = 0;
    bool allowOnce = false;
    float detectedValue = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnStart();
    // Pointer events bound in the scene; the pointer is read from the frame's input.
    void DragOnCircularArea(bool isClick);
    void OnClick();
    void OnReleasePlayerPreferenceSet();
    void UIvolumeMuteButtonInteraction();

    // The knob value under `pointer`: whole degrees clockwise from the top of `origin`.
    static float PointerValue(engine::Vector2 origin, engine::Vector2 pointer);
    // Values next to the top go to 0 or 360.
    static float Snap(float value, float current);
    // A jump that a finger cannot have made keeps the current value.
    static float Guard(float value, float current, bool click);
    static float LevelDb(float value);
    static int Label(float value);

    // The steps every sound dial shares.
    // Drag or tap: a tap right after a drag only ends it. Returns whether the dial moves.
    static bool TakeInput(State& state, bool isClick);
    // PointerValue of the frame's pointer around `origin`.
    static float PointerValueAround(const engine::Transform& origin);
    // Knob turned to -value, the percentage text and the arc filled to value / 360.
    static void ShowValue(float value, engine::Transform* knob, engine::Text* label, engine::Image* arc);
    // The arrow guide fades out on the dial's first use, on unscaled time.
    static void FadeArrowGuide(engine::SceneObject* arrowGuide);

private:
    void MoveTo(float pointerValue, bool click);
    void SetMixerLevel(float dB);
    engine::UIEvent<>::Token muteToken_ = 0;
};

}  // namespace game
