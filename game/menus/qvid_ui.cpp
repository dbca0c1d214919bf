/*
 * Runs the sign-in pop-up through its e-mail, code, name and avatar steps, with a separate path
 * for guests. Buttons and input fields write into the GameManager's state and then raise a request
 * event, which starts a routine on the NetworkClient. The client's answer events lead back to
 * handlers here, and these choose the next step through ShowStep. Since one kind of answer can
 * serve several flows, flags set before the request (avatarSubmission,
 * guestUserMigratingToRegisterUser and the GameManager's playerProfileUpdatedInHeaderPanel) tell
 * the handler which flow it belongs to. Start does all the wiring, and OnDestroy undoes the answer
 * subscriptions.
 */
#include "game/menus/qvid_ui.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>

#include "engine/locale/localization.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/toast_message.h"
#include "game/menus/header_panel_ui.h"
#include "game/online/network_client.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void Key(const engine::Ref<DynamicLocalizationKey>& key, const char* name) {
    if (key) key->SetKeyForText(name);
}

// The value goes in before the key is set, so the entry is shown with the new value and not the
// previous one.
void KeyWith(const engine::Ref<DynamicLocalizationKey>& key, const char* name, const std::string& value) {
    if (!key) return;
    key->stringValues = value;
    key->SetKeyForText(name);
}

void Shake(const engine::Ref<engine::RectTransform>& rect, int vibrato) {
    if (rect) engine::Tweens::ShakeAnchored(*rect, 0.5f, {10, 10}, vibrato, 10, true, true);
}

// An empty text counts as blank too, as all_of holds for an empty range. The unsigned char
// matters: isspace is undefined for the negative values a plain char can take in UTF-8 text.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// Looked up by scene path on each call and not kept, so callers must handle null when the header
// or its component is not there.
HeaderPanelUI* Header() {
    engine::SceneObject* o = engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel");
    return o ? o->GetComponent<HeaderPanelUI>() : nullptr;
}

bool InGarage() { return GameManager::instance->currentScene == SceneName::Garage; }

}  // namespace

// The first one to wake becomes the instance; a later one leaves it in place.
void QVID_UI::Awake() {
    if (!instance) instance = this;
}

// Wires the buttons, the avatar pickers and the input fields, then the online client. The
// listeners hold a Ref to this object and test it before use, so an event that comes after the
// screen is gone does nothing.
void QVID_UI::Start() {
    engine::Ref<QVID_UI> self(this);
    WireButtons(*this, {{userTypeTwo_HasAccount_OKButton, &QVID_UI::OkContinueRegistration},
                        {QVID_RegistrationSubmitButton, &QVID_UI::SubmitEmailAdress},
                        {submitVerificationCode_Button, &QVID_UI::SubmitVerificationCode},
                        {avatarSubmit_Button, &QVID_UI::SubmitAvatarIndex},
                        {QVID_Close_Button, &QVID_UI::QVID_CloseButtonAction},
                        {gender_Popup_Close_Button, &QVID_UI::GenderPopupCloseButton},
                        {notNow_Close_Button, &QVID_UI::NotNowPopupCloseButtonAction},
                        {genderToggle_Button, &QVID_UI::GenderToggle},
                        {gender_Toggle_Guest_Button, &QVID_UI::GenderToggleGuest},
                        {playerProfileEdit_Button, &QVID_UI::PlayerProfileEditButtonAction},
                        {playerProfileCloseButton, &QVID_UI::PlayerProfileCloseButtonAction},
                        {notNow_Button, &QVID_UI::NotNow_ButtonAction},
                        {resendCode_Button, &QVID_UI::ResendVerificationCode},
                        {submitCodeButtonInFirst_Button, &QVID_UI::CodeVerificationFromFirstPage},
                        {emailEditButton, &QVID_UI::EmailVerificationResendCodeAction},
                        {submitUserName_Button, &QVID_UI::SubmitUserUniqueName},
                        {guestSubmit_Button, &QVID_UI::GuestUserNameSubmit},
                        {QVID_Button_PlayerProfile, &QVID_UI::QVIDSignInButtonAction}});
    // All the avatars of a picker share one action, so each listener also carries its own button;
    // the action works out the avatar's index from it.
    auto pick = [&](const std::vector<engine::Ref<engine::Button>>& buttons, void (QVID_UI::*action)(const engine::Button&)) {
        for (const auto& button : buttons) {
            if (!button) continue;
            engine::Ref<engine::Button> pressed = button;
            button->onClick.AddListener([self, pressed, action] {
                if (self && pressed) (self.get()->*action)(*pressed);
            });
        }
    };
    pick(avatarLogos_QVID_Button, &QVID_UI::AvatarLogoButtonClicked_QVID);
    pick(avatarLogo_Button_NotNowPopup, &QVID_UI::AvatarLogoButtonClicked_NotNowPopup);
    // The new text that the event passes is ignored: the handlers read the field themselves, which
    // lets them share the plain no-argument form.
    auto onChange = [&](const engine::Ref<engine::InputField>& input, void (QVID_UI::*action)()) {
        if (input) input->onValueChanged.AddListener([self, action](const std::string&) {
            if (self) (self.get()->*action)();
        });
    };
    onChange(mailId_InputField, &QVID_UI::QVID_EmailAdressFeed);
    onChange(verificationCode_InputField, &QVID_UI::UpdateOTP);
    onChange(userUniqueName_InputField, &QVID_UI::UpdateUserUniqueName);
    onChange(userUniqueNameInGuest_InputField, &QVID_UI::UpdateGuestUserName);
    SubscribeToOnlineClient();
}

