#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "game/core/server_response.h"
#include "game/core/user_progress_saving_constant.h"
#include "game/menus/feed_back_constants.h"
#include "game/menus/refer_and_earn_server_response.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Camera;
class Canvas;
class Image;
class InputField;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}

namespace game {

class DynamicLocalizationKey;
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

    // The second base's requests: referral code, a friend's code, the referral bonus, feedback.
    static constexpr const char* kAndroidIdPlaceholder = "0123456789abcdef0123456789abcdefx";
    static constexpr float kPanelHiddenX = -2000;
    // The request in flight: its own time-out, settled by whichever of its answer and its
    // time-out comes first. A redeem, claim or feedback answer that comes after the time-out is
    // still taken, as the service has acted on it.
    struct SecondBaseRequest {
        WebRequestType type = WebRequestType::ReferralCode;
        bool settled = false;
        engine::RoutineHandle timeOut;
    };
    int typeOfWebRequest = 0;  // the kind whose outcome the message pop-up shows
    std::string ip, getReferalCodeUrl, redeemReferalCodeUrl, resetRedeemCodeURL, url, debugUrl, googleURL;
    std::string androidID = kAndroidIdPlaceholder;
    ReferandEarnServerResponse referAndEarnResponse;
    // Which referral answer the bonus was claimed for: a second answer to a claim of the same
    // waiting count pays nothing.
    int referralAnswersTaken = 0, referralAnswerClaimed = -1;
    ServerResponse friendsCodeResponse, resetRedeemCodeResponse, response;
    FeedBackConstants feedBackConstants;
    bool userInputedValidCode = false;
    bool referandEarnCodeCaps = false;
    bool feedBackFormClicked = false;
    bool feedBackSubmited = false;

    // The message pop-up and the loading overlay.
    engine::Ref<engine::RectTransform> internetPopUp;
    engine::Ref<DynamicLocalizationKey> internetMessage_TextKey;
    engine::Ref<engine::Text> internetMessage_Text;
    engine::Ref<engine::Button> internetPopup_Gotit_Button, rewardedOkGotIt_Button, referAndEarn_Button;
    engine::Ref<engine::SceneObject> referAndEarnLoadingPanel;
    engine::Ref<engine::Text> androidTestingID;
    engine::Ref<DynamicLocalizationKey> androidTestingIDKey;
    // The refer-and-earn panel.
    engine::Ref<engine::RectTransform> referandEarn_Panel, redeemCodeInformation_Transform;
    engine::Ref<engine::Button> referAndEarnClose_Button, redeemCodeSubmit_Button, referTab_Button, redeemTab_Button,
        claim_Button, redeemGotIt_Button;
    engine::Ref<engine::Image> referEarn_Image, redeemCode_Image;
    engine::Ref<engine::Text> referEarn_Text, redeemCode_Text;
    engine::Ref<engine::SceneObject> referEarnPanel_GO, redeemCodePanel_GO, claimNewlyRedeemedCash_Go, enterRedeemCode_Go,
        submitRedeemCode_Go, redeemHighlight_GO, totalFriendsRedeemed_GO;
    engine::Ref<DynamicLocalizationKey> referandEarCode_Key, inviteYourFriendsReferer_Key, inviteAndRedeemFriendsReferer_Key,
        enterFriendsCode_Key, newlyRedeemedFriends_Key, claimYourReferalBonus_Key, onBoardingRedeemCash_Key,
        redeemCodeInformation_Key;
    engine::Ref<engine::Text> referandEarCode, totalNumberOfFriendsRedeemed, newlyRedeemedFriends_Text,
        claimYourReferalBonus, redeemCodeInformation_Text;
    engine::Ref<engine::InputField> redeemCodeInputField_Text;
    // The feedback form and its result pop-up.
    engine::Ref<engine::RectTransform> RatesUs_FeedBack_Panel, feedbackFormPopUp_Recttransform;
    engine::Ref<engine::InputField> feedBack_MailId_InputField, feedBack_Description_InputField;
    engine::Ref<DynamicLocalizationKey> feedbackFormPopUp_TextKey;
    engine::Ref<engine::SceneObject> feedbackPopup_Text_GO, feedbackFormPopupOkButton_GO;
    engine::Ref<engine::Image> feedbackFormPopUpBG_Image;
    engine::Ref<engine::Button> feedBack_Button, feedbackErrorPopup_Ok_Button, feedbackSubmit_Button, feedbackLater_Button;

