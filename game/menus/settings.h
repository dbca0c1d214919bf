#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class MainMenu;

// The settings panel on "Settings_Canvas/SettingsPanel", kept across scenes: language,
// acceleration, kilometres or miles, the voice guide and the sound dials; the header and the
// pause menu open it, its close button closes it.
class Settings : public engine::Component {
public:
    static constexpr float kHiddenX = 3300;

    // A two-way choice shown by a selected and a deselected object per side.
    struct Switch {
        engine::Ref<engine::Button> first_Button, second_Button;
        engine::Ref<engine::SceneObject> firstSelected, firstDeselected, secondSelected, secondDeselected;
        void Show(bool first) const;
    };

    int distanceToggle_Count = 0;
    engine::Ref<MainMenu> mainMenu;

    Switch language;      // English, French
    Switch acceleration;  // manual, automatic
    engine::Ref<engine::RectTransform> milesToggle_onOff_Image;
    engine::Ref<engine::Button> distanceKm_Button, mariVoiceOverAudio_Button, settingsclose_Button;
    engine::Ref<engine::SceneObject> mariaVoiceOverAudioHLBG_GO, mariaVoiceOverAudioHLdisable_GO;

    // Found at start.
    engine::Ref<engine::RectTransform> settingsPanel;
    engine::Ref<engine::AudioSource> uiButtonSlide, settingsPanelSlide_Sound;
    engine::Ref<engine::SceneObject> settingsBGfade, settings_Canvas;

    void Start() override;

    void GetLangOnLaunch();
    void LangEnglishButtonAction();
    void LangFrenchButtonAction();
    void AccelerationManualButtonAction();
    void AccelerationAutoButtonAction();
    void DistanceMilesOrKilometersToggle();
    void MariaVoiceOver();
    void SettingsCloseButton();
    void CameraFarClipIncrease();

private:
    void ApplyLanguage(bool french);
    void ShowVoiceGuide();
    void ButtonListeners();
    engine::Routine SettingsCloseandDisableCanvas();
    engine::Routine StartVolumeButtonGraphics();
};

// "Settings_Canvas" with "SettingsBGfade" and "SettingsPanel", kept across every scene change.
Settings& BuildSettingsCanvas();

}  // namespace game