// The requests run on the persistent client, so an answer that comes after the garage is gone
// still reaches the game state.
void QVID_UI::SubscribeToOnlineClient() {
    NetworkClient* client = NetworkClient::instance.get();
    // With no client at this point nothing is subscribed: the request events then have no listener
    // from here, and no answer comes back.
    if (!client) return;
    engine::Ref<NetworkClient> online(client);
    subscribedClient_ = client;
    // Turns a request event of this screen into a routine on the client. The routine belongs to
    // the client, so it does not depend on this object staying alive. The helper takes `online` by
    // reference, but the listener keeps its own copy.
    auto request = [&online](engine::Event& event, engine::Routine (NetworkClient::*start)()) {
        event.Subscribe([online, start] {
            if (online) online->StartRoutine((online.get()->*start)());
        });
    };
    request(requestCheckQvId, &NetworkClient::MultiplayerFirstPingToTheServer);
    request(requestSendEmail, &NetworkClient::SendEmailForVerification);
    request(requestVerifyOtp, &NetworkClient::VerifyOTP);
    request(requestUserUniqueName, &NetworkClient::UserUniqueName);

    engine::Ref<QVID_UI> self(this);
    // Subscribes a handler to one of the client's events and keeps the event with its token, so
    // that OnDestroy can take it off again. The client outlives this screen, so its events would
    // otherwise gather a dead listener with each visit.
    auto answer = [&](engine::Event& event, std::function<void(QVID_UI&, NetworkClient&)> handler) {
        clientSubscriptions_.emplace_back(&event, event.Subscribe([self, online, handler] {
            if (self && online) handler(*self, *online);
        }));
    };
    answer(client->OnVerificationCodeSent, [](QVID_UI& q, NetworkClient&) { q.VerificationCodeSentSuccessfully(); });
    answer(client->OnInvalidMailID, [](QVID_UI& q, NetworkClient&) { q.MailidMistmatch(); });
    answer(client->OnCodeVerifiedSuccessfully, [](QVID_UI& q, NetworkClient&) { q.OTPverifiedSuccessfully(); });
    answer(client->OnInvalidOTP, [](QVID_UI& q, NetworkClient&) { q.InvalidOTPInputed(); });
    answer(client->OnUserUniqueNameSetted, [](QVID_UI& q, NetworkClient&) { q.UserNameSettedSuccessfully(); });
    // These last two answers carry a message, which is read from the client when the event fires,
    // not when the handler is subscribed.
    answer(client->OnUserHasAccount, [](QVID_UI& q, NetworkClient& c) { q.EnableUserHasAccountBlock(c.msgString); });
    answer(client->OnUserUniqueNameRefused, [](QVID_UI& q, NetworkClient& c) { q.UserNameRefused(c.msgString); });
}

