#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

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
    engine::Ref<engine::Button> QVID_Close_Button, QVID_RegistrationSubmitButton, submitCodeButtonInFirst_Button,
        submitVerificationCode_Button, resendCode_Button, emailEditButton, submitUserName_Button, avatarSubmit_Button,
        notNow_Button, notNow_Close_Button, guestSubmit_Button, userTypeTwo_HasAccount_OKButton, genderToggle_Button,
        QVID_Button_PlayerProfile;
    std::vector<engine::Ref<engine::Button>> avatarLogos_QVID_Button;
    engine::Ref<engine::Image> confirmationMail_Image, resendCode_Image, cross_Image;
    engine::Ref<engine::RectTransform> confirmationImage_Transform, invalidMailID_TMP_Tranform, invalidOTP_TMP_Tranform;
    engine::Ref<DynamicLocalizationKey> information_TextKey, invalidMailID_TextKey, invalidOTP_TextKey, resendCodeButton_TextKey,
        userHasAccount_Info_TextKey, userUniqueName_status_TMPKey, gender_TextKey;
    engine::Ref<engine::Text> resendCodeButton_Text;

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
    void SubmitUserUniqueName();
    void AvatarSelection();
    void AvatarLogoButtonClicked_QVID(int index);
    void SubmitAvatarIndex();
    void OkContinueRegistration();
    void NotNow_ButtonAction();
    void NotNowPopupCloseButtonAction();
    void UpdateGuestUserName();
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

    // The online client outlives the scene: its events are left when this pop-up goes.
    engine::Ref<engine::Component> subscribedClient_;
    std::vector<std::pair<engine::Event*, engine::Event::Token>> clientSubscriptions_;
};

// The account pop-up in the garage, hidden until an opener shows it.
QVID_UI& BuildQvidUI(engine::SceneObject& canvas);

}  // namespace game
