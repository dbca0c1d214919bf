#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace engine {
class AudioSource;
class Button;
class Canvas;
class Image;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;
class GamePlayUI;
class LoadSceneController;

// The one-player result screen of the race scene. The car calls exactly one entry, once,
// 1 s after the race ended. The entry credits the race's cash and stores it at once; the
// tally that follows only shows the lines, one slide after the other.
class GameOver : public engine::Component {
public:
    static inline engine::Ref<GameOver> instance;

    // One tally line: its object, the rectangle that slides in, its value and its cash.
    struct TallyLine {
        engine::Ref<engine::SceneObject> line_GO;
        engine::Ref<engine::RectTransform> line_Rect;
        engine::Ref<engine::Text> value_Text, cash_Text;
        engine::Ref<DynamicLocalizationKey> value_Key;
    };

    // ---- screen objects, wired by the builder ----
    engine::Ref<engine::Canvas> gameOverFX_Canvas;
    engine::Ref<engine::SceneObject> gameOverPanel_GO;
    engine::Ref<engine::RectTransform> gameOverPanel_Rect;
    engine::Ref<engine::SceneObject> missionCompleted_GO, challengeFailed_GO, chaseFailed_GO, timeOut_GO,
        successfullyChased_GO, crashed_GO;
    engine::Ref<engine::SceneObject> missionLine_GO;
    engine::Ref<engine::RectTransform> missionLine_Rect, missionStatus_Rect, missionProgressPanel_Rect;
    engine::Ref<DynamicLocalizationKey> missionStatus_Key;
    engine::Ref<engine::Text> missionStatus_Text, missionValue_Text;
    TallyLine distanceLine, overtakesLine, highSpeedLine, oppositeLine;
    engine::Ref<engine::SceneObject> totalLine_GO;
    engine::Ref<engine::RectTransform> totalLine_Rect;
    engine::Ref<engine::Text> total_Text;
    engine::Ref<engine::RectTransform> cashPanel_Rect, bottomPanel_Rect, bonusPanel_Rect;
    engine::Ref<engine::Text> playerCash_Text, cashHeader_Text, score_Text;
    engine::Ref<engine::RectTransform> playerCash_Rect;
    engine::Ref<engine::Transform> challengeCashReference, endlessCashReference;
    engine::Ref<DynamicLocalizationKey> bonusPanel_Key, chaseStatus_Key, challengeSummary_Key;
    engine::Ref<engine::SceneObject> twoX_GO;
    engine::Ref<engine::AudioSource> panelSlide_Sound, totalCash_Sound, buttonSelection_Sound;

    // Buttons and their looks.
    engine::Ref<engine::Button> home_Button, replay_Button, next_Button, garage_Button, skip_Button;
    engine::Ref<engine::SceneObject> replayButton_GO, nextButton_GO;
    engine::Ref<engine::Image> next_Image, replay_Image;
    engine::Ref<engine::Text> next_Label, replay_Label;
    engine::Ref<DynamicLocalizationKey> nextLabel_Key;

    // XP bar, records and effects.
    engine::Ref<engine::Slider> xp_Slider;
    engine::Ref<engine::Text> level_Text, counting_Text, currentScore_Text, previousHighScore_Text;
    engine::Ref<engine::RectTransform> level_Rect, counting_Rect, currentScore_Rect, newHighScore_Rect,
        levelGlare_Rect, textGlare_Rect;
    engine::Ref<engine::ParticleSystem> barParticles, levelUpParticles, highScoreParticles;
    engine::Ref<engine::SceneObject> barParticles_GO, highScoreParticles_GO, previousHighScore_GO, newHighScore_GO;
    engine::Ref<engine::Transform> star_Transform, ribbonReference;

    // First-run tip, rate-us pop-up and the rewarded-video offers.
    engine::Ref<engine::SceneObject> tipHighlight_GO, onboardingHighlight2_GO;
    engine::Ref<engine::RectTransform> tipHighlight_Rect, handIcon_Rect;
    engine::Ref<engine::Image> hand_Image, homeButton_Image;
    engine::Ref<engine::RectTransform> rateUs_Rect, rateUsContainer_Rect;
    engine::Ref<engine::Image> rateUsBackground_Image;
    engine::Ref<engine::RectTransform> offerPopup_Rect, offerBlocker_Rect, doubleCashSmall_Rect, addThousandSmall_Rect;
    engine::Ref<engine::Image> offerBlocker_Image;
    engine::Ref<engine::Button> offerClose_Button;
    std::vector<engine::Ref<engine::Button>> doubleCash_Buttons, addThousand_Buttons;

    // Found at set-up.
    engine::Ref<LoadSceneController> loadSceneController;
    engine::Ref<GamePlayUI> gamePlayUI;
    engine::Ref<engine::SceneObject> settings_Canvas, gamePlayCanvas_GO, gamePlayHud_GO;
    engine::Ref<engine::Button> claim_Button, rateUs_Button, rateUsClose_Button;