void QVID_UI::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a second one does not
    // unregister the first.
    if (instance.get() == this) instance = nullptr;
    // A client already gone took its events with it.
    if (subscribedClient_)
        for (auto& [event, token] : clientSubscriptions_) event->Unsubscribe(token);
    clientSubscriptions_.clear();
}

void QVID_UI::Update() { ResendCodeTimer(); }

// Shows the given step and hides the other four, so at most one is visible. It touches only the
// steps: the pop-up around them must be shown separately.
void QVID_UI::ShowStep(const engine::Ref<engine::SceneObject>& step) {
    for (const auto& o : {registrationOrLoginBlock_GO, verificationCodeBlock_GO, userHasAccountBlock_GO, displayNameBlock_GO,
                          avatarLogo_GO})
        Show(o, o.get() == step.get());
}

// The text travels through the client's ToastMessage_String, so it has to be set before the toast
// is triggered.
void QVID_UI::Toast(const std::string& text) {
    if (NetworkClient::instance) NetworkClient::instance->ToastMessage_String = text;
    if (ToastMessage::instance) ToastMessage::instance->ToastMessagePass();
}

// The default name counts as missing, just like an empty one or one made up of spaces.
bool QVID_UI::NameMissing() const {
    const std::string& name = GameManager::instance->playerName;
    return name == kDefaultName || Blank(name);
}

bool QVID_UI::validateEmail(const std::string& text) { return HeaderPanelUI::validateEmail(text); }

// --- Opening and closing ---

void QVID_UI::DefaultGenderToggleAction() {
    GameManager& gm = *GameManager::instance;
    const bool named = gm.playerName != kDefaultName && !gm.playerName.empty();
    // Nothing is left to ask of a guest, or of a validated player who has both a stored QVID and a
    // name of their own: the pop-up closes instead of opening.
    if ((engine::Prefs::Get().HasKey("QVID") && gm.validated != 0 && named) || gm.isGuestUser != 0) {
        GenderPopupCloseButton();
        return;
    }
    LogoHighlight();
    Show(multiplayer_Getinfo_GO, true);
    Show(QVID_popup, true);
    Show(notNowPopup_GO, false);
    // Sets the alpha directly rather than fading it, so a mark left from an earlier failed address
    // is gone as soon as the pop-up opens.
    if (confirmationMail_Image) confirmationMail_Image->color.a = 0;
    if (InGarage()) Show(backButton_GO, false);
    CheckForSubmitEmailAdress();
    gm.genderPopupGameStart = 1;
    // A validated player gets this far without a name when the name step was not finished, and so
    // resumes there instead of starting again at the e-mail.
    if (gm.validated == 1 && !named) {
        ShowStep(displayNameBlock_GO);
        DefaultToggle();
        CheckForSubmitEmailAdress();
    }
}

// A validated player who is not a guest goes through DefaultGenderToggleAction, which either
// closes the pop-up or asks for what is still needed. Anyone else, guests included, starts at the
// registration step.
void QVID_UI::QVIDSignInButtonAction() {
    GameManager& gm = *GameManager::instance;
    requestCheckQvId.Invoke();
    if (gm.isGuestUser == 0 && gm.validated == 1) {
        gm.currentWeekLeaderBoardClicked = true;
        gm.previousWeekLeaderBoardClicked = false;
        DefaultGenderToggleAction();
    } else {
        Show(multiplayer_Getinfo_GO, true);
        Show(QVID_popup, true);
        Show(notNowPopup_GO, false);
        ShowStep(registrationOrLoginBlock_GO);
    }
    CheckGuestUserButtonActive();
    CheckForSubmitEmailAdress();
    GenderToggleGuestDefault();
}

void QVID_UI::QVID_CloseButtonAction() { GenderPopupCloseButton(); }

