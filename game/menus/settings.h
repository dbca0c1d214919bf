#pragma once
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class GamePause;
class LoadSceneController;
class MainMenu;

// The settings panel on "Settings_Canvas/SettingsPanel", kept across scenes: language,
// control scheme and hand layout with the layout editor's entry, acceleration, kilometres or
// miles, the voice guide, the tilt calibration, the help panel and the sound dials; the header
// and the pause menu open it, its close button closes it.
class Settings : public engine::Component {
public:
    static constexpr float kHiddenX = 3300;

    // A two-way choice shown by a selected and a deselected object per side.
    struct Switch {
        engine::Ref<engine::Button> first_Button, second_Button;
        engine::Ref<engine::SceneObject> firstSelected, firstDeselected, secondSelected, secondDeselected;
        void Show(bool first) const;
        void ShowNeither() const;
    };
    // The three hand layouts, each shown by a selected and a deselected object.
    struct HandChoice {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::SceneObject> selected, deselected;
    };

    static constexpr float kHelpHiddenX = 2000;

    int distanceToggle_Count = 0;
    std::shared_ptr<engine::AudioClip> voiceOverAudioClip;
    engine::Ref<MainMenu> mainMenu;
    engine::Ref<GamePause> gamePause;  // the race's pause layer stores itself here

    Switch language;      // English, French
    Switch acceleration;  // manual, automatic
    engine::Ref<engine::RectTransform> milesToggle_onOff_Image, garageBG_OnOff_Image;
    engine::Ref<engine::Button> garageBG_OnOff_Button;
    engine::Ref<engine::Button> distanceKm_Button, mariVoiceOverAudio_Button, settingsclose_Button;
    engine::Ref<engine::SceneObject> mariaVoiceOverAudioHLBG_GO, mariaVoiceOverAudioHLdisable_GO;
    engine::Ref<engine::Button> controls_Stearing_Button;
    // The hand buttons as the pause layer sees them: it disables them while the layout is edited.
    engine::Ref<engine::Button> leftHandControl_Button, rightHandControl_Button;
    engine::Ref<engine::Text> leftHand_Text, rightHand_Text;
    engine::Ref<engine::Image> leftHandButton_Image, rightHandButton_Image;
    engine::Ref<engine::Image> gameLoadBG_Image;  // behind the calibration pop-up
    engine::Ref<engine::Button> helpButton, helpCloseButton;
    engine::Ref<engine::SceneObject> controlLayoutPanel_GO;
    engine::Ref<engine::Image> controlLayoutPanel_BgFade;
    engine::Ref<engine::RectTransform> controlLayoutPanel_Rect;
    std::array<engine::Ref<engine::SceneObject>, 2> controlLayoutImage;  // keyboard, touch
    engine::Ref<engine::SceneObject> cloudSyncEnable, cloudSyncDisable;

    // Found at start.
    engine::Ref<engine::RectTransform> settingsPanel;
    engine::Ref<engine::AudioSource> uiButtonSlide, settingsPanelSlide_Sound;
    engine::Ref<engine::SceneObject> settingsBGfade, settings_Canvas;
    Switch controls;  // tilt, on-screen buttons
    HandChoice leftHand, rightHand, customisation;
    engine::Ref<engine::Button> customiseEdit_Button;
    engine::Ref<engine::SceneObject> customiseEditButton_GO;
    engine::Ref<LoadSceneController> loadSceneController;

    void Start() override;
    void Update() override;

    void GetLangOnLaunch();
    void LangEnglishButtonAction();
    void LangFrenchButtonAction();
    void AccelerationManualButtonAction();
    void AccelerationAutoButtonAction();
    void DistanceMilesOrKilometersToggle();
    // The garage background switch: the garage's own toggle where the garage is open.
    void GarageBGColorToggle();
    void MariaVoiceOver();
    void SettingsCloseButton();
    void CameraFarClipIncrease();

    void ControlsTilt();
    void ControlsButton();
    void ControlsStearing();
    void CheckUserControlsInGamePlay();
    void LeftHandControlAction();
    void RightHandControlAction();
    void CustomizeButtonWhileTap();
    // Opens the on-screen layout editor: in a race it resumes there, elsewhere a free ride on Green.
    void CustomizeButtonAction();
    void LeftHandControlRightHandControlInteractable();

    void CalibrateButtonPopupIn();
    void CalibrateButtonPopupOut();
    // The accelerometer's x now is what driving straight reads.
    void CalibrateConfirmationButton();
    void CalibrateResetButtonAction();
    void HelpButtonAction();
    void HelpCloseButtonAction();
    void CloseControlLayout();
    void CloudSyncButtonAction();
    void CloudSyncButtonActionReverse();

private:
    void ApplyLanguage(bool french);
    void RefreshCareerMap();
    void ShowVoiceGuide();
    void ButtonListeners();
    void FindControls();
    void ControlButtonListeners();
    void ShowHand(int layout);
    void SchemeChosen(int scheme);
    engine::Routine SettingsCloseandDisableCanvas();
    engine::Routine StartVolumeButtonGraphics();
    engine::Routine CheckGarageBGColor();
    engine::Routine ControlsButtonSelected();
    engine::Routine SetDeviceControlLayout();
};

// "Settings_Canvas" with "SettingsBGfade" and "SettingsPanel", kept across every scene change.
Settings& BuildSettingsCanvas();

}  // namespace game