    // Free cash, rate us and the saved-game panel.
    int TestCount = 0;
    bool previousStatusForFreeCash = false;
    engine::Ref<engine::Button> freeCash_Button, freeCashHighLight_Button, advertisement_Button, videoClaimButotn,
        rateUs_Button, rateUsNo_Button, rateUsYes, rateUsFiveStars, later_Button, rateUsClose_Button, saveLoad_Button;
    engine::Ref<engine::Image> freecoins_Image;
    engine::Ref<engine::Text> freeCoins_Text;
    engine::Ref<engine::RectTransform> watchVideo_Transform, rateUsPanel, RateUs_RateUsFiveStar_Panel, saveLoadData_Transform;
    engine::Ref<engine::SceneObject> rateUs_GO, rateUsHighlight_GO, fiveStarImageInPopup_GO, popup_Canvas;
    engine::Ref<DynamicLocalizationKey> rateUsPopup_TextKey, rateUsPopupButton_TextKey;
    engine::Ref<engine::SceneObject> dataSyncText_GO, dataSyncButtonGroup_GO;
    engine::Ref<engine::Image> saveLoadPanelBG_Image;
    engine::Ref<engine::InputField> playerName_InputText;
    // The bottom bar's parts that slide, besides the bar itself.
    engine::Ref<engine::RectTransform> dailyBonus_Transform, freeCoins_Transform, garage_Transform;

    // Scene data.
    engine::Ref<engine::Transform> gear01_Transform, gear02_Transform;
    engine::Ref<engine::RectTransform> mainMenuPanel_Transform, next_Transform, nextButtonPannelBG_Transform;
    engine::Ref<engine::Button> next_Button, gameModeSelection_Button, exitYes_Button, exitNo_Button;
    engine::Ref<engine::Image> BgFade, dailyRewardsBGheader_Image, feedBack_Blocker_Image;
    engine::Ref<engine::RectTransform> feedBack_Blocker_Transform, exitPopUp_Transform;

    // The daily-bonus entry: the panel of DailyRewardsTwentyFourHours on the effects canvas.
    engine::Ref<engine::Canvas> fxCanvas_Canvas;
    // Draws the effects canvas and nothing of the world, over the landing camera.
    engine::Ref<engine::Camera> fx_Camera;
    engine::Ref<engine::SceneObject> dailyRewards_Canvas;
    engine::Ref<engine::RectTransform> dailyRewardsPanel_Transform;
    engine::Ref<engine::Button> dailyBonus_Button, dailyRewardsClose_Button;
    engine::Ref<engine::Image> bgFx_Image, dailyRewardsBGBottom_Image;
    // The cash fly-in: six icons from the daily-bonus slot to the header's cash, and the header's
    // cash icon that pulses as each arrives.
    static constexpr int kCashIcons = 6;
    std::vector<engine::Ref<engine::RectTransform>> cashIconShouldAnimate_Transform, CashIconAnimation_Transform;
    std::vector<engine::Ref<engine::Image>> cashIconShouldAnimate_Image;
    std::vector<engine::Ref<engine::Transform>> dailyRewardsSlotCash_Transform;
    engine::Ref<engine::Transform> HeaderUserCashPosition_Transform, userCash_Icon;
    engine::Ref<engine::Canvas> mainMenu_Canvas, header_Canvas;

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
    void BottomPanelAnimIn();
    void HeaderPanelAnimIn();
    void InputPlayerName();
    // One more achievement done; all of them pay the grand total once.
    void TotalAchivementCompleted();
    void ReloadButton();
    void Reload();
    void ClearData();
    void SaveGameDataGoogleSyncButtonAction();
    void SaveDataFunction();
    void LoadDataFunction();
    void SaveLoadDataPanelClose();
    void ButtonsStatusOnStartup() {}
    void ServerMaintenanceandForceUpdateCheck() {}
    void SocialMediaIconSwap() {}
    void AdvertismentButton();
    void FreeCashClaimed();
    void FreeCashHighlightUpdate();
    void DailyRewardsHighlight();
    void FreeCashHighlight();
    void InviteButtonHighLight();
    void RateUsButton();
    void RateUsYesButtonAction();
    void RateUsNoButton();
    void RateUsLaterButtonAction();
    void RateUsFiveStarAction();
    void RateUsCloseButton();
    void HasUserRated(const std::string& reason);
    void OnFeedbackReceived(const std::string& value);
    void SetRateUsLevel();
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
    void UserCashAnimation();
    engine::Routine ResetMoneyAnimation();
    engine::Routine CloseFxCanvas();