// Hides the outer object and leaves the step inside as it was. The back button returns only in the
// garage, the one scene where opening the pop-up hid it.
void QVID_UI::GenderPopupCloseButton() {
    Show(multiplayer_Getinfo_GO, false);
    if (InGarage()) Show(backButton_GO, true);
    if (HeaderPanelUI* header = Header()) header->PlayerProfileSignInButtonActiveCheck();
}

// --- E-mail step ---

void QVID_UI::QVID_EmailAdressFeed() {
    // An emptied field does not overwrite the address, so the last text that was not empty stays
    // in the game state.
    if (mailId_InputField && !mailId_InputField->text().empty()) GameManager::instance->userMailAddress = mailId_InputField->text();
}

void QVID_UI::SubmitEmailAdress() {
    GameManager& gm = *GameManager::instance;
    // The check reads the game state and not the field, so an address kept from earlier can be
    // submitted without typing it again. The placeholder address is refused by name.
    if (!validateEmail(gm.userMailAddress) || gm.userMailAddress == GameManager::kNoMailAddress) {
        Shake(confirmationImage_Transform, 50);
        if (confirmationMail_Image) engine::Tweens::Fade(*confirmationMail_Image, 1, 0.4f);
        return;
    }
    if (confirmationMail_Image) engine::Tweens::Fade(*confirmationMail_Image, 0, 0.4f);
    // A guest who submits an address is on the way to registering. The flag must be set before the
    // request, because the answer handler otherwise takes a guest's answer for the end of the
    // guest path.
    if (gm.isGuestUser == 1 && gm.validated == 0) guestUserMigratingToRegisterUser = true;
    requestSendEmail.Invoke();
}

// The refusal text comes from the game state's mailidInDB and is shown through the generic server
// message entry.
void QVID_UI::MailidMistmatch() {
    KeyWith(invalidMailID_TextKey, "server_message_cc", GameManager::instance->mailidInDB);
    Shake(invalidMailID_TMP_Tranform, 14);
}

void QVID_UI::VerificationCodeSentSuccessfully() {
    GameManager& gm = *GameManager::instance;
    // The guest path sends this same request, so its answer lands here too. A plain guest has no
    // code to enter and the pop-up just closes; a guest who is registering goes on to the code
    // step.
    if (gm.isGuestUser == 1 && !guestUserMigratingToRegisterUser) {
        NotNowPopupCloseButtonAction();
        return;
    }
    Show(multiplayer_Getinfo_GO, true);
    Show(QVID_popup, true);
    ShowStep(verificationCodeBlock_GO);
    KeyWith(information_TextKey, "code_sent_to_cc", gm.userMailAddress);
    if (resendCode_Button) resendCode_Button->gameObject().SetActive(true);
    MoveSendCodeButton(kSendCodeBesideResendX, 0.3f);
    StartResendLock();
    CheckForSubmitEmailAdress();
    // Cleared only once the check above has used it, so the next answer for a guest is judged
    // afresh.
    guestUserMigratingToRegisterUser = false;
}

// Opens the code step without asking for a new code. Resend is hidden, so the send button moves to
// its place for standing alone.
void QVID_UI::CodeVerificationFromFirstPage() {
    ShowStep(verificationCodeBlock_GO);
    if (resendCode_Button) resendCode_Button->gameObject().SetActive(false);
    MoveSendCodeButton(kSendCodeAloneX, 0.3f);
    CheckForSubmitEmailAdress();
}

// Unlike the way in from the first page, this one sets the prompt to enter a code and starts the
// resend lock.
void QVID_UI::EnableSubmitCodeBlock() {
    ShowStep(verificationCodeBlock_GO);
    Key(information_TextKey, "enter_verification_code");
    if (resendCode_Button) resendCode_Button->gameObject().SetActive(false);
    MoveSendCodeButton(kSendCodeEnteredX, 0.05f);
    StartResendLock();
    CheckForSubmitEmailAdress();
}

// Goes back to the e-mail step so that the address can be changed; the address itself stays in the
// game state.
void QVID_UI::EmailVerificationResendCodeAction() {
    ShowStep(registrationOrLoginBlock_GO);
    CheckGuestUserButtonActive();
    if (confirmationMail_Image) confirmationMail_Image->color.a = 0;
    ResendCodeTimer();
    CheckForSubmitEmailAdress();
}

