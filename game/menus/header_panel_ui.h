#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/locale/placeholders.h"
#include "engine/math/color.h"
#include "game/menus/feed_back_constants.h"
#include "game/menus/menu_widgets.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class InputField;
class RectTransform;
class SceneObject;
class ScrollRect;
class Slider;
class Sprite;
class Text;
}

namespace game {

class DynamicLocalizationKey;

// The header bar on "HeaderpanelCanvas/Header_Panel" of the landing screen and the garage:
// cash, XP level and progress, the player profile, the settings button and the promotion.
class HeaderPanelUI : public engine::Component {
public:
    static constexpr float kProfileHiddenY = 2000;
    // The avatar pictures "ProfileLogo/0" onwards.
    static constexpr int kAvatarCount = 6;

    // Texts of the bar and the profile, from the player's numbers, in a language's number marks.
    static std::string CashText(int cash, const engine::NumberMarks& marks = {});
    static std::string SurvivalTimeText(float seconds);
    static std::string TotalDistanceText(float km, bool miles, const engine::NumberMarks& marks = {});
    static std::string BestRaceDistanceText(float km, bool miles, const engine::NumberMarks& marks = {});

    static constexpr engine::Color maleColorCode = menu_widgets::kMaleColor;
    static constexpr engine::Color femaleColorCode = menu_widgets::kFemaleColor;
    static constexpr float kAvatarPickerHiddenX = 2000;

    // Whether the whole text is an e-mail address the profile accepts.
    static bool validateEmail(const std::string& text);

    bool editedPlayerProfileInfo = false;
    bool mailFormClicked = false;
    bool editMailId = false;
    FeedBackConstants feedBackConstants;
    std::string googleURL;  // the reachability probe's target, from GameManager
    int selectedLogoButton = 0;

    // The bar.
    std::vector<engine::Ref<engine::RectTransform>> entrance_Transforms;  // slide in to y 0
    engine::Ref<engine::RectTransform> experience_Transform;
    engine::Ref<engine::Slider> userXPlevelSlider;
    engine::Ref<engine::Text> headerUserXPLevel_Text, userCoins_Lobby_Text, playerName_Text;
    engine::Ref<engine::Image> dailyrewardsBG_Image, profileImage_Sprite, profileImagePlayerProfile_Sprite;
    engine::Ref<engine::Button> playerProfile_Button, playerProfile_CloseButton, offerWall_Button, smExternal_Btn,
        smClose_Btn;
    engine::Ref<engine::SceneObject> offerWall_GO, sm_Panel;
    engine::Ref<engine::Text> smTitleText, smContentText, smExternal_Btn_text;
    std::vector<std::shared_ptr<engine::Sprite>> profilePicturesSprites;

    // The profile panel.
    engine::Ref<engine::RectTransform> playerProfilePanel_Transform;
    engine::Ref<engine::Slider> playerProfile_Slider;
    engine::Ref<engine::Text> playerNameInPlayerProfile_Text, userXPlevel_Text, challengeModeCompletedForPlayerProfile_Text,
        userPurchasedExpensiveCar, totalNumberOfRaces, totalNumberOfOverTakes, maxSpeedReached, maxSurvivalTime_Text,
        totalDistanceTravelled_Text, highestDistanceTravelledInSingleRace_Text, mailId_PlayerProfile;

    // Name edit.
    engine::Ref<engine::SceneObject> playerNameText_GO, playerEditInputField_GO;
    engine::Ref<engine::InputField> playerName_InputField;
    engine::Ref<engine::Button> playerNameEdit_Button, playerNameEditOK_Button;
    // Avatar picker; each button's name is six characters and the avatar's index.
    std::vector<engine::Ref<engine::Button>> avatarLogo_Button;
    engine::Ref<engine::Button> profilePictureEdit_Button, profilePictureClose_Button;
    engine::Ref<engine::RectTransform> avatarSelectionPannel;
    engine::Ref<engine::SceneObject> chooseAvatarBGBlocker_GO;
    // Gender toggle.
    engine::Ref<engine::Button> gender_Toggle_Button;
    engine::Ref<engine::Image> toggle_Image, toggle_top_Layer_Image;
    engine::Ref<engine::Text> gender_Text;
    engine::Ref<DynamicLocalizationKey> gender_TextKey;
    engine::Ref<engine::RectTransform> toggle_Tranform;
    // E-mail.
    engine::Ref<engine::InputField> mailId_InputField;
    engine::Ref<engine::SceneObject> mailId_InputField_GO, mailIdText_GO, emailEdit_GO;
    engine::Ref<engine::Button> emailEdit_Button;
    engine::Ref<engine::Image> confirmationMail_Image;
    engine::Ref<engine::RectTransform> confirmationImage_Transform;
    std::array<std::shared_ptr<engine::Sprite>, 2> confirmation_sprite;  // not confirmed, confirmed

