#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Sprite;
class Text;
}

namespace game {

// The header bar on "HeaderpanelCanvas/Header_Panel" of the landing screen and the garage:
// cash, XP level and progress, the player profile, the settings button and the promotion.
class HeaderPanelUI : public engine::Component {
public:
    static constexpr float kProfileHiddenY = 2000;

    // Texts of the bar and the profile, from the player's numbers.
    static std::string CashText(int cash);
    static std::string SurvivalTimeText(float seconds);
    static std::string TotalDistanceText(float km, bool miles);
    static std::string BestRaceDistanceText(float km, bool miles);

    bool editedPlayerProfileInfo = false;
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

    // Found at start.
    engine::Ref<engine::Text> user_Current_XP_level, user_Coins;
    engine::Ref<engine::RectTransform> settingsPanel;
    engine::Ref<engine::Button> settingsButton;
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
    void GenderToggle();
    void ShowSocialMediaPanel();
    void OpenSocialMediaUrl();
    void CloseSocialMediaPopUp();
    void SettingsButtonAction();
    void CheckCameraFarClipStatus();
    void CameraFarClipReduce();
    void CameraFarClipIncrease();
    // Posts an empty form to `googleURL`; only an answer marks the device online.
    engine::Routine CheckForInternetConnectivity();

private:
    bool InGarage() const;
    void FindObjects();
    void ButtonListeners();
    void ShowAvatar();
    engine::Routine UserXPinformation();
    engine::Routine XPSliderLAteUpdate();
    engine::Routine InitialLogoSprite();
    engine::Routine OfferWallCheckDelay();
    engine::Routine EnableSocialMedia();
};

// "HeaderpanelCanvas" with "Header_Panel": cash, XP, profile and settings buttons, the profile
// panel and the promotion pop-up, laid out across the top.
HeaderPanelUI& BuildHeaderPanel();

}  // namespace game