void QVID_UI::MoveSendCodeButton(float x, float seconds) {
    if (sendVerificationCode_Btn_Recttransform) engine::Tweens::MoveAnchoredX(*sendVerificationCode_Btn_Recttransform, x, seconds);
}

// --- Resend lock ---

void QVID_UI::StartResendLock() {
    if (resendCode_Button) resendCode_Button->SetInteractable(false);
    if (resendCode_Image) resendCode_Image->color = disableButton_Color;
    // From here on Update drives the countdown. One timer counts up to the end of the lock while
    // the other counts down for the label, so both must be reset together; calling this during a
    // lock starts it over.
    resendCodeButtonInteracted = true;
    thirtySecondsTimer = kResendLockSeconds;
    resendCodeTimer = 0;
}

void QVID_UI::ResendCodeTimer() {
    // Update calls this every frame, so it returns at once when no lock is running.
    if (!resendCodeButtonInteracted) return;
    resendCodeTimer += engine::Runtime::Current().deltaTime();
    // The lock ends: the button works again, its colour returns, and clearing the flag stops
    // further work until the next send.
    if (resendCodeTimer >= kResendLockSeconds) {
        if (resendCode_Button) resendCode_Button->SetInteractable(true);
        if (resendCode_Image) resendCode_Image->color = defaultButton_Color;
        if (resendCodeButton_TextKey) resendCodeButton_TextKey->SetKeyForText("empty");
        resendCodeTimer = 0;
        resendCodeButtonInteracted = false;
    } else if (resendCodeButton_TextKey) {
        // The label changes once a second, so the text is not rebuilt every frame.
        const int shown = int(std::lround(thirtySecondsTimer));
        if (resendCodeButton_TextKey->intValues != shown || resendCodeButton_TextKey->stringRef.key() != "resend_in_cc") {
            resendCodeButton_TextKey->intValues = shown;
            resendCodeButton_TextKey->SetKeyForText("resend_in_cc");
        }
    }
    if (resendCodeButton_Text && !resendCodeButton_Text->enabled()) resendCodeButton_Text->SetEnabled(true);
    // Lowered after the label is set, so the first pass shows the full time. The clamp keeps a
    // long last frame from leaving a negative count.
    thirtySecondsTimer = std::max(0.0f, thirtySecondsTimer - engine::Runtime::Current().deltaTime());
}

// The lock starts with the request and does not wait for the answer, so repeated presses cannot
// send a row of requests.
void QVID_UI::ResendVerificationCode() {
    requestSendEmail.Invoke();
    StartResendLock();
}

// --- Code step ---

// A text that is no whole number leaves no code behind: a stale one would be sent instead.
void QVID_UI::UpdateOTP() {
    GameManager& gm = *GameManager::instance;
    const std::string& text = verificationCode_InputField ? verificationCode_InputField->text() : std::string();
    // An empty field resets the code to 0 and asks for input.
    if (text.empty()) {
        gm.otpToVerify = 0;
        Key(invalidOTP_TextKey, "please_input_otp");
        return;
    }
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The whole text must be used up: "12a" parses as 12 but stops at the letter, so it is
    // rejected. A number too large for an int is reported as an error and ends here too.
    if (error != std::errc() || end != text.data() + text.size()) {
        gm.otpToVerify = 0;
        return;
    }
    gm.otpToVerify = code;
    Key(invalidOTP_TextKey, "empty");
}

void QVID_UI::SubmitVerificationCode() { requestVerifyOtp.Invoke(); }

void QVID_UI::InvalidOTPInputed() {
    Key(invalidOTP_TextKey, "invalid_verification_code");
    Shake(invalidOTP_TMP_Tranform, 14);
}

