// The profile panel's edits: the name, the avatar, the gender and the e-mail address. Each is
// stored at once; the server hears of them when the panel closes, for players with an account.
#include <charconv>
#include <regex>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/player_prefs_handler.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/menu_widgets.h"

namespace game {

namespace {

// AvatarIndexOf skips this many characters of a button's object name and reads the rest as the
// number.
constexpr size_t kAvatarNamePrefix = 6;

// A null reference is skipped, so the handlers below can pass panel parts that were not built.
// SetText does the same for labels.
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

// Accepts a text only if the whole of it fits the pattern. Before the @ stand dotted groups, two
// or more word characters, or one letter, so a lone 7 fails and 77 passes. After it comes a dotted
// number of four parts up to 255, or names that end in two to four letters.
bool HeaderPanelUI::validateEmail(const std::string& text) {
    // Static, so the pattern is compiled on the first call and reused afterwards.
    static const std::regex kMatchEmailPattern(
        R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.)"
        R"(([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)");
    // Longer texts are no address, and a long one would keep the matcher busy.
    constexpr size_t kLongestAddress = 254;
    return !text.empty() && text.size() <= kLongestAddress && std::regex_match(text, kMatchEmailPattern);
}

// Avatar listeners are added without removing earlier ones, so a second call would make one click
// count twice.
void HeaderPanelUI::ProfileListeners() {
    engine::Ref<HeaderPanelUI> self(this);
    WireButtons(*this, {{profilePictureEdit_Button, &HeaderPanelUI::ProfilePictureEditButtonAction},
                        {profilePictureClose_Button, &HeaderPanelUI::AvatarCloseButtonAction},
                        {gender_Toggle_Button, &HeaderPanelUI::GenderToggle},
                        {playerNameEdit_Button, &HeaderPanelUI::PlayerNameEditButtonAction},
                        {playerNameEditOK_Button, &HeaderPanelUI::PlayerNameEdit_OkButtonAction}});
    for (const engine::Ref<engine::Button>& avatar : avatarLogo_Button) {
        if (!avatar) continue;
        engine::Ref<engine::Button> pressed = avatar;
        // The listener holds references and tests them when the click arrives, so a click after
        // the panel or the button is gone does nothing.
        avatar->onClick.AddListener([self, pressed] {
            if (self && pressed) self->AvatarLogoButtonClicked(*pressed);
        });
    }
}

// Swaps the name label for the input field. The text goes in without a notification, so filling
// the field does not count as typing.
void HeaderPanelUI::PlayerNameEditButtonAction() {
    SetShown(playerEditInputField_GO, true);
    SetShown(playerNameText_GO, false);
    if (playerName_InputField) playerName_InputField->SetTextWithoutNotify(GameManager::instance->playerName);
}

// Keeps the name in memory and in the preferences as it is typed. The labels wait for
// PlayerNameEdit_OkButtonAction.
void HeaderPanelUI::PlayerNameChangeInPlayerProfileOnChange() {
    if (!playerName_InputField) return;
    GameManager::instance->playerName = playerName_InputField->text();
    keys::playerName.Store(std::string_view(GameManager::instance->playerName));
}

// An empty input keeps the name shown, yet the profile counts as edited.
void HeaderPanelUI::PlayerNameEdit_OkButtonAction() {
    SetShown(playerEditInputField_GO, false);
    SetShown(playerNameText_GO, true);
    if (playerName_InputField && !playerName_InputField->text().empty()) {
        // Only memory and the two labels change here; writing the preference is left to
        // PlayerNameChangeInPlayerProfileOnChange.
        GameManager::instance->playerName = playerName_InputField->text();
        SetText(playerName_Text, GameManager::instance->playerName);
        SetText(playerNameInPlayerProfile_Text, GameManager::instance->playerName);
    }
    editedPlayerProfileInfo = true;
}

void HeaderPanelUI::ProfilePictureEditButtonAction() {
    if (avatarSelectionPannel) engine::Tweens::MoveAnchoredX(*avatarSelectionPannel, 0, 0.2f);
    SetShown(chooseAvatarBGBlocker_GO, true);
}

// Closing the picker marks the profile as edited whether or not a picture was picked. The choice
// itself was already stored by AvatarLogoButtonClicked, which does not set the mark.
void HeaderPanelUI::AvatarCloseButtonAction() {
    if (avatarSelectionPannel) engine::Tweens::MoveAnchoredX(*avatarSelectionPannel, kAvatarPickerHiddenX, 0.2f);
    SetShown(chooseAvatarBGBlocker_GO, false);
    editedPlayerProfileInfo = true;
}

// Reads the avatar's number from the end of its object name: six characters followed by 12 give
// 12. A name with nothing after the prefix gives -1.
int HeaderPanelUI::AvatarIndexOf(const engine::Button& button) {
    const std::string& name = button.gameObject().name();
    if (name.size() <= kAvatarNamePrefix) return -1;
    int index = -1;
    const char* first = name.data() + kAvatarNamePrefix;
    const auto [end, error] = std::from_chars(first, name.data() + name.size(), index);
    // The number must reach the end of the name, so 12b is refused, as is a value too large for an
    // int.
    if (error != std::errc() || end != name.data() + name.size()) return -1;
    return index;
}

void HeaderPanelUI::AvatarLogoButtonClicked(const engine::Button& button) {
    const int index = AvatarIndexOf(button);
    if (index >= 0) AvatarLogoButtonClicked(index);
}

// The index must have a sprite: with 12 sprites, 11 is taken and 12 is ignored. ShowAvatar is
// given no index, so the choice is recorded before it runs.
void HeaderPanelUI::AvatarLogoButtonClicked(int index) {
    if (index < 0 || index >= int(profilePicturesSprites.size())) return;
    selectedLogoButton = index;
    GameManager::instance->avatarLogo_Index = index;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLogoIndex(index);
    ShowAvatar();
}

// Only draws the switch. Storing the gender is left to GenderToggle, which lets DefaultToggle show
// the current value without marking an edit.
void HeaderPanelUI::ShowGender(bool female) {
    menu_widgets::ShowGender(toggle_Image.get(), toggle_top_Layer_Image.get(), gender_Text.get(), gender_TextKey.get(),
                             toggle_Tranform.get(), female);
}

void HeaderPanelUI::GenderToggle() {
    GameManager& gm = *GameManager::instance;
    // Any non-zero value turns to 0 and 0 turns to 1, the value drawn as female.
    const int gender = gm.genderButtonToggle != 0 ? 0 : 1;
    ShowGender(gender == 1);
    gm.genderButtonToggle = gender;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetGender(gender);
    editedPlayerProfileInfo = true;
}

void HeaderPanelUI::DefaultToggle() { ShowGender(GameManager::instance->genderButtonToggle != 0); }

void HeaderPanelUI::EditMailIdButtonAction() {
    editMailId = true;
    MailIdEditAndConfirm();
}

// Brings the mail row in line with editMailId, so callers set that flag first. It also sets
// mailFormClicked, without which UpdateEmailInputField returns at once.
void HeaderPanelUI::MailIdEditAndConfirm() {
    if (confirmationMail_Image) engine::Tweens::Fade(*confirmationMail_Image, editMailId ? 1 : 0, 0.2f);
    SetShown(emailEdit_GO, !editMailId);
    SetShown(mailId_InputField_GO, editMailId);
    SetShown(mailIdText_GO, !editMailId);
    mailFormClicked = editMailId;
}

// An address is confirmed the first time the typed text passes the check; a confirmed field
// that turns invalid flips back with a shake. Only a passing address is kept.
void HeaderPanelUI::UpdateEmailInputField() {
    if (!mailFormClicked || !mailId_InputField) return;
    const std::string& typed = mailId_InputField->text();
    // An emptied field leaves the last non-empty text in place, and the check below then runs on
    // that.
    if (!typed.empty()) feedBackConstants.emailId = typed;
    // The sprite itself is the record of confirmation. Without an image the field never counts as
    // confirmed.
    const bool confirmed = confirmationMail_Image && confirmationMail_Image->sprite == confirmation_sprite[1];
    if (validateEmail(feedBackConstants.emailId)) {
        if (confirmed) return;
        if (confirmationMail_Image) confirmationMail_Image->sprite = confirmation_sprite[1];
        // Cleared before the call, since MailIdEditAndConfirm reads editMailId to fade the image
        // out and bring the label back.
        mailFormClicked = editMailId = false;
        MailIdEditAndConfirm();
        GameManager& gm = *GameManager::instance;
        gm.userMailAddress = feedBackConstants.emailId;
        keys::UEMA.Store(std::string_view(gm.userMailAddress));
        if (gm.userMailAddress != GameManager::kNoMailAddress) SetText(mailId_PlayerProfile, gm.userMailAddress);
        if (gm.genderPopupGameStart == 0) {
            gm.genderPopupGameStart = 1;
            if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetGenderPopupShown(1);
        }
    } else if (confirmed) {
        // No null test is needed: confirmed can be true only when the image exists.
        confirmationMail_Image->sprite = confirmation_sprite[0];
        if (confirmationImage_Transform)
            engine::Tweens::ShakePosition(*confirmationImage_Transform, 0.5f, engine::Vector3{10, 10, 0}, 50, 10, true, true);
    }
}

}  // namespace game