    // ---- own state ----
    bool missionSuccesfullyCompletedFirstTime = false;
    bool completedMissionReplay = false;
    std::string oppositeCashHolder;
    bool showRateUsPopUp = false;
    int lastSelectedLocation = 0;
    // The credit of this result, made when the entry opens it.
    int cashBeforeRace = 0, firstCredit = 0, creditedCash = 0;
    bool resultOpened = false;
    // XP counting.
    int userPreviousTotalScore = 0;
    bool ifCurrentScoreIs_NOT_Greater_ThanNextLevelScore = false;
    bool ifCurrentScoreIs_Greater_ThanNextLevelScore = false;
    bool currentScoreScaleTransform = false;
    float gameOverExpLevelTimer = 0;
    bool survivalTimeCountStarted = true;

    static constexpr engine::Color kButtonGreen{0.3931f, 0.8207f, 0, 1};
    static constexpr engine::Color kLabelGreen{0.2823f, 0.5921f, 0, 1};
    static constexpr engine::Color kGrey{0.7254f, 0.7215f, 0.7215f, 1};
    // The look's success and danger colours, readable on the navy panel.
    static constexpr engine::Color kDoneGreen{0x39 / 255.0f, 0xD9 / 255.0f, 0x8A / 255.0f, 1};
    static constexpr engine::Color kFailedRed{0xFF / 255.0f, 0x4D / 255.0f, 0x5E / 255.0f, 1};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- entries ----
    void MissionCompleted();
    void MissionFailed();
    void TimeOut();
    void SuccessfullyChased();
    void Crashed();
    // The challenge progress rule after a won challenge; sets exactly one of the two flags.
    void ChallengeCompletedUpdate();

    // ---- tally chain ----
    void TotalDistanceAnimation02();
    void closeOverrideAnimation05();
    void HighSpeedAnimation03();
    void OppositeDirectionAnimation04();
    void TotalCash06();
    void CalculateOverallEarnedCash();

    // ---- XP, records, achievements ----
    void UserXplevelinGameOver();
    void IfTotalScoreisHigherThanNextLevelScore();
    void GameOverExpLevelUpdate();
    void NewHighestScore();
    void HighScoreRibbonParticleEffects();
    void MaximumSurvivalTimeCheck();
    void PiggyBankCheck();
    void PedalToMedalCheck();
    void MrChaseCheck();
    void DistanceAchievementsCheck();
    void ChallengeMilestoneCheck();

    // ---- buttons and offers ----
    void HomePageButton_Action();
    void ReplayButtonAction();
    void NextChallengeMission();
    void GarageButton();
    void SkipButtonActionInGameOver();
    void SkipButtonAction();
    void DoubleTheCashAction();
    void WatchVideoAddThousandCashAction();
    void CloseWatchandEarnPopupAction();
    void InternetPopupGotitButtonAction();
    void GameOverAdPop();
    void RateUsFiveStarPopup();
    void RateUsFiveStarButtonAction();
    void RateUsCloseButtonAction();
    void OnboardingInstructionToHomeButton();
    void HandAnimation();
    void IsGameModeOnTrial();
    void CarTestDriveOnReward();

private:
    // The steps every entry starts with.
    void OpenResult();
    // Makes the whole credit of this result and stores it.
    void CreditRaceCash();
    void ChaseModeMission();
    void MissionFailedandTimeOutCommon();
    void ChallengeNextButtonRule();
    void GameOverChallengeMissions();
    void CashPosition();
    void GlareLoop();
    void UserTravelledDistanceForDailyRewards(float km);
    void DistanceRecords(float km);
    void StartTally();
    void SlideLine(engine::RectTransform* rect, void (GameOver::*next)());
    void MissionLineSlideIn(bool done);
    void HighlightNext(bool nextShown);
    void ShowStamp(engine::SceneObject* stamp, float seconds, bool tallyAfter);
    void PlayPanelSound();
    void ShowCash(int cash);
    void CountingText(int left, int right);
    void StopPulse();
    void PlayClick();
    void LoadSceneOnReplay();
    void LoadSceneOnNextMission();
    void LeaveRace();
    void RateUsComponents();
    void CloseRateUs(bool rated);
    void SlideOfferOut();
    void GameOverAfterAdwatchedUpdateCash();
    engine::Routine SliderParticles();
    engine::Routine TallyEnded();

    unsigned claimToken_ = 0;
    bool tallyStarted_ = false;
    bool raceWon_ = false;
    bool highScoreStepDone_ = false;
};

// The result screen's effects canvas "GameOver_FX_Canvas" with its panel, lines, XP bar,
// buttons and pop-ups, and the screen's sounds under "Audios".
GameOver& BuildGameOver();

}  // namespace game