// A player of login type 1 or 2 who still lacks a name goes on to the name step; everyone else is
// done, and the pop-up closes.
void QVID_UI::OTPverifiedSuccessfully() {
    GameManager& gm = *GameManager::instance;
    if ((gm.userTypeForLogin == 1 || gm.userTypeForLogin == 2) && NameMissing()) {
        ShowStep(displayNameBlock_GO);
        DefaultToggle();
        return;
    }
    GenderPopupCloseButton();
    // The header was filled before this sign-in, so its name, avatar, gender switch and address
    // are brought up to date here. The placeholder address is shown as an empty text.
    if (HeaderPanelUI* header = Header()) {
        if (header->playerName_Text) header->playerName_Text->text = gm.playerName;
        if (header->playerNameInPlayerProfile_Text) header->playerNameInPlayerProfile_Text->text = gm.playerName;
        header->AvatarLogoButtonClicked(gm.avatarLogo_Index);
        header->DefaultToggle();
        if (header->mailId_PlayerProfile)
            header->mailId_PlayerProfile->text = gm.userMailAddress == GameManager::kNoMailAddress ? "" : gm.userMailAddress;
    }
}

// --- Name and avatar steps ---

void QVID_UI::UpdateUserUniqueName() {
    if (!userUniqueName_InputField) return;
    GameManager::instance->playerName = userUniqueName_InputField->text();
    engine::Prefs::Get().SetString("playerName", GameManager::instance->playerName);
    Key(userUniqueName_status_TMPKey, "empty");
}

// Turns 0 into 1 and any other value into 0, shows the result and hands it to the prefs handler.
// GenderToggleGuest does the same for the guest pop-up's own switch; both share one stored gender.
void QVID_UI::GenderToggle() {
    GameManager& gm = *GameManager::instance;
    gm.genderButtonToggle = gm.genderButtonToggle != 0 ? 0 : 1;
    menu_widgets::ShowGender(toggle_Image.get(), toggle_top_Layer_Image.get(), gender_Text.get(), gender_TextKey.get(),
                             toggle_Tranform.get(), gm.genderButtonToggle != 0);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetGender(gm.genderButtonToggle);
}

// Brings the registration step's switch in line with the stored gender without changing or saving
// it.
void QVID_UI::DefaultToggle() {
    menu_widgets::ShowGender(toggle_Registration_Image.get(), toggle_top_Layer_Registration_Image.get(),
                             gender_Registration_Text.get(), gender_Registration_TextKey.get(),
                             toggle_Registration_Tranform.get(), GameManager::instance->genderButtonToggle != 0);
}

void QVID_UI::SubmitUserUniqueName() {
    // The avatar step submits through here as well. It follows an accepted name, so the name check
    // is skipped for it.
    if (!avatarSubmission && NameMissing()) {
        Toast(engine::Localization::Get().Get("toast_input_name"));
        if (cross_Image) engine::Tweens::Fade(*cross_Image, 1, 0.3f);
        return;
    }
    // Marks the coming answer as this screen's own. It must be reset before the request, or the
    // answer handlers would leave the result to the header's profile edit.
    GameManager::instance->playerProfileUpdatedInHeaderPanel = false;
    requestUserUniqueName.Invoke();
}

// The same answer arrives for three submits: the header's profile edit, the name step and the
// avatar step. The first is only acknowledged by clearing its flag, the second leads on to the
// avatars, and the third closes the pop-up.
void QVID_UI::UserNameSettedSuccessfully() {
    GameManager& gm = *GameManager::instance;
    if (gm.playerProfileUpdatedInHeaderPanel) {
        gm.playerProfileUpdatedInHeaderPanel = false;
        return;
    }
    Key(userUniqueName_status_TMPKey, "display_name_success");
    if (avatarSubmission) GenderPopupCloseButton();
    else AvatarSelection();
    // Reset only after the branch above has read it, so that the next name submit is checked and
    // leads to the avatars again.
    avatarSubmission = false;
}

// The player profile's edit toasts its own refusal.
void QVID_UI::UserNameRefused(const std::string& message) {
    if (GameManager::instance->playerProfileUpdatedInHeaderPanel) return;
    // The server's own message is preferred; the fixed text stands in when it sent none.
    Toast(message.empty() ? std::string(kNameRefused) : message);
}

void QVID_UI::AvatarSelection() {
    ShowStep(avatarLogo_GO);
    CheckForSubmitEmailAdress();
}

