// The account pop-up over the garage: one panel holding the e-mail, code, account-exists,
// name and avatar steps (one shown at a time), and the guest panel beside it.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"
#include "game/menus/qvid_ui.h"

namespace game {

namespace {

using namespace menu_widgets;

constexpr int kAvatarCount = 6;

DynamicLocalizationKey& Localise(engine::Text& text, const char* key) {
    auto& localised = text.gameObject().AddComponent<DynamicLocalizationKey>();
    localised.CharacSelectionName = &text;
    if (*key) localised.SetKeyForText(key);
    return localised;
}

DynamicLocalizationKey& KeyLabel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const char* key, int fontSize, engine::Color color = {1, 1, 1, 1}) {
    return Localise(Label(name, parent, position, size, "", fontSize, color), key);
}

engine::Button& KeyButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size, const char* key, bool primary = true) {
    engine::Button& button = TextButton(name, parent, position, size, "", primary);
    Localise(*button.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>(), key);
    return button;
}

engine::InputField& KeyInput(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size, const char* placeholderKey) {
    engine::InputField& input = TextInput(name, parent, position, size, "");
    Localise(static_cast<engine::Text&>(*input.placeholder), placeholderKey);
    return input;
}

engine::SceneObject& Step(const char* name, engine::Transform* panel) {
    return ui_build::MakeBox(name, panel, {0, -40}, {1100, 560});
}

void BuildMailStep(QVID_UI& ui, engine::Transform* panel) {
    engine::SceneObject& step = Step("RegistrationOrLoginBlock", panel);
    ui.registrationOrLoginBlock_GO = &step;
    engine::Transform* t = &step.transform();
    KeyLabel("Mail_Info", t, {0, 200}, {1000, 100}, "account_mail_info", 34);
    ui.mailId_InputField = &KeyInput("MailId_InputField", t, {-40, 70}, {760, 100}, "your_email_hint");
    engine::Image& mark = Icon("ConfirmationMail_Image", "Close", t, {400, 70}, 64, {1, 0.45f, 0.4f, 1});
    mark.color.a = 0;
    ui.confirmationMail_Image = &mark;
    ui.confirmationImage_Transform = engine::GetRectTransform(mark.gameObject());
    ui.invalidMailID_TextKey = &KeyLabel("InvalidMailID_TMP", t, {0, -20}, {1000, 50}, "", 28, {1, 0.45f, 0.4f, 1});
    ui.invalidMailID_TMP_Tranform = engine::GetRectTransform(ui.invalidMailID_TextKey->gameObject());
    ui.QVID_RegistrationSubmitButton = &KeyButton("QVID_RegistrationSubmitButton", t, {0, -110}, {420, 96}, "send_code");
    engine::Button& earlier = KeyButton("SubmitCodeButtonInFirst_Button", t, {-260, -230}, {440, 86}, "have_a_code", false);
    ui.submitCodeButtonInFirst_Button = &earlier;
    ui.submit_MailAdress_Button_GO = &earlier.gameObject();
    engine::Button& guest = KeyButton("NotNow_Button", t, {260, -230}, {440, 86}, "play_as_guest", false);
    ui.notNow_Button = &guest;
    ui.guestUserButton_GO = &guest.gameObject();
}

void BuildCodeStep(QVID_UI& ui, engine::Transform* panel) {
    engine::SceneObject& step = Step("VerificationCodeBlock", panel);
    ui.verificationCodeBlock_GO = &step;
    engine::Transform* t = &step.transform();
    ui.information_TextKey = &KeyLabel("Information_Text", t, {0, 200}, {1000, 100}, "enter_verification_code", 32);
    ui.verificationCode_InputField = &KeyInput("VerificationCode_InputField", t, {0, 70}, {520, 100}, "code_hint");
    ui.verificationCode_InputField->characterLimit = 9;
    ui.invalidOTP_TextKey = &KeyLabel("InvalidOTP_TMP", t, {0, -20}, {1000, 50}, "", 28, {1, 0.45f, 0.4f, 1});
    ui.invalidOTP_TMP_Tranform = engine::GetRectTransform(ui.invalidOTP_TextKey->gameObject());
    ui.submitVerificationCode_Button = &KeyButton("SubmitVerificationCode_Button", t, {-220, -110}, {400, 96}, "submit");
    engine::Button& resend = KeyButton("ResendCode_Button", t, {220, -110}, {400, 96}, "resend_code", false);
    ui.resendCode_Button = &resend;
    ui.resendCode_Image = resend.gameObject().GetComponent<engine::Image>();
    ui.resendCodeButton_TextKey = &KeyLabel("ResendCodeButton_Text", t, {0, -190}, {1000, 44}, "", 26, kSecondaryText);
    ui.resendCodeButton_Text = ui.resendCodeButton_TextKey->CharacSelectionName;
    ui.emailEditButton = &KeyButton("EmailEditButton", t, {0, -250}, {420, 80}, "edit_email", false);
    step.SetActive(false);
}

