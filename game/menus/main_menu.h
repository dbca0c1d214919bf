#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "game/core/user_progress_saving_constant.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Canvas;
class Image;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}

namespace game {

class HeaderPanelUI;
class LoadSceneController;
class Settings;

// The landing screen's controller on "MainMenuUI": clears what a multiplayer visit left,
// counts the launch, greets a returning player, hands the music over and leads to the garage.
class MainMenu : public engine::Component {
public:
    static constexpr const char* kLastVisitKey = "ULVD";
    static constexpr const char* kLastVisitPattern = "yy:MM:dd:HH:mm:ss";
    static constexpr const char* kWelcomeBackClip = "Sounds/VoiceOver/OnBoarding/WelcomeTovaNix";
    static constexpr float kQuitPopupHiddenX = -1700, kBlockerHiddenX = -2000;

    float speedForGearRotation = 60;
    int selectedCarIndex = 0;
    bool quitPopup = false;
    bool canStopPlayingGamePlayBG = false;
    std::shared_ptr<engine::AudioClip> voiceOverAudioClip;
    std::string lastVisitedDate;
    engine::DateTime userLastVisitedDate;

    // The resume offer of an interrupted endless run.
    UserProgressSavingConstant playerUnFinishedData;
    int totalDistanceCash = 0, highSpeedSecondsCash = 0, oppositeDirectionSecondsCash = 0, totalOvertakesCash = 0;
    int bonusCashForPreviousGameProgress = 0;
    int totalCashEarnedInThisRace = 0;
    engine::Ref<engine::SceneObject> previousProgressPanel;
    engine::Ref<engine::Text> previousEarnedCash_Text, previousScore_Text, previousOvertakes_Text,
        previousDistanceTravelled_Text;

    // Achievements: the rows waiting for their cash claim, in the order of the waiting list, then
    // one status line per achievement.
    std::vector<engine::Ref<engine::SceneObject>> yetToClaimAchievementSlot;
    std::vector<engine::Ref<engine::Text>> achievementStatus_Texts;
    engine::Ref<engine::RectTransform> scrollGroup_Transform, dailyRewardsGiftIcon_Transform;
    engine::Vector2 scrollGroup_Transform_ParentDefaultSize;
    engine::Ref<engine::SceneObject> esclamationMark;
    engine::Ref<engine::ParticleSystem> cash_Particles;

    // Scene data.
    engine::Ref<engine::Transform> gear01_Transform, gear02_Transform;
    engine::Ref<engine::RectTransform> mainMenuPanel_Transform, next_Transform, nextButtonPannelBG_Transform;
    engine::Ref<engine::Button> next_Button, gameModeSelection_Button, exitYes_Button, exitNo_Button;
    engine::Ref<engine::Image> BgFade, dailyRewardsBGheader_Image, feedBack_Blocker_Image;
    engine::Ref<engine::RectTransform> feedBack_Blocker_Transform, exitPopUp_Transform;

    // The daily-bonus entry: the panel of DailyRewardsTwentyFourHours on the effects canvas.
    engine::Ref<engine::Canvas> fxCanvas_Canvas;
    engine::Ref<engine::SceneObject> dailyRewards_Canvas;
    engine::Ref<engine::RectTransform> dailyRewardsPanel_Transform;
    engine::Ref<engine::Button> dailyBonus_Button, dailyRewardsClose_Button;
    engine::Ref<engine::Image> bgFx_Image, dailyRewardsBGBottom_Image;

    // Found at start.
    engine::Ref<engine::AudioSource> buttonSelection, nextButtonAudio, panelSlideIn_Sound;
    engine::Ref<HeaderPanelUI> headerPanelUI;
    engine::Ref<engine::RectTransform> headerPanel_Transform;
    engine::Ref<LoadSceneController> loadSceneController;
    engine::Ref<engine::SceneObject> settings_Canvas;
    engine::Ref<Settings> settingsUI;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void NextButton();
    void GameModeSelectionButtonAction();
    // The multiplayer configuration arrived: on to the garage's multiplayer entry.
    void NavigateToMultiplayerMode();
    // Its request failed: the player stays here, told by the toast.
    void MultiplayerConfigFailed();
    void GameQuit();
    void GameQuitNoButtonAction();
    void GameExit();
    void GameQuitYesButtonAction();
    void EnableGameBGMusic();
    void NumberOfGameLaunched();
    void CheckInternetAvailable();
    void GearAnimation();
    void BottomPanelAnimOut();
    void MultiplayerButtonAction() {}

    engine::Routine LookForUnFinishedUserProgress();
    // The cash the interrupted run would have earned, as the race counts it.
    void CalculateEarnedCash();
    int LocationBonus(int cash) const;
    void YesIAmInForThePreviousProgressedGame();
    void NoIAmNotReadyToTakePreviousProgressedGame();

    // Opens and closes the daily-bonus panel.
    void DailyRewards();
    void CloseButton();
    // The cash of a daily claim flies to the header.
    void CashAnimation();
    engine::Routine CloseFxCanvas();

    void AchievementButtonAction();
    // Pays every achievement waiting for its cash and forgets the waiting list.
    void AchievementsMoneyClaimButtonAction();
    void LeftMiddleUIAnimIn();
    // What each achievement's status line says: locked, cash waiting or done.
    void ShowAchievementStatus();
    // The waiting list made afresh from the unlocked and the claimed achievements, with its rows.
    engine::Routine CleanAndLoadTheAchievementsListing();

private:
    void ClearMultiplayerState();
    void FindObjects();
    // The showroom car, whose own components dress it as the stored car.
    void Init();
    void ButtonListener();
    void LeaveTo(bool modePanel, bool multiplayer);
    engine::Routine CheckForIsLastVisittedIsBeforeFiveDays();
    engine::Routine DelayTargetDisplayHeightandWidth();

    unsigned configReceivedToken_ = 0, configFailedToken_ = 0;
};

// "MainMenuUI" with the landing canvas: bottom bar, Next, the mode shortcut and the quit pop-up.
MainMenu& BuildMainMenu();
inline constexpr float kAchievementRowHeight = 76;
// A row of the achievements list: the title and the reward; a waiting row stands out.
engine::SceneObject& BuildAchievementRow(engine::Transform* content, int id, bool waiting);

}  // namespace game