// Shared by both avatar pickers. Returns the chosen index, or -1 if the header is missing or has
// no picture for that button, in which case nothing is changed.
int QVID_UI::PickAvatar(const engine::Button& button) {
    HeaderPanelUI* header = Header();
    const int index = HeaderPanelUI::AvatarIndexOf(button);
    if (!header || index < 0 || index >= int(header->profilePicturesSprites.size())) return -1;
    // The header stores the index and shows it in its two avatar images.
    header->AvatarLogoButtonClicked(index);
    if (notnowPopup_PlayerProfile_Image) notnowPopup_PlayerProfile_Image->sprite = header->profilePicturesSprites[size_t(index)];
    return index;
}

// A failed pick leaves the earlier selection as it was.
void QVID_UI::AvatarLogoButtonClicked_QVID(const engine::Button& button) {
    const int index = PickAvatar(button);
    if (index >= 0) selectedLogoButton_QVID = index;
}

// Scrolls the strip to the stored avatar. An index outside the list, or an empty slot in it,
// leaves the strip where it is.
void QVID_UI::LogoHighlight() {
    const int index = GameManager::instance->avatarLogo_Index;
    if (index >= 0 && index < int(avatarLogos.size()) && avatarLogos[size_t(index)]) SnapToLogo(*avatarLogos[size_t(index)]);
}

void QVID_UI::SnapToLogo(engine::RectTransform& target) {
    if (!logoSelectionRect || !logoHorizontalPanel) return;
    // Both points are taken into the selection rect's space, and their difference is the logo's
    // offset within the strip. With the strip at 40 and the logo at 240 the target is -200, which
    // brings the logo to where the strip's own origin sits at 0. The offset is the same however
    // far the strip is already scrolled.
    const engine::Vector3 p = logoSelectionRect->InverseTransformPoint(logoHorizontalPanel->position());
    const engine::Vector3 t = logoSelectionRect->InverseTransformPoint(target.position());
    engine::Tweens::MoveAnchoredX(*logoHorizontalPanel, p.x - t.x, 0.8f);
}

void QVID_UI::SubmitAvatarIndex() {
    if (HeaderPanelUI* header = Header()) header->AvatarLogoButtonClicked(GameManager::instance->avatarLogo_Index);
    // Set before the submit, which reads it to skip the name check; the answer handler reads it
    // later to close the pop-up instead of showing the avatars again.
    avatarSubmission = true;
    SubmitUserUniqueName();
}

// --- Account-exists notice ---

void QVID_UI::EnableUserHasAccountBlock(const std::string& message) {
    KeyWith(userHasAccount_Info_TextKey, "server_message_cc", message);
    ShowStep(userHasAccountBlock_GO);
    CheckForSubmitEmailAdress();
}

void QVID_UI::OkContinueRegistration() {
    ShowStep(registrationOrLoginBlock_GO);
    if (confirmationMail_Image) confirmationMail_Image->color.a = 0;
    CheckGuestUserButtonActive();
    CheckForSubmitEmailAdress();
}

// --- Guest path ---

void QVID_UI::NotNow_ButtonAction() {
    const GameManager& gm = *GameManager::instance;
    // A guest who is also validated has nothing to do here, so the press is ignored.
    if (gm.isGuestUser != 0 && gm.validated != 0) return;
    Show(notNowPopup_GO, true);
    // The guest pop-up takes the place of the sign-in one; the outer object stays shown because it
    // is not touched here.
    Show(QVID_popup, false);
    Show(QVID_notnow_BG_GO, true);
    if (InGarage()) Show(backButton_GO, false);
}

// Closes the whole sign-in screen, not just the guest pop-up. It is also the end of a successful
// guest submit, called from VerificationCodeSentSuccessfully.
void QVID_UI::NotNowPopupCloseButtonAction() {
    Show(notNowPopup_GO, false);
    Show(QVID_popup, false);
    Show(multiplayer_Getinfo_GO, false);
    if (InGarage()) Show(backButton_GO, true);
    Show(QVID_notnow_BG_GO, false);
}

