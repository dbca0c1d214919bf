#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_event.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;
class MainMenu;

// The landing screen's daily bonus: one claim of `baseCash` per cycle of 24 hours anchored at
// the time of day of the first visit, read from the device's local clock.
class DailyRewardsTwentyFourHours : public engine::Component {
public:
    static constexpr float kDaySeconds = 86400;
    // The date ("yy:MM:dd") of the last claim; the stored day of the month alone cannot tell
    // the same day a month later from today.
    static constexpr const char* kLastClaimDateKey = "DRLCD";

    float twentyFourHoursinSeconds = kDaySeconds;
    int baseCash = 1000;
    bool isClaimedbyAd = false;
    int temporaryMoneyForDailyRewards = 0;
    int currentDay = 0;
    std::string baseTimeInString, currentVisitingtimeInString;
    float timeDurationBetweenBaseTimeandCurrentTime = 0;
    float intervalTimeToUpdateTime = 0;
    float rotateSpeed = 5;
    float secsInAnHour = 3600, secsInaMin = 60;
    bool informationToggleButton = false;
    bool fromDailyRewards = false;

    // Scene data.
    engine::Ref<engine::Text> dailyRewardsTime_Text, cash_Text;
    engine::Ref<DynamicLocalizationKey> cash_TextKey, claim_TextKey;
    engine::Ref<engine::Button> claimNow_Button, dailyRewardsClaimLarge_Button, claim2X_Button, close_Button,
        information_Button, freeCash_Button;
    engine::Ref<engine::Image> claimNow_Image, claim2X_Image, watchAd_Image, bg_fx_Image;
    engine::Ref<engine::Text> watchAd_Text;
    engine::Ref<engine::RectTransform> dailyRewards_Transform, briefCaseClosed_Transform, briefCaseOpened_Transform,
        dailyRewardsGiftIcon_Transform;
    engine::Ref<engine::Image> briefCaseClosed_Image, briefCaseOpened_Image;
    engine::Ref<engine::Transform> raysRotate, groupMainObject_Transform, informationText_Transform;

    // Found at start.
    engine::Ref<MainMenu> mainMenu;
    engine::Ref<engine::Button> rewardClaim_Button;
    engine::Ref<engine::AudioSource> panelSlideIn_Sound;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine StartDelayToUpdateData();
    engine::Routine GetBaseTim();
    engine::Routine GetCurrentVisitTim();
    void ComparingBaseTimeAndCurrentTime();
    void DailyRewardsClaimedCheckStatus();
    void UpdateWhenTimeGoneBelowtwentyFourHours();
    void UserNotClaimedMoreThanADay();
    void AfterTimeCompleteCashShouldPrint();

    void DailyRewardsClaimButtonAction();
    void DailyRewardsClaim2XButtonAction();
    void InformationButtonAction();
    void CloseButtonAction();
    void FreeCashFromDailyRewards();
    void FreeCashFromDailyRewardsClaimButtonAction();
    engine::Routine DailyRewardsSuggestionPopup();

    void DailyBonusReadyToClaimIdleAnimation();
    void DailyRewardsGiftPackAnim();
    void DailyRewardsKillTween();
    void DailyRewardsClaimBriefCaseAnimation();
    void DailyRewardsOpenBriefCaseAnimation();
    void ResetAnimation();
    void RaysRotate();

    // The countdown as the panel writes it: "HH : MM : SS".
    static std::string CountdownText(float seconds);

private:
    void WireButtons();
    void SetClaimButtons(bool enabled);
    void WriteCountdown();
    void KeepFreeCashButtonState();
    engine::UIEvent<>::Token rewardClaimToken_ = 0;
    bool freeCashEnabled_ = true;
};

// "FX_Canvas" of the landing screen with the daily panel parked off screen at the left, its
// dimmer, the component on "FX_Canvas/DailyRewardsTwentyFourHours_Script", and the landing
// screen's daily-bonus button; wires the button and the close to `menu`.
DailyRewardsTwentyFourHours& BuildDailyRewards(MainMenu& menu);

}  // namespace game