    // The profile's referral code, XP level caption and sign-in state.
    engine::Ref<engine::Text> yourReferalCode_Text;
    engine::Ref<DynamicLocalizationKey> playerProfileUserXPlevel_TextKey, signOutButton_TextKey;
    engine::Ref<engine::Button> signOut_Button;
    engine::Ref<engine::SceneObject> logOutYourAccount_Text;
    // The promotion's shine and the note that cash was added.
    engine::Ref<engine::RectTransform> offerWallReflection_Transform, offerWallCashAddedGroup_Transform;
    engine::Ref<engine::Text> offerWall_Cash_Text;
    // The credits behind the game logo.
    engine::Ref<engine::Button> gameLogo_Button;
    engine::Ref<engine::SceneObject> gameLogoPanel;
    engine::Ref<engine::RectTransform> gameCreditsCloseButton;
    engine::Ref<engine::Image> gameCreditsMask;
    engine::Ref<engine::ScrollRect> credits_ScrollRect;
    // The claim button of the garage's unclaimed-winnings pop-up, when the garage has one.
    engine::Ref<engine::Button> unclaimedCashPopup_Claim_Button;
    // Where the online client's "update_unclaimed_data" and "update_profile" requests start.
    engine::Event onUnclaimedCashClaim, onProfileUpdate;

    // Found at start.
    engine::Ref<engine::Text> user_Current_XP_level, user_Coins;
    engine::Ref<engine::RectTransform> settingsPanel;
    engine::Ref<engine::Button> settingsButton;
    // The multiplayer lobby's own header.
    engine::Ref<engine::Button> settingsButton_Lobby_Button;
    engine::Ref<engine::AudioSource> settingsPanelSlide_Sound, buttonSelection;
    engine::Ref<engine::SceneObject> settingsBGfade, settings_Canvas;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void HeaderAnimIn();
    void PlayerProfileAction();
    void PlayerProfileCloseButton();
    void CheckCompletedMissionandExpensiveCarUnlockedForPlayerProfile();
    // Indices outside the avatar list are ignored.
    void AvatarLogoButtonClicked(int index);
    // The index is the button's name after its first six characters.
    void AvatarLogoButtonClicked(const engine::Button& button);
    // The AvatarIndex an avatar button's name carries after its first six characters; -1 for none.
    static int AvatarIndexOf(const engine::Button& button);
    void ProfilePictureEditButtonAction();
    void AvatarCloseButtonAction();
    void PlayerNameEditButtonAction();
    void PlayerNameChangeInPlayerProfileOnChange();
    void PlayerNameEdit_OkButtonAction();
    void GenderToggle();
    void DefaultToggle();
    void EditMailIdButtonAction();
    void MailIdEditAndConfirm();
    void UpdateEmailInputField();
    void ShowSocialMediaPanel();
    void OpenSocialMediaUrl();
    void CloseSocialMediaPopUp();
    void SettingsButtonAction();
    void CheckCameraFarClipStatus();
    void CameraFarClipReduce();
    void CameraFarClipIncrease();
    void GameLogoButtonAction();
    void GameLogoCloseButtonAction();
    void FacebookIcon_Link();
    void TwitterIcon_Link();
    void InstagramIcon_Link();
    void YoutubeIcon_Link();
    void LinkedInIcon_Link();
    // At most 0: the player may sign in; above 0: signed in.
    void CheckForUserLogin(int value);
    void SignOut();
    void AchievementsButtonAction();
    void LeaderBoardButtonAction();
    void UnclaimedCashClaimButtonAction();
    void OfferWallReflection_Active();
    void ShowOfferWallInfo();
    void HideOfferWallInfo();
    void GetOfferWallInfoText(const std::string& text);
    void PlayerProfileSignInButtonActiveCheck() {}
    void LightButtonAction() {}
    void StanceButtonAction() {}
    void ShareWithYourFriends() {}
    void ForEachButtonListener() {}
    void OfferWallButtonAction() {}
    // Posts an empty form to `googleURL`; only an answer marks the device online.
    engine::Routine CheckForInternetConnectivity();
    // Redraws the avatar pictures from the chosen avatar.
    engine::Routine InitialLogoSprite();

private:
    bool InGarage() const;
    void FindObjects();
    void ButtonListeners();
    void ShowAvatar();
    void ProfileListeners();
    void OnlineRequests();
    void ShowGender(bool female);
    engine::Routine UserXPinformation();
    engine::Routine XPSliderLAteUpdate();
    engine::Routine OfferWallCheckDelay();
    engine::Routine EnableSocialMedia();
    engine::Routine OfferWallReflectionReset();

    // The online client's refusal event, left when the header goes.
    engine::Ref<engine::Component> subscribedClient_;
    engine::Event* nameRefused_ = nullptr;
    engine::Event::Token nameRefusedToken_ = 0;
    // The cash is written again in the new language's number marks.
    unsigned localeToken_ = 0;
};

// "HeaderpanelCanvas" with "Header_Panel": cash, XP, profile and settings buttons, the profile
// panel and the promotion pop-up, laid out across the top.
HeaderPanelUI& BuildHeaderPanel();
// The game-logo button with the credits, and the profile's referral code and sign-in button.
void BuildHeaderCredits(HeaderPanelUI& header, engine::SceneObject& canvas);

}  // namespace game