    void AchievementButtonAction();
    // Pays every achievement waiting for its cash and forgets the waiting list.
    void AchievementsMoneyClaimButtonAction();
    void LeftMiddleUIAnimIn();
    // What each achievement's status line says: locked, cash waiting or done.
    void ShowAchievementStatus();
    // The waiting list made afresh from the unlocked and the claimed achievements, with its rows.
    engine::Routine CleanAndLoadTheAchievementsListing();

    // The second base's addresses from `GameManager.apiUrl`.
    void BuildSecondBaseAddresses();
    // Starts the connectivity gate for a request of `type`; the gate then posts it.
    void StartWebRequest(WebRequestType type);
    void ReferEarnButtonActionForPanelTransform();
    void ReferandEarnPanelAnimationIn();
    void ReferandEarnCloseButton();
    void ReferandEarnButtonAction();
    void ReferandEarnButtonActionWithSound();
    void RedeemCodeButtonAction();
    bool ValidateTheUserInputtedReferalCode();
    void InitiateRedemptionOfCode();
    void YourFriendCodeIsSuccessFullyRedeemed();
    void RedeemCodeSubmitGotItButtonAction();
    void ResetRedeemCode();
    void InternetPopupGotitButtonAction();
    void FeedBackPopUpAction();
    void UpdateFeedbackFormInputField();
    // Whether the form may be sent; otherwise its result pop-up names what is missing.
    bool SubmitFeedBackForm();
    void FeedbackFormErrorPopupOkButtonAction();
    void FreeCash();
    engine::Routine DebugURLRequest();
    static bool validateEmail(const std::string& address);
    static std::string Md5Sum(const std::string& text);
    // The answer's bytes as text; they arrive as UTF-8 already.
    static std::string BytesToString(const std::string& bytes) { return bytes; }
    // The phone system's API level; 0 on the desktop.
    static int getSDKInt();
    void ShareReferAndEarnCodeToFriends() {}

private:
    // Sorting orders of the landing canvas and the header's canvas.
    void SetCanvasOrders(int mainMenu, int header);
    using Request = std::shared_ptr<SecondBaseRequest>;
    engine::Routine CheckGoogleForInternetConnectivity(Request request);
    engine::Routine CheckForServerTimeOut(Request request);
    engine::Routine InitializeReferalCode(Request request);
    engine::Routine RedeemReferalCode(Request request);
    engine::Routine ResetRedeemCodeInit(Request request);
    engine::Routine FeedBackSubmitRequest(Request request);
    // The answer of `request` arrived: false when its time-out came first (and already ended
    // the wait).
    bool Settle(const Request& request);
    void ShowMessage(const char* key, float seconds, float dim);
    // The message pop-up over the touch blocker, for a redeem or claim that failed; the caller
    // sets its text.
    void ShowFailureOverBlocker(WebRequestType type);
    void ShowTouchBlocker(float alpha);
    void HideTouchBlocker(float seconds);
    void AlreadyRedeemedState();
    void FillReferralTexts();
    void ShowFeedbackResult(const char* key);
    void AddCash(int64_t amount, const char* label);
    void ClearMultiplayerState();
    void PromptListeners();
    const char* RateUsButtonKey() const;
    void CloseRateUs(float headerSeconds);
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
// The refer-and-earn and feedback entries with their panels and message pop-ups.
void BuildLandingRequests(MainMenu& menu, engine::SceneObject& canvas);
// The rate-us question and its five stars.
void BuildLandingPrompts(MainMenu& menu, engine::SceneObject& canvas);
// The language's pictures on the landing screen: a badge by the title and a showroom banner.
void BuildLanguageArt(engine::SceneObject& canvas);
// The saved-game panel on the settings canvas.
void BuildSaveLoadData(engine::SceneObject& settingsCanvas);
inline constexpr float kAchievementRowHeight = 76;
// A row of the achievements list: the title and the reward; a waiting row stands out.
engine::SceneObject& BuildAchievementRow(engine::Transform* content, int id, bool waiting);

}  // namespace game
