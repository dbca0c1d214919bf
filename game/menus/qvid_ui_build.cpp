// The account pop-up over the garage: one panel holding the e-mail, code, account-exists,
// name and avatar steps (one shown at a time), and the guest panel beside it.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"
#include "game/menus/qvid_ui.h"
#include "game/menus/ui_input_field_ignore_character.h"

namespace game {

namespace {

using namespace menu_widgets;

// Both pickers use this count and load the sprites ProfileLogo/0 to ProfileLogo/5. The row start
// of -375 in their loops is worked out by hand for six avatars 150 apart, whose centres run from
// -375 to 375. Another count needs another start, -75 * (count - 1), or the row is no longer
// centred.
constexpr int kAvatarCount = 6;

// Named "Avatar" + its AvatarIndex: the pick reads the index from the name.
engine::Button& AvatarButton(engine::Transform* parent, int index, engine::Vector2 position) {
    engine::Button& b = TextButton("Avatar" + std::to_string(index), parent, position, {130, 130}, "", false);
    // The picture is 110 wide inside a 130 button, which leaves a rim of 10 on each side. The same
    // index picks this sprite and the button's name, so the picture shown is the one that the pick
    // reports.
    ui_build::AddImage(ui_build::MakeBox("Picture", &b.gameObject().transform(), {0, 0}, {110, 110}), {1, 1, 1, 1}, false).sprite =
        engine::Resources::Load<engine::Sprite>("ProfileLogo/" + std::to_string(index));
    return b;
}

// The step boxes share one place and size because they take turns in the panel. The box comes back
// active: BuildMailStep leaves it so, while the other step builders switch theirs off once its
// children are in place.
engine::SceneObject& Step(const char* name, engine::Transform* panel) {
    return ui_build::MakeBox(name, panel, {0, -40}, {1100, 560});
}

void BuildMailStep(QVID_UI& ui, engine::Transform* panel) {
    engine::SceneObject& step = Step("RegistrationOrLoginBlock", panel);
    ui.registrationOrLoginBlock_GO = &step;
    engine::Transform* t = &step.transform();
    KeyLabel("Mail_Info", t, {0, 200}, {1000, 100}, "account_mail_info", 34);
    ui.mailId_InputField = &KeyInput("MailId_InputField", t, {-40, 70}, {760, 100}, "your_email_hint");
    // The field spans -420 to 340 and the mark 368 to 432, so the mark stands 28 clear of the
    // field's right end.
    engine::Image& mark = Icon("ConfirmationMail_Image", "Close", t, {400, 70}, 64, {1, 0.45f, 0.4f, 1});
    // Only the alpha is cleared. The object stays active and keeps its red tint, so raising the
    // alpha is enough to show the mark.
    mark.color.a = 0;
    ui.confirmationMail_Image = &mark;
    ui.confirmationImage_Transform = engine::GetRectTransform(mark.gameObject());
    ui.invalidMailID_TextKey = &KeyLabel("InvalidMailID_TMP", t, {0, -20}, {1000, 50}, "", 28, {1, 0.45f, 0.4f, 1});
    ui.invalidMailID_TMP_Tranform = engine::GetRectTransform(ui.invalidMailID_TextKey->gameObject());
    ui.QVID_RegistrationSubmitButton = &KeyButton("QVID_RegistrationSubmitButton", t, {0, -110}, {420, 96}, "send_code");
    engine::Button& earlier = KeyButton("SubmitCodeButtonInFirst_Button", t, {-260, -230}, {440, 86}, "have_a_code", false);
    ui.submitCodeButtonInFirst_Button = &earlier;
    // Kept as an object besides the button component, so the whole button can be taken off the
    // step and not just disabled. The guest button below is kept in the same two forms.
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
    // The send-code button slides within this row: centred alone, right of the resend button beside it.
    engine::Transform* row = &ui_build::MakeBox("SubmitRow", t, {-QVID_UI::kSendCodeAloneX, -110}, {10, 10}).transform();
    // The row sits at x = 198, so the button's local -198 puts it at the step's centre. Slid to
    // kSendCodeBesideResendX, about 8.4, it is centred at 206.4 and spans 16.4 to 396.4. The
    // resend button, at 198 - 412 = -214, ends at -24, which leaves a gap of about 40 between
    // them.
    ui.submitVerificationCode_Button = &KeyButton("SubmitVerificationCode_Button", row, {QVID_UI::kSendCodeAloneX, 0}, {380, 96}, "submit");
    // Positions given to this rect are local to the row, not to the step. kSendCodeAloneX feeds
    // both the row and the button, so changing it keeps the button centred but shifts the resend
    // button, whose -412 is also local to the row.
    ui.sendVerificationCode_Btn_Recttransform = engine::GetRectTransform(ui.submitVerificationCode_Button->gameObject());
    engine::Button& resend = KeyButton("ResendCode_Button", row, {-412, 0}, {380, 96}, "resend_code", false);
    ui.resendCode_Button = &resend;
    ui.resendCode_Image = resend.gameObject().GetComponent<engine::Image>();
    ui.resendCodeButton_TextKey = &KeyLabel("ResendCodeButton_Text", t, {0, -190}, {1000, 44}, "", 26, kSecondaryText);
    // Taken from the key component just built, so the plain text ref and the key ref belong to one
    // label and not to two.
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
    // The limit and the character filter match those of the guest panel's name field, so both
    // accept the same typing. Change them together.
    ui.userUniqueName_InputField->characterLimit = 16;
    engine::Image& cross = Icon("Cross_Image", "Close", t, {370, 80}, 56, {1, 0.45f, 0.4f, 1});
    cross.color.a = 0;
    ui.cross_Image = &cross;
    ui.userUniqueName_status_TMPKey = &KeyLabel("UserUniqueName_status_TMP", t, {0, 0}, {1000, 50}, "", 28, kAccent);
    // One switch both flips the gender and shows the stored one when the step opens.
    const GenderSwitch gender = BuildGenderSwitch("GenderToggle_Button", "Gender_Text", t, {-110, -90}, {110, -90});
    ui.genderToggle_Button = gender.button;
    // The plain and the Registration refs are aimed at the same objects here. Recolouring the
    // track or moving the knob through one set therefore changes what the other set shows, and
    // code must not expect the two to hold different states.
    ui.toggle_Image = ui.toggle_Registration_Image = gender.track;
    ui.toggle_top_Layer_Image = ui.toggle_top_Layer_Registration_Image = gender.knob;
    ui.gender_Text = ui.gender_Registration_Text = gender.text;
    ui.gender_TextKey = ui.gender_Registration_TextKey = gender.key;
    ui.toggle_Tranform = ui.toggle_Registration_Tranform = gender.knobRect;
    AddCharacterFilter(*ui.userUniqueName_InputField);
    // A first sign-in may stop at the name: the step keeps its own way out beside the submit.
    ui.submitUserName_Button = &KeyButton("SubmitUserName_Button", t, {-220, -210}, {400, 96}, "submit");
    ui.gender_Popup_Close_Button = &KeyButton("Gender_Popup_Close_Button", t, {220, -210}, {400, 96}, "close", false);
    step.SetActive(false);
}

void BuildAvatarStep(QVID_UI& ui, engine::Transform* panel) {
    engine::SceneObject& step = Step("AvatarLogo", panel);
    ui.avatarLogo_GO = &step;
    engine::Transform* t = &step.transform();
    KeyLabel("Avatar_Info", t, {0, 220}, {1000, 80}, "choose_avatar", 36);
    engine::SceneObject& view = ui_build::MakeBox("LogoSelectionRect", t, {0, 60}, {1000, 150});
    // The mask clips the strip to the 1000 by 150 view, and the view's own image is not drawn.
    view.AddComponent<engine::Mask>().showMaskGraphic = false;
    ui_build::AddImage(view, {1, 1, 1, 0}, false);
    // Six cells of 150 make the strip 900 wide, less than the view's 1000, so the whole row is
    // visible while the strip rests at the centre.
    engine::SceneObject& strip = ui_build::MakeBox("LogoHorizontalPanel", &view.transform(), {0, 0}, {150.0f * kAvatarCount, 150});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = engine::GetRectTransform(strip);
    scroll.vertical = false;
    // Without edge limits or inertia the strip stays at whatever offset it is given. Bringing
    // avatar 0 to the middle, for example, means shifting the strip by 375, which leaves the right
    // part of the view empty; clamped movement would not allow that.
    scroll.movementType = engine::ScrollMovement::Unrestricted;
    scroll.inertia = false;
    ui.logoSelectionRect = engine::GetRectTransform(view);
    ui.logoHorizontalPanel = engine::GetRectTransform(strip);
    // Both vectors grow in step, so the entry at i in each is the avatar with index i. They are
    // appended to and not cleared, so this builder must run once per component.
    for (int i = 0; i < kAvatarCount; ++i) {
        engine::Button& b = AvatarButton(&strip.transform(), i, {-375 + 150.0f * float(i), 0});
        ui.avatarLogos_QVID_Button.push_back(&b);
        ui.avatarLogos.push_back(engine::GetRectTransform(b.gameObject()));
    }
    ui.avatarSubmit_Button = &KeyButton("AvatarSubmit_Button", t, {0, -150}, {400, 96}, "submit");
    step.SetActive(false);
}

// The guest's avatar picker, parked off screen right until the guest's avatar is edited.
void BuildGuestAvatarPicker(QVID_UI& ui, engine::Transform* root) {
    engine::SceneObject& backdrop = ui_build::MakeFullScreen("QVID_notnow_ChooseAvatar_BG", root);
    ui_build::AddImage(backdrop, {0, 0, 0, 0.6f});
    // Only the backdrop is switched off. The picker's panel stays active and is out of sight by
    // its position alone, so opening it takes two actions: showing the backdrop and moving the
    // panel in.
    backdrop.SetActive(false);
    ui.QVID_notnow_ChooseAvatar_BG_GO = &backdrop;
    // Centred at 2000 and 1100 wide, the parked panel has its left edge at 1450. A wider panel
    // needs a larger kGuestAvatarPickerHiddenX to keep that distance.
    engine::SceneObject& panel = PanelBox("AvatarSelectionPanel", root, {QVID_UI::kGuestAvatarPickerHiddenX, 0}, {1100, 420}, "Card");
    ui.avatarSelectionPanel_RectTransform = engine::GetRectTransform(panel);
    engine::Transform* t = &panel.transform();
    KeyLabel("Avatar_Info", t, {0, 150}, {1000, 80}, "choose_avatar", 36);
    // The six buttons span -440 to 440 and fit the 1100 panel, so this picker needs no scroll
    // view. Their names repeat those of the avatar step, so a search by name alone could find
    // either set; the pick works from the clicked button itself.
    for (int i = 0; i < kAvatarCount; ++i)
        ui.avatarLogo_Button_NotNowPopup.push_back(&AvatarButton(t, i, {-375 + 150.0f * float(i), 10}));
    ui.playerProfileCloseButton = &KeyButton("PlayerProfileCloseButton", t, {0, -140}, {320, 90}, "ok");
}

void BuildGuestPanel(QVID_UI& ui, engine::Transform* root) {
    // The backdrop is added to the root before its panel, so that it lies behind the panel and
    // over what was built earlier.
    engine::SceneObject& backdrop = ui_build::MakeFullScreen("QVID_notnow_BG", root);
    ui_build::AddImage(backdrop, {0, 0, 0, 0.4f});
    backdrop.SetActive(false);
    ui.QVID_notnow_BG_GO = &backdrop;
    engine::SceneObject& panel = PanelBox("NotNowPopup", root, {0, -20}, {1100, 620}, "Card");
    ui.notNowPopup_GO = &panel;
    engine::Transform* t = &panel.transform();
    KeyLabel("Guest_Title", t, {0, 230}, {1000, 80}, "play_as_guest", 44);
    engine::Image& avatar = ui_build::AddImage(ui_build::MakeBox("NotnowPopup_PlayerProfile_Image", t, {-380, 90}, {150, 150}),
                                               {1, 1, 1, 1}, false);
    // Avatar 0 is the starting picture; a pick has to replace this sprite to show another one.
    avatar.sprite = engine::Resources::Load<engine::Sprite>("ProfileLogo/0");
    ui.notnowPopup_PlayerProfile_Image = &avatar;
    ui.playerProfileEdit_Button = &KeyButton("PlayerProfileEdit_Button", t, {-380, -30}, {300, 70}, "change_avatar", false, 28);
    ui.userUniqueNameInGuest_InputField = &KeyInput("UserUniqueNameInGuest_InputField", t, {110, 120}, {640, 100}, "racer_name_hint");
    ui.userUniqueNameInGuest_InputField->characterLimit = 16;
    AddCharacterFilter(*ui.userUniqueNameInGuest_InputField);
    // The guest panel has a switch of its own, unlike the two sets of refs that share one in the
    // name step. A gender set on either switch does not appear on the other until code updates it.
    const GenderSwitch gender = BuildGenderSwitch("Gender_Toggle_Guest_Button", "Gender_Guest_Text", t, {0, 0}, {220, 0});
    ui.gender_Toggle_Guest_Button = gender.button;
    ui.toggle_Guest_Image = gender.track;
    ui.toggle_top_Layer_Guest_Image = gender.knob;
    ui.gender_Guest_Text = gender.text;
    ui.gender_Guest_TextKey = gender.key;
    ui.toggle_Guest_Tranform = gender.knobRect;
    ui.guestSubmit_Button = &KeyButton("GuestSubmit_Button", t, {-220, -200}, {400, 96}, "submit");
    ui.notNow_Close_Button = &KeyButton("NotNow_Close_Button", t, {220, -200}, {400, 96}, "close", false);
    // The panel and its backdrop start hidden separately and are siblings, so showing or hiding
    // the guest panel means switching both.
    panel.SetActive(false);
}

}  // namespace

QVID_UI& BuildQvidUI(engine::SceneObject& canvas) {
    // The component stays awake on its own object while the pop-up itself is hidden.
    QVID_UI& ui = ui_build::MakeBox("QVID_UI", &canvas.transform(), {0, 0}, {10, 10}).AddComponent<QVID_UI>();
    // The component already exists while its refs are still being filled from here on. Code that
    // runs as the component is added finds them empty, so work that needs the widgets has to wait
    // until this function has returned.
    engine::SceneObject& root = ui_build::MakeFullScreen("Multiplayer_Getinfo", &canvas.transform());
    ui_build::AddImage(root, {0, 0, 0, 0.6f});
    ui.multiplayer_Getinfo_GO = &root;
    // Opaque over the profile it opens from.
    engine::SceneObject& panel = PanelBox("QVID_popup", &root.transform(), {0, -20}, {1200, 760}, "Card");
    ui.QVID_popup = &panel;
    engine::Transform* t = &panel.transform();
    KeyLabel("QVID_Title", t, {0, 320}, {900, 80}, "account_title", 48, kAccent);
    ui.QVID_Close_Button = &KeyButton("QVID_Close_Button", t, {520, 320}, {100, 90}, "close_x", false);
    // The builders may run in another order as far as the refs go, since none reads what another
    // has set. The steps are children of the panel, so hiding the panel hides whichever step is
    // showing.
    BuildMailStep(ui, t);
    BuildCodeStep(ui, t);
    BuildAccountNotice(ui, t);
    BuildNameStep(ui, t);
    BuildAvatarStep(ui, t);
    // The guest panel hangs from the root and not from the account panel, so it can be shown while
    // the account panel is hidden.
    BuildGuestPanel(ui, &root.transform());
    // Built last so that the picker and its backdrop come over the guest panel, from which the
    // avatar is edited.
    BuildGuestAvatarPicker(ui, &root.transform());
    // Hiding the root covers the still active mail step and the parked picker as well, so showing
    // the root alone brings up the account panel at the mail step.
    root.SetActive(false);
    return ui;
}

}  // namespace game
