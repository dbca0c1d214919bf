#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;
class LoadSceneController;

// The first-run guide of the landing screen, the assistant Maria: on a new installation the
// welcome card, the two intro pages, the install bonus, the cash tip and the first drive into
// challenge 0; on later visits single tips (daily bonus, player profile, rate us, garage).
class OnboardingInstruction : public engine::Component {
public:
    static constexpr const char* kDefaultPlayerName = "TOVA NIX";

    int onboardingNextButtonCount = 0;
    bool onboardingShownedForPlayerPRofile = false;
    float newUserInstallationTimeDelay = 1.5f;
    float screenHeight = 0, screenWidth = 0;
    std::shared_ptr<engine::AudioClip> voiceOverAudioClip;

    // The welcome layer.
    engine::Ref<engine::SceneObject> instruction_GO, instructionBG_GO, womenInstruction_GO;
    engine::Ref<engine::Image> bgFade_Image;
    engine::Ref<engine::Transform> womenInstruction_Transform;
    engine::Ref<DynamicLocalizationKey> header_TextKey, middleRange_TextKey, onboardingInstructionClaimButton_TextKey;
    engine::Ref<engine::Text> userName_Text;
    engine::Ref<engine::Button> welcomeGotit_Button;
    // The intro pages.
    engine::Ref<engine::SceneObject> allGameModeIntro_GO, gameModeGroup_GO, locationGroup_GO;
    engine::Ref<engine::Button> nextButton_Button, slideButton_Right, slideButton_Left;
    engine::Ref<DynamicLocalizationKey> nextButton_TextKey;
    // The tips layer.
    engine::Ref<engine::SceneObject> onboardinInstructionLandingScene_GO, womenInstructorThumbnail, highLightArea_GO,
        filledArea_GO, onBoardingInstructionOkButton_GO, handIcon_GO;
    engine::Ref<engine::Transform> tipsBox_Transform, highLightArea_Transform;
    // Fades the tips layer out from under a pop-up the player opens while a tip shows.
    engine::Ref<engine::CanvasGroup> tipsLayer_Group;
    engine::Ref<DynamicLocalizationKey> onBoardingInstructionTips_TextKey, onboardingGotItButton_TextKey;
    engine::Ref<engine::Button> onBoardingInstructionOk_Button, next_Button;
    engine::Ref<engine::Text> userCoins_Text;
    // Where the tips point.
    engine::Ref<engine::Transform> cashDisplay_Transform, nextButtonImage_Transform, dailyRewards_Image,
        playerProfileReferencePicture_Transform, playerProfileReferenceForTipBox_Transform,
        referAndEarnReference_Transform;
    engine::Ref<engine::Button> dailyRewards_Button, dailyRewardsCloseButtonForOnboarding;
    // The hand pointer of the first-race hint.
    engine::Ref<engine::Image> onBoardingHand_Image;
    engine::Ref<engine::RectTransform> onBoardingHandIcon_Rect;
    // Found at start.
    engine::Ref<LoadSceneController> loadSceneController;
    engine::Ref<engine::AudioSource> buttonSelection;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine NewUserInstallPopUp();
    void WelcomeButtonAction();
    void OnboardingGameModeNextButtonAction();
    void OnboardingLocationPreviousButtonAction();
    void NextButtonActionCommon();
    void OnboardingLandingSceneInstruction_oKButton();
    void OnboardingChallengeMode();
    void NextButtonAction();
    void DailyRewardsOnboarding();
    void DailyRewardsOnboardingInstruction();
    void DailyRewardsCloseButtonForOnboardingInstructionToStartQuickRace();
    engine::Routine OnboardingPlayerProfile();
    void DisableOnboardingInPlayerPRofile();
    void KeepTipsUnderPopUps();
    engine::Routine OnboardingRateUs();
    void VisitRateUsOnboarding_OkGotIt();
    engine::Routine OnboardingNewUpdateInformation();
    // Runs the hand pointer while the first drive is on (`onBoardingInstruction_GamePlayUI`),
    // otherwise hides it.
    void HandAnimation();

private:
    void FindObjects();
    void WireButtons();
    void PayInstallBonus();
    void ShowTipsLayer(bool shown);
    void PointAt(const engine::Transform* target);
    // Puts the tips box at a local position of the tips layer, kept on the screen.
    void PlaceTipsBox(engine::Vector3 local);
    void PlayVoice(const char* path);
    void ShowIntroPage(bool locations);
};

// The guide's layers on their own canvas above the landing screen, hidden, and the component;
// `dailyRewards` and `dailyClose` are the landing screen's daily-bonus button and the panel's close.
OnboardingInstruction& BuildOnboardingInstruction(engine::Button* dailyRewards, engine::Button* dailyClose);

}  // namespace game
