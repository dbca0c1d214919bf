#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "game/menus/menu_widgets.h"

namespace engine {
class Button;
class Image;
class InputField;
class RectTransform;
class SceneObject;
class Text;
}

namespace game {

class DynamicLocalizationKey;

// The account pop-up: e-mail and one-time code, then a racer name, gender and avatar on a first
// sign-in, or a guest's name only. Its requests belong to the online client, which starts them
// from the four request events and answers through the handlers below.
class QVID_UI : public engine::Component {
public:
    static inline engine::Ref<QVID_UI> instance;
    static constexpr const char* kDefaultName = "TOVA NIX";
    static constexpr float kResendLockSeconds = 30;
    // Shown when the server refuses a name without saying why.
    static constexpr const char* kNameRefused = "Error from server please try later!";

    bool resendCodeButtonInteracted = false;
    float resendCodeTimer = 0;
    float thirtySecondsTimer = 30;
    static constexpr engine::Color disableButton_Color{0.8296f, 0.8296f, 0.8296f, 1};
    static constexpr engine::Color defaultButton_Color{1, 1, 1, 1};
    static constexpr engine::Color maleColorCode = menu_widgets::kMaleColor;
    static constexpr engine::Color femaleColorCode = menu_widgets::kFemaleColor;
    // Where the send-code button stands beside the resend button, and alone.
    static constexpr float kSendCodeBesideResendX = 8.400024f, kSendCodeAloneX = -198, kSendCodeEnteredX = -170;
    static constexpr float kGuestAvatarPickerHiddenX = 2000;
    bool avatarSubmission = false;
    bool guestUserMigratingToRegisterUser = false;
    int selectedLogoButton_QVID = 0, selectedLogoButton_NotNowPopup = 0;

    // "check_qv_id", "qv_id_registration", "verify_otp" and "update_profile".
    engine::Event requestCheckQvId, requestSendEmail, requestVerifyOtp, requestUserUniqueName;