void BuildAccountNotice(QVID_UI& ui, engine::Transform* panel) {
    engine::SceneObject& step = Step("UserHasAccountBlock", panel);
    ui.userHasAccountBlock_GO = &step;
    ui.userHasAccount_Info_TextKey = &KeyLabel("UserHasAccount_Info_Text", &step.transform(), {0, 80}, {1000, 200}, "", 36);
    ui.userTypeTwo_HasAccount_OKButton = &KeyButton("UserTypeTwo_HasAccount_OKButton", &step.transform(), {0, -150}, {320, 96}, "ok");
    step.SetActive(false);
}

void BuildNameStep(QVID_UI& ui, engine::Transform* panel) {
    engine::SceneObject& step = Step("DisplayNameBlock", panel);
    ui.displayNameBlock_GO = &step;
    engine::Transform* t = &step.transform();
    KeyLabel("Name_Info", t, {0, 200}, {1000, 80}, "choose_racer_name", 36);
    ui.userUniqueName_InputField = &KeyInput("UserUniqueName_InputField", t, {-40, 80}, {700, 100}, "racer_name_hint");
    ui.userUniqueName_InputField->characterLimit = 16;
    engine::Image& cross = Icon("Cross_Image", "Close", t, {370, 80}, 56, {1, 0.45f, 0.4f, 1});
    cross.color.a = 0;
    ui.cross_Image = &cross;
    ui.userUniqueName_status_TMPKey = &KeyLabel("UserUniqueName_status_TMP", t, {0, 0}, {1000, 50}, "", 28, kAccent);
    engine::Button& gender = KeyButton("GenderToggle_Button", t, {0, -90}, {300, 86}, "male", false);
    ui.genderToggle_Button = &gender;
    ui.gender_TextKey = gender.gameObject().transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
    ui.submitUserName_Button = &KeyButton("SubmitUserName_Button", t, {0, -210}, {400, 96}, "submit");
    step.SetActive(false);
}

void BuildAvatarStep(QVID_UI& ui, engine::Transform* panel) {
    engine::SceneObject& step = Step("AvatarLogo", panel);
    ui.avatarLogo_GO = &step;
    engine::Transform* t = &step.transform();
    KeyLabel("Avatar_Info", t, {0, 220}, {1000, 80}, "choose_avatar", 36);
    for (int i = 0; i < kAvatarCount; ++i) {
        engine::Button& b = TextButton("Avatar" + std::to_string(i), t, {-375 + 150.0f * float(i), 60}, {130, 130}, "", false);
        ui_build::AddImage(ui_build::MakeBox("Picture", &b.gameObject().transform(), {0, 0}, {110, 110}), {1, 1, 1, 1}, false).sprite =
            engine::Resources::Load<engine::Sprite>("ProfileLogo/" + std::to_string(i));
        ui.avatarLogos_QVID_Button.push_back(&b);
    }
    ui.avatarSubmit_Button = &KeyButton("AvatarSubmit_Button", t, {0, -150}, {400, 96}, "submit");
    step.SetActive(false);
}

void BuildGuestPanel(QVID_UI& ui, engine::Transform* root) {
    engine::SceneObject& panel = PanelBox("NotNowPopup", root, {0, -20}, {1100, 620}, "Card");
    ui.notNowPopup_GO = &panel;
    engine::Transform* t = &panel.transform();
    KeyLabel("Guest_Title", t, {0, 230}, {1000, 80}, "play_as_guest", 44);
    ui.userUniqueNameInGuest_InputField = &KeyInput("UserUniqueNameInGuest_InputField", t, {0, 90}, {700, 100}, "racer_name_hint");
    ui.userUniqueNameInGuest_InputField->characterLimit = 16;
    ui.guestSubmit_Button = &KeyButton("GuestSubmit_Button", t, {-220, -200}, {400, 96}, "submit");
    ui.notNow_Close_Button = &KeyButton("NotNow_Close_Button", t, {220, -200}, {400, 96}, "close", false);
    panel.SetActive(false);
}

}  // namespace

QVID_UI& BuildQvidUI(engine::SceneObject& canvas) {
    // The component stays awake on its own object while the pop-up itself is hidden.
    QVID_UI& ui = ui_build::MakeBox("QVID_UI", &canvas.transform(), {0, 0}, {10, 10}).AddComponent<QVID_UI>();
    engine::SceneObject& root = ui_build::MakeFullScreen("Multiplayer_Getinfo", &canvas.transform());
    ui_build::AddImage(root, {0, 0, 0, 0.6f});
    ui.multiplayer_Getinfo_GO = &root;
    // Opaque over the profile it opens from.
    engine::SceneObject& panel = PanelBox("QVID_popup", &root.transform(), {0, -20}, {1200, 760}, "Card");
    ui.QVID_popup = &panel;
    engine::Transform* t = &panel.transform();
    KeyLabel("QVID_Title", t, {0, 320}, {900, 80}, "account_title", 48, kAccent);
    ui.QVID_Close_Button = &KeyButton("QVID_Close_Button", t, {520, 320}, {100, 90}, "close_x", false);
    BuildMailStep(ui, t);
    BuildCodeStep(ui, t);
    BuildAccountNotice(ui, t);
    BuildNameStep(ui, t);
    BuildAvatarStep(ui, t);
    BuildGuestPanel(ui, &root.transform());
    root.SetActive(false);
    return ui;
}

}  // namespace game