void QVID_UI::GenderToggleGuest() {
    GameManager& gm = *GameManager::instance;
    gm.genderButtonToggle = gm.genderButtonToggle != 0 ? 0 : 1;
    menu_widgets::ShowGender(toggle_Guest_Image.get(), toggle_top_Layer_Guest_Image.get(), gender_Guest_Text.get(),
                             gender_Guest_TextKey.get(), toggle_Guest_Tranform.get(), gm.genderButtonToggle != 0);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetGender(gm.genderButtonToggle);
}

void QVID_UI::GenderToggleGuestDefault() {
    GameManager& gm = *GameManager::instance;
    // Brings the stored value to 0 or 1 before it is shown and saved: 1 stays, and any other
    // value, such as 2, becomes 0.
    gm.genderButtonToggle = gm.genderButtonToggle == 1 ? 1 : 0;
    menu_widgets::ShowGender(toggle_Guest_Image.get(), toggle_top_Layer_Guest_Image.get(), gender_Guest_Text.get(),
                             gender_Guest_TextKey.get(), toggle_Guest_Tranform.get(), gm.genderButtonToggle == 1);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetGender(gm.genderButtonToggle);
}

// Slides the guest pop-up's avatar picker into view and shows its backdrop;
// PlayerProfileCloseButtonAction reverses both.
void QVID_UI::PlayerProfileEditButtonAction() {
    if (avatarSelectionPanel_RectTransform) engine::Tweens::MoveAnchoredX(*avatarSelectionPanel_RectTransform, 0, 0.3f);
    Show(QVID_notnow_ChooseAvatar_BG_GO, true);
}

void QVID_UI::PlayerProfileCloseButtonAction() {
    if (avatarSelectionPanel_RectTransform)
        engine::Tweens::MoveAnchoredX(*avatarSelectionPanel_RectTransform, kGuestAvatarPickerHiddenX, 0.3f);
    Show(QVID_notnow_ChooseAvatar_BG_GO, false);
}

void QVID_UI::AvatarLogoButtonClicked_NotNowPopup(const engine::Button& button) {
    const int index = PickAvatar(button);
    if (index >= 0) selectedLogoButton_NotNowPopup = index;
}

// Writes to the same name and pref as the registration field, so whichever field was edited last
// decides the name.
void QVID_UI::UpdateGuestUserName() {
    if (!userUniqueNameInGuest_InputField) return;
    GameManager::instance->playerName = userUniqueNameInGuest_InputField->text();
    engine::Prefs::Get().SetString("playerName", GameManager::instance->playerName);
}

void QVID_UI::GuestUserNameSubmit() {
    GameManager& gm = *GameManager::instance;
    if (NameMissing()) {
        Toast(engine::Localization::Get().Get("toast_input_name"));
        if (cross_Image) engine::Tweens::Fade(*cross_Image, 1, 0.3f);
        return;
    }
    // Guest status is set before the request, because the answer handler looks at it to close the
    // pop-up instead of asking for a code.
    gm.isGuestUser = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetPlayerIsGuestUser(1);
    // A guest has no address, so one typed earlier in the registration step is dropped before the
    // request goes out.
    gm.userMailAddress.clear();
    if (HeaderPanelUI* header = Header()) {
        if (header->playerName_Text) header->playerName_Text->text = gm.playerName;
        if (header->playerNameInPlayerProfile_Text) header->playerNameInPlayerProfile_Text->text = gm.playerName;
    }
    requestSendEmail.Invoke();
}

// --- Checks ---

void QVID_UI::CheckGuestUserButtonActive() {
    // Only hides the guest button from someone who is already a guest; it does not show it again
    // for others.
    if (GameManager::instance->isGuestUser == 1) Show(guestUserButton_GO, false);
}

// The submit button needs a real address in the game state and a stored "UEMA" pref as well. Since
// it is worked out only when called, the methods that change the step call it again.
void QVID_UI::CheckForSubmitEmailAdress() {
    const std::string& address = GameManager::instance->userMailAddress;
    const bool stored = !engine::Prefs::Get().GetString("UEMA").empty();
    Show(submit_MailAdress_Button_GO, address != GameManager::kNoMailAddress && !address.empty() && stored);
}

}  // namespace game