    engine::Ref<engine::SceneObject> multiplayer_Getinfo_GO, QVID_popup, backButton_GO;
    engine::Ref<engine::SceneObject> registrationOrLoginBlock_GO, verificationCodeBlock_GO, userHasAccountBlock_GO,
        displayNameBlock_GO, avatarLogo_GO, notNowPopup_GO, guestUserButton_GO, submit_MailAdress_Button_GO;
    engine::Ref<engine::InputField> mailId_InputField, verificationCode_InputField, userUniqueName_InputField,
        userUniqueNameInGuest_InputField;
    engine::Ref<engine::Button> QVID_Close_Button, gender_Popup_Close_Button, QVID_RegistrationSubmitButton, submitCodeButtonInFirst_Button,
        submitVerificationCode_Button, resendCode_Button, emailEditButton, submitUserName_Button, avatarSubmit_Button,
        notNow_Button, notNow_Close_Button, guestSubmit_Button, userTypeTwo_HasAccount_OKButton, genderToggle_Button,
        gender_Toggle_Guest_Button, playerProfileEdit_Button, playerProfileCloseButton, QVID_Button_PlayerProfile;
    std::vector<engine::Ref<engine::Button>> avatarLogos_QVID_Button, avatarLogo_Button_NotNowPopup;
    engine::Ref<engine::Image> confirmationMail_Image, resendCode_Image, cross_Image, notnowPopup_PlayerProfile_Image;
    engine::Ref<engine::RectTransform> confirmationImage_Transform, invalidMailID_TMP_Tranform, invalidOTP_TMP_Tranform,
        sendVerificationCode_Btn_Recttransform;
    engine::Ref<DynamicLocalizationKey> information_TextKey, invalidMailID_TextKey, invalidOTP_TextKey, resendCodeButton_TextKey,
        userHasAccount_Info_TextKey, userUniqueName_status_TMPKey;
    engine::Ref<engine::Text> resendCodeButton_Text;
    // The gender switches: the name step's, the name step's display of the stored gender, the guest panel's.
    engine::Ref<engine::Image> toggle_Image, toggle_top_Layer_Image, toggle_Registration_Image, toggle_top_Layer_Registration_Image,
        toggle_Guest_Image, toggle_top_Layer_Guest_Image;
    engine::Ref<engine::Text> gender_Text, gender_Registration_Text, gender_Guest_Text;
    engine::Ref<DynamicLocalizationKey> gender_TextKey, gender_Registration_TextKey, gender_Guest_TextKey;
    engine::Ref<engine::RectTransform> toggle_Tranform, toggle_Registration_Tranform, toggle_Guest_Tranform;
    // The avatar strip of the avatar step, by AvatarIndex, inside its scroll view.
    std::vector<engine::Ref<engine::RectTransform>> avatarLogos;
    engine::Ref<engine::RectTransform> logoHorizontalPanel, logoSelectionRect;
    // The guest panel's backdrop, and its avatar picker with that picker's own backdrop.
    engine::Ref<engine::SceneObject> QVID_notnow_BG_GO, QVID_notnow_ChooseAvatar_BG_GO;
    engine::Ref<engine::RectTransform> avatarSelectionPanel_RectTransform;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the pop-up where an account step is missing, else closes it.
    void DefaultGenderToggleAction();
    void QVIDSignInButtonAction();
    void QVID_CloseButtonAction();
    void GenderPopupCloseButton();
    void QVID_EmailAdressFeed();
    void SubmitEmailAdress();
    void CodeVerificationFromFirstPage();
    void EnableSubmitCodeBlock();
    void EmailVerificationResendCodeAction();
    void UpdateOTP();
    void SubmitVerificationCode();
    void ResendVerificationCode();
    void ResendCodeTimer();
    void UpdateUserUniqueName();
    void GenderToggle();
    void DefaultToggle();
    void SubmitUserUniqueName();
    void AvatarSelection();
    void AvatarLogoButtonClicked_QVID(const engine::Button& button);
    void SubmitAvatarIndex();
    void LogoHighlight();
    void SnapToLogo(engine::RectTransform& target);
    void OkContinueRegistration();
    void NotNow_ButtonAction();
    void NotNowPopupCloseButtonAction();
    void UpdateGuestUserName();
    void GenderToggleGuest();
    void GenderToggleGuestDefault();
    void PlayerProfileEditButtonAction();
    void PlayerProfileCloseButtonAction();
    void AvatarLogoButtonClicked_NotNowPopup(const engine::Button& button);
    void GuestUserNameSubmit();
    void CheckGuestUserButtonActive();
    void CheckForSubmitEmailAdress();
    static bool validateEmail(const std::string& text);

    // The online client's answers.
    void VerificationCodeSentSuccessfully();
    void MailidMistmatch();
    void OTPverifiedSuccessfully();
    void InvalidOTPInputed();
    void UserNameSettedSuccessfully();
    // A name refused by the server: its message as a toast, the step unchanged.
    void UserNameRefused(const std::string& message);
    void EnableUserHasAccountBlock(const std::string& message);

private:
    void SubscribeToOnlineClient();
    void ShowStep(const engine::Ref<engine::SceneObject>& step);
    void StartResendLock();
    void Toast(const std::string& text);
    bool NameMissing() const;
    // The picked avatar becomes the player's and is shown; -1 when the button names none.
    int PickAvatar(const engine::Button& button);
    void MoveSendCodeButton(float x, float seconds);

    // The online client outlives the scene: its events are left when this pop-up goes.
    engine::Ref<engine::Component> subscribedClient_;
    std::vector<std::pair<engine::Event*, engine::Event::Token>> clientSubscriptions_;
};

// The account pop-up in the garage, hidden until an opener shows it.
QVID_UI& BuildQvidUI(engine::SceneObject& canvas);

}  // namespace game
