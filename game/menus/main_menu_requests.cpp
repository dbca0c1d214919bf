// The landing screen's requests to the second base: the player's referral code, a friend's
// code, the referral bonus and the feedback form, each behind the connectivity gate and its
// own server time-out.
#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "engine/crypto/md5.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/locale/localization.h"
#include "engine/net/http.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/preloading_canvas.h"
#include "game/core/text_writing_file.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/main_menu.h"
#include "game/menus/popup_fx.h"

namespace game {

namespace {

using namespace popup_fx;

// Limits the connectivity probe alone. The server time-out starts after the probe has ended, so
// the longest wait is the two added together.
constexpr float kProbeTimeout = 10;
// The scripts set no limit of their own; this only frees a transfer that never ends.
constexpr float kTransferLimit = 120;
// The pair is used crosswise: the selected tab has its picture in kTabOn and its label in kTabOff,
// and the other tab has them reversed.
constexpr engine::Color kTabOn{1, 0.7568f, 0.2431f, 1};
constexpr engine::Color kTabOff{0.03137f, 0.0196f, 0.0627f, 1};
constexpr int kRedeemCodeLimit = 12;

// The header's dimmer lies on the header's canvas, above this screen's pop-ups: it darkens the
// bar and lets touches through to the pop-up below it.
void FadeHeader(const engine::Ref<HeaderPanelUI>& header, float alpha, float seconds) {
    if (!header || !header->dailyrewardsBG_Image) return;
    header->dailyrewardsBG_Image->raycastTarget = false;
    engine::Tweens::Fade(*header->dailyrewardsBG_Image, alpha, seconds);
}

void Key(const engine::Ref<DynamicLocalizationKey>& key, const char* name) {
    if (key) key->SetKeyForText(name);
}

void KeyWith(const engine::Ref<DynamicLocalizationKey>& key, const char* name, const std::string& value) {
    if (!key) return;
    // The value goes in before the key is set, so it is already in place when the text is asked
    // for.
    key->stringValues = value;
    key->SetKeyForText(name);
}

// A server's text shown through the table, so that it stays when the language changes.
void ServerText(const engine::Ref<DynamicLocalizationKey>& key, const std::string& message) {
    KeyWith(key, "server_message_cc", message);
}

void Interactable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

void Shake(const engine::Ref<engine::RectTransform>& rect) {
    if (rect) engine::Tweens::ShakeAnchored(*rect, 0.5f, {4, 4}, 14, 10, true, true);
}

bool IsBlank(const std::string& text) {
    // An empty text counts as blank, since all_of is true for an empty range. The unsigned char
    // matters: isspace is undefined for the negative values a plain char may hold.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string Trimmed(const std::string& text) {
    // For "  hi \n" the first kept index is 2 and the last is 3, so two characters are copied. The
    // early return covers text with nothing to keep, where both searches would give npos.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The bonus per redemption as the answer gives it; a text that is no number pays nothing.
int64_t Bonus() {
    // "250" builds up as 2, 25, 250, while "1,000" stops at the comma and gives 0, as does a minus
    // sign or an empty text. Capping after each digit keeps the next multiplication well inside 64
    // bits, however long the text is.
    const std::string& text = GameManager::instance->referAndEarnAwardingBonus;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = std::min<int64_t>(value * 10 + (c - '0'), INT_MAX);
    }
    return value;
}

}  // namespace

void MainMenu::BuildSecondBaseAddresses() {
    // The script names are appended directly, so apiUrl has to end with its separator. Call this
    // before StartWebRequest, which needs googleURL for the probe and the other addresses for the
    // transfer.
    ip = GameManager::instance->apiUrl;
    getReferalCodeUrl = ip + "getReferralCode.php";
    redeemReferalCodeUrl = ip + "claimReferral.php";
    resetRedeemCodeURL = ip + "resetClaimCount.php";
    url = ip + "appFeedback.php";
    googleURL = GameManager::instance->googleURL;
}

void MainMenu::StartWebRequest(WebRequestType type) {
    // One shared record per request, held by both the transfer and its time-out. Its settled flag
    // decides which of them finishes first, without touching another request in flight.
    auto request = std::make_shared<SecondBaseRequest>();
    request->type = type;
    StartRoutine(CheckGoogleForInternetConnectivity(request));
}

// Any answer of the site proves the network; no answer or a time-out means offline. The
// request goes on either way, as the site may be the only thing out of reach.
engine::Routine MainMenu::CheckGoogleForInternetConnectivity(Request request) {
    GameManager& gm = *GameManager::instance;
    const WebRequestType type = request->type;
    // Free cash has no transfer to wait for and ends inside this routine, so it never raises the
    // loading panel.
    if (type != WebRequestType::FreeCash) Show(referAndEarnLoadingPanel, true);
    auto probe = engine::Http::Get().PostForm(googleURL, {{"key", "value"}}, kProbeTimeout);
    co_await probe;
    const auto kind = probe->result().kind;
    // An HTTP error is still an answer, so it counts as online.
    const bool online = kind == engine::HttpResult::Kind::Success || kind == engine::HttpResult::Kind::HttpError;
    gm.userOnline = online;
    if (!online) {
        Key(androidTestingIDKey, "pls_check_net");
        // A stored code ("URC") can still be shown offline, so a failed probe for the referral
        // code interrupts the player only when there is none. Redeeming, claiming and feedback do
        // report it; free cash has its own pop-up open already.
        const bool showsPopup = type == WebRequestType::ReferralCode ? !engine::Prefs::Get().HasKey("URC")
                                                                     : type != WebRequestType::FreeCash;
        if (showsPopup) {
            typeOfWebRequest = int(type);
            ShowMessage("pls_check_net", 0.3f, 0.5f);
        }
        // These three put a blocker behind the message and free the submit button. The loading
        // panel hidden here is shown again by the transfer routine started below.
        if (type == WebRequestType::RedeemCode || type == WebRequestType::ClaimBonus || type == WebRequestType::Feedback) {
            ShowTouchBlocker(0.3f);
            Interactable(redeemCodeSubmit_Button, true);
            Show(referAndEarnLoadingPanel, false);
        }
    }
    switch (type) {
    // Leaves before the time-out is created: there is no server request to settle, only the text
    // of the pop-up that FreeCash opened.
    case WebRequestType::FreeCash:
        typeOfWebRequest = int(type);
        Key(internetMessage_TextKey, "curr_no_vd_availabe");
        co_return;
    case WebRequestType::ReferralCode: StartRoutine(InitializeReferalCode(request)); break;
    case WebRequestType::RedeemCode: StartRoutine(RedeemReferalCode(request)); break;
    case WebRequestType::ClaimBonus: StartRoutine(ResetRedeemCodeInit(request)); break;
    case WebRequestType::Feedback: StartRoutine(FeedBackSubmitRequest(request)); break;
    }
    gm.receivedResponseFromServer = false;
    // The handle is kept in the request so that Settle can stop this wait once the server answers.
    request->timeOut = StartRoutine(CheckForServerTimeOut(request));
}

// Returns true to the first finisher only. InitializeReferalCode drops its answer on false, while
// the redeem, claim and feedback routines ignore the result and carry on. The time-out sets the
// flag itself instead of calling this, as it would otherwise stop the routine it is running in.
bool MainMenu::Settle(const Request& request) {
    if (request->settled) return false;
    request->settled = true;
    StopRoutine(request->timeOut);
    GameManager::instance->receivedResponseFromServer = true;
    return true;
}

engine::Routine MainMenu::CheckForServerTimeOut(Request request) {
    GameManager& gm = *GameManager::instance;
    co_await engine::WaitForSeconds{gm.serverRequestTimeOutDuration};
    // Tested again after the wait, because the answer may have come in the meantime.
    if (request->settled) co_return;
    request->settled = true;
    gm.receivedResponseFromServer = true;
    // Set before the panel is closed, because ReferandEarnCloseButton goes through
    // InternetPopupGotitButtonAction, which reads it to decide whether the dimmers fade.
    typeOfWebRequest = int(request->type);
    // Closing the panel also slides the message pop-up away and clears popUp. The message is
    // therefore brought in, and popUp set to true, after this line.
    if (request->type == WebRequestType::ReferralCode) ReferandEarnCloseButton();
    Show(referAndEarnLoadingPanel, false);
    Key(internetMessage_TextKey, "check_ur_net");
    if (internetPopUp) {
        engine::Ref<MainMenu> self(this);
        const bool referral = request->type == WebRequestType::ReferralCode;
        // The callbacks hold self and the one flag they need, and test self at each stage, since
        // the menu may go while a tween is running.
        engine::Tweens::MoveAnchoredX(*internetPopUp, 0, 0.2f).OnComplete([self, referral] {
            if (!self) return;
            if (referral) {
                if (self->feedBack_Blocker_Image) self->feedBack_Blocker_Image->color.a = 0.3f;
                if (self->feedBack_Blocker_Transform)
                    self->feedBack_Blocker_Transform->SetAnchoredPosition({0, self->feedBack_Blocker_Transform->anchoredPosition().y});
            }
            // The dimmers fade one after the other; the last lets touches through.
            if (!self->BgFade) return;
            engine::Tweens::Fade(*self->BgFade, 0, 0.8f).OnComplete([self] {
                if (!self) return;
                // Shared by both paths below, so that BgFade stops taking touches even when there
                // is no header dimmer to fade.
                auto done = [self] {
                    if (self && self->BgFade) self->BgFade->raycastTarget = false;
                };
                if (self->dailyRewardsBGheader_Image) engine::Tweens::Fade(*self->dailyRewardsBGheader_Image, 0, 0.5f).OnComplete(done);
                else done();
            });
        });
    }
    // Set last, as the close above may have cleared it while the message is still to be seen.
    gm.popUp = true;
}

// Shows a message over the two screen dimmers. The caller sets typeOfWebRequest first, because the
// Got it button later chooses what to undo from it.
void MainMenu::ShowMessage(const char* key, float seconds, float dim) {
    SlideX(internetPopUp, 0, 0.3f);
    GameManager::instance->popUp = true;
    Key(internetMessage_TextKey, key);
    DimOn(BgFade.get(), dim, seconds);
    DimOn(dailyRewardsBGheader_Image.get(), dim, seconds);
}

// Unlike ShowMessage, this leaves BgFade alone and puts the touch blocker up instead. It sets no
// text, so callers set internetMessage_TextKey themselves right after.
void MainMenu::ShowFailureOverBlocker(WebRequestType type) {
    typeOfWebRequest = int(type);
    SlideX(internetPopUp, 0, 0.3f);
    GameManager::instance->popUp = true;
    ShowTouchBlocker(0.5f);
}

void MainMenu::ShowTouchBlocker(float alpha) {
    SlideX(feedBack_Blocker_Transform, 0, 0.3f);
    DimOn(feedBack_Blocker_Image.get(), alpha, 0.5f);
}

void MainMenu::HideTouchBlocker(float seconds) {
    if (feedBack_Blocker_Image) {
        // Touches and colour end at once; only the slide takes the given time, so the blocker does
        // not hold up the player while it leaves.
        feedBack_Blocker_Image->raycastTarget = false;
        feedBack_Blocker_Image->color.a = 0;
    }
    SlideX(feedBack_Blocker_Transform, kBlockerHiddenX, seconds);
}

void MainMenu::InternetPopupGotitButtonAction() {
    SlideX(internetPopUp, kPanelHiddenX, 0.2f);
    GameManager::instance->popUp = false;
    if (PreloadingCanvas::instance) PreloadingCanvas::instance->RewardsAdClosedByUser();
    // The last recorded request type decides the cleanup. For redeem, claim and feedback the
    // dimmers stay, since the panel that sent the request can still be open beneath the message.
    const auto type = WebRequestType(typeOfWebRequest);
    if (type == WebRequestType::ReferralCode || type == WebRequestType::FreeCash) {
        DimOff(BgFade.get(), 0.3f);
        DimOff(dailyRewardsBGheader_Image.get(), 0.5f);
    }
    // Free cash never raised the blocker, so there is none to send away.
    if (type != WebRequestType::FreeCash) HideTouchBlocker(0.3f);
}

// --- Refer-and-earn panel ---

void MainMenu::FillReferralTexts() {
    // Reads the code and bonus from GameManager, so both must be set before the call, as
    // InitializeReferalCode does. The grouped bonus is made once and shared by three texts.
    const GameManager& gm = *GameManager::instance;
    const std::string b = engine::Localization::Get().Grouped(Bonus());
    if (referandEarCode) referandEarCode->text = gm.yourReferalCode;
    KeyWith(inviteYourFriendsReferer_Key, "invite_friend_earn_cc", b);
    KeyWith(inviteAndRedeemFriendsReferer_Key, "invite_redeem_friends_cc", b);
    KeyWith(enterFriendsCode_Key, "enter_friend_code_cc", b);
}

void MainMenu::AlreadyRedeemedState() {
    // Removes the means of entering a code, as a player can redeem one friend's code only.
    // Repeating the call changes nothing further.
    Show(enterRedeemCode_Go, false);
    Show(submitRedeemCode_Go, false);
    Key(enterFriendsCode_Key, "already_redeemed");
}

void MainMenu::ReferEarnButtonActionForPanelTransform() {
    engine::Prefs& prefs = engine::Prefs::Get();
    // With a stored code the texts are filled at once from what GameManager holds, without waiting
    // for the server.
    if (prefs.HasKey("URC")) FillReferralTexts();
    Play(panelSlideIn_Sound);
    // "URCA" marks that a friend's code has been redeemed. Kept in the store, it lets the panel
    // show that state before or without a server answer.
    if (prefs.HasKey("URCA")) {
        AlreadyRedeemedState();
        if (redeemCodeInformation_Text) redeemCodeInformation_Text->gameObject().SetActive(false);
    }
}

void MainMenu::ReferandEarnPanelAnimationIn() {
    DimOn(BgFade.get(), 0.7f, 0.3f);
    DimOn(dailyRewardsBGheader_Image.get(), 0.7f, 0.3f);
    SlideX(referandEarn_Panel, 0, 0.3f);
    GameManager::instance->popUp = true;
    // Stays true while the panel is open; ReferandEarnCloseButton sets it back.
    referandEarnCodeCaps = true;
}

void MainMenu::ReferandEarnCloseButton() {
    Play(panelSlideIn_Sound);
    DimOff(BgFade.get(), 0.3f);
    DimOff(dailyRewardsBGheader_Image.get(), 0.3f);
    SlideX(referandEarn_Panel, kPanelHiddenX, 0.3f);
    GameManager& gm = *GameManager::instance;
    gm.popUp = false;
    referandEarnCodeCaps = false;
    // The success mark lasts for one redemption. Once cleared, a call to
    // YourFriendCodeIsSuccessFullyRedeemed hides the highlight and pays nothing.
    gm.friendCodeSuccessfullyRedeemed = false;
    // Also removes a message or blocker left over the panel. It acts on typeOfWebRequest, so a
    // caller that depends on the cleanup has to set that beforehand.
    InternetPopupGotitButtonAction();
    if (redeemCodeInputField_Text) redeemCodeInputField_Text->SetText("");
}

void MainMenu::ReferandEarnButtonAction() {
    if (referEarn_Image) referEarn_Image->color = kTabOn;
    if (redeemCode_Text) redeemCode_Text->color = kTabOn;
    if (referEarn_Text) referEarn_Text->color = kTabOff;
    if (redeemCode_Image) redeemCode_Image->color = kTabOff;
    Show(referEarnPanel_GO, true);
    Show(redeemCodePanel_GO, false);
    Show(totalFriendsRedeemed_GO, true);
    if (redeemCodeInputField_Text) {
        // The limit is set again each time this tab is chosen, together with emptying the field,
        // so a half-typed code does not survive a change of tab.
        redeemCodeInputField_Text->characterLimit = kRedeemCodeLimit;
        redeemCodeInputField_Text->SetText("");
    }
    if (redeemCodeInformation_Text) redeemCodeInformation_Text->text.clear();
}

void MainMenu::ReferandEarnButtonActionWithSound() {
    ReferandEarnButtonAction();
    Play(buttonSelection);
}

void MainMenu::RedeemCodeButtonAction() {
    // The mirror of ReferandEarnButtonAction: colours and panels trade places, and the friends'
    // total is hidden because it belongs to the other tab.
    if (referEarn_Image) referEarn_Image->color = kTabOff;
    if (redeemCode_Text) redeemCode_Text->color = kTabOff;
    if (referEarn_Text) referEarn_Text->color = kTabOn;
    if (redeemCode_Image) redeemCode_Image->color = kTabOn;
    Show(referEarnPanel_GO, false);
    Show(redeemCodePanel_GO, true);
    Show(totalFriendsRedeemed_GO, false);
    Play(buttonSelection);
}

engine::Routine MainMenu::InitializeReferalCode(Request request) {
    GameManager& gm = *GameManager::instance;
    engine::Prefs& prefs = engine::Prefs::Get();
    if (!prefs.HasKey("UUID")) Show(referAndEarnLoadingPanel, true);
    // The redeem and claim routines send this same member without reading the device again, so a
    // referral fetch has to run before either of them.
    androidID = engine::Device::Get().uniqueId();
#ifndef NDEBUG
    KeyWith(androidTestingIDKey, "android_id_cc", androidID);
#endif
    engine::FormFields form;
    // The service expects the digest of the id after the device id; it proves nothing, as anyone
    // can compute it, but the service's wire format needs it.
    if (prefs.HasKey("UUID")) {
        // With a stored id of 42 the form carries "42" and the device id followed by "-" and the
        // MD5 of "42". Without a stored id there is nothing to digest, and the plain device id is
        // sent.
        const std::string uuid = std::to_string(prefs.GetInt("UUID"));
        form = {{"userUniqueId", uuid}, {"androidId", androidID + "-" + Md5Sum(uuid)}};
    } else {
        form = {{"userUniqueId", ""}, {"androidId", androidID}};
    }
    auto post = engine::Http::Get().PostForm(getReferalCodeUrl, form, kTransferLimit);
    co_await post;
    // Its time-out closed the panel; a late code is fetched again when it opens.
    if (!Settle(request)) co_return;
    const engine::HttpResult& result = post->result();
    if (result.kind == engine::HttpResult::Kind::Success) {
        ReferandEarnServerResponse answer;
        const bool read = ReferandEarnServerResponse::Read(BytesToString(result.body), answer);
        // Kept for any readable answer, even a refusal, because the redeem, claim and validation
        // steps take their id, count and redeemed mark from it.
        if (read) referAndEarnResponse = answer;
        if (read && answer.status == "S") {
            {
                // The code, the player's id and the bonus together: a later fetch never asks without the id.
                engine::PrefsGroup group;
                // The code and the id are written once and then left alone, while the bonus is
                // rewritten with each good answer, so a changed bonus takes effect.
                if (!prefs.HasKey("URC")) prefs.SetString("URC", answer.referralCode);
                if (!prefs.HasKey("UUID")) prefs.SetInt("UUID", answer.userUniqueId);
                prefs.SetString("URB", answer.referralBonus);
            }
            // Numbers the good answers. ResetRedeemCodeInit uses the number to pay each answer's
            // waiting bonus no more than once.
            ++referralAnswersTaken;
            gm.yourReferalCode = answer.referralCode;
            // The code and bonus go into GameManager before FillReferralTexts and Bonus, which
            // read them there.
            gm.referAndEarnAwardingBonus = answer.referralBonus;
            FillReferralTexts();
            if (totalNumberOfFriendsRedeemed) totalNumberOfFriendsRedeemed->text = std::to_string(answer.totalRedeemCount);
            // The claim button and its two texts appear together, and only when new redemptions
            // are unpaid.
            const bool waiting = answer.newRedeemCount > 0;
            Show(claimNewlyRedeemedCash_Go, waiting);
            if (newlyRedeemedFriends_Text) newlyRedeemedFriends_Text->gameObject().SetActive(waiting);
            if (claimYourReferalBonus) claimYourReferalBonus->gameObject().SetActive(waiting);
            if (waiting) {
                if (newlyRedeemedFriends_Key) {
                    newlyRedeemedFriends_Key->intValues = answer.newRedeemCount;
                    newlyRedeemedFriends_Key->SetKeyForText("newly_redeemed_friends_cc");
                }
                KeyWith(claimYourReferalBonus_Key, "claim_referral_bonus_cc",
                        engine::Localization::Get().Grouped(Bonus() * answer.newRedeemCount));
            }
            if (answer.alreadyRedeemCode) {
                AlreadyRedeemedState();
                if (redeemCodeInformation_Text) redeemCodeInformation_Text->gameObject().SetActive(false);
                // Remembers the server's word, so the redeemed state is shown on later openings
                // without asking first.
                if (!prefs.HasKey("URCA")) prefs.SetInt("URCA", 1);
            }
        } else {
            ServerText(androidTestingIDKey, answer.message);
            // A refused request does not undo an earlier redemption; the stored mark still keeps
            // the entry field hidden.
            if (prefs.HasKey("URCA")) {
                AlreadyRedeemedState();
                if (redeemCodeInformation_Text) redeemCodeInformation_Text->gameObject().SetActive(false);
            }
        }
    }
    Show(referAndEarnLoadingPanel, false);
    if (prefs.HasKey("URCA")) AlreadyRedeemedState();
    // With no stored code the panel has nothing to show, so the player is told. When one is
    // stored, a failed refresh passes without a message.
    if (!prefs.HasKey("URC")) {
        typeOfWebRequest = int(WebRequestType::ReferralCode);
        ShowMessage("unexpected_error", 0.5f, 0.5f);
    }
}

// --- A friend's code ---

bool MainMenu::ValidateTheUserInputtedReferalCode() {
    const GameManager& gm = *GameManager::instance;
    const std::string& code = gm.redeemCodeInputText;
    // Refuses a blank code, the player's own code and a second redemption before anything is sent.
    // The verdict is also kept in the member because InitiateRedemptionOfCode reads it, so
    // validate first.
    userInputedValidCode = !IsBlank(code) && code != gm.yourReferalCode && !referAndEarnResponse.alreadyRedeemCode;
    if (!userInputedValidCode) {
        if (redeemCodeInformation_Text) redeemCodeInformation_Text->gameObject().SetActive(true);
        Key(redeemCodeInformation_Key, "input_valid_code");
        Shake(redeemCodeInformation_Transform);
        Show(referAndEarnLoadingPanel, false);
        // A refusal has to free the submit button itself, as no request follows that would do so.
        Interactable(redeemCodeSubmit_Button, true);
    }
    return userInputedValidCode;
}

void MainMenu::InitiateRedemptionOfCode() {
    // Blocks a second press while the code is on its way. RedeemReferalCode enables the button
    // again after any answer, and the offline path does too.
    Interactable(redeemCodeSubmit_Button, false);
    if (redeemCodeInformation_Text) redeemCodeInformation_Text->text.clear();
    if (userInputedValidCode) typeOfWebRequest = int(WebRequestType::RedeemCode);
}

engine::Routine MainMenu::RedeemReferalCode(Request request) {
    GameManager& gm = *GameManager::instance;
    Show(referAndEarnLoadingPanel, true);
    // Built before the wait, so text typed during the transfer does not alter what was sent. The
    // id comes from the last referral answer.
    const engine::FormFields form = {{"androidId", androidID},
                                     {"userUniqueId", std::to_string(referAndEarnResponse.userUniqueId)},
                                     {"friendCode", gm.redeemCodeInputText}};
    auto post = engine::Http::Get().PostForm(redeemReferalCodeUrl, form, kTransferLimit);
    co_await post;
    Settle(request);  // a late answer is still paid: the service has recorded the redemption
    const engine::HttpResult& result = post->result();
    ServerResponse answer;
    if (result.kind != engine::HttpResult::Kind::Success) {
        ShowFailureOverBlocker(WebRequestType::RedeemCode);
        Key(internetMessage_TextKey, "unexpected_error");
    } else if (ServerResponse::Read(result.body, answer) && answer.status == "S") {
        // The bonus and its redeemed mark reach the store as one commit.
        engine::PrefsGroup group;
        friendsCodeResponse = answer;
        // Must be true before the next call, which pays only when it is. That call ends by closing
        // the panel, which clears the flag again.
        gm.friendCodeSuccessfullyRedeemed = true;
        YourFriendCodeIsSuccessFullyRedeemed();
        if (!engine::Prefs::Get().HasKey("URCA")) engine::Prefs::Get().SetInt("URCA", 1);
        if (redeemCodeInformation_Text) redeemCodeInformation_Text->gameObject().SetActive(false);
    } else {
        // Also reached when the answer could not be read; the player stays on the panel with the
        // message shown and can try another code.
        friendsCodeResponse = answer;
        ServerText(androidTestingIDKey, answer.message);
        if (redeemCodeInformation_Text) redeemCodeInformation_Text->gameObject().SetActive(true);
        ServerText(redeemCodeInformation_Key, answer.message + "!");
        Shake(redeemCodeInformation_Transform);
    }
    // Reached by success, refusal and transfer failure alike, so neither the loading panel nor the
    // disabled button is left behind.
    Show(referAndEarnLoadingPanel, false);
    Interactable(redeemCodeSubmit_Button, true);
}

void MainMenu::AddCash(int64_t amount, const char* label) {
    GameManager& gm = *GameManager::instance;
    engine::PrefsGroup group;
    // Kept between 0 and INT_MAX. The 64-bit sum has room for the largest capped bonus times the
    // largest int count.
    const int64_t total = std::clamp<int64_t>(int64_t(gm.userCoins) + amount, 0, INT_MAX);
    // Logs the real change, so it must come before userCoins is overwritten. With 2,147,483,600
    // coins and a bonus of 250 the total stops at 2,147,483,647 and the log shows 47.
    if (TextWritingFile::instance) TextWritingFile::instance->LogIntoTheExternalTextFile(int(total - gm.userCoins), label);
    gm.userCoins = int(total);
    gm.canUpdateUserCoins = true;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserCoins(gm.userCoins);
    gm.SetPlayerHasUnSyncedProgress(1);
}

void MainMenu::YourFriendCodeIsSuccessFullyRedeemed() {
    // Without a fresh success this only hides the highlight, so a stray call cannot pay.
    if (!GameManager::instance->friendCodeSuccessfullyRedeemed) {
        Show(redeemHighlight_GO, false);
        return;
    }
    AddCash(Bonus(), "YourFriendCodeIsSuccessFullyRedeemed");
    Show(redeemHighlight_GO, true);
    KeyWith(onBoardingRedeemCash_Key, "friend_code_redeemed_cc", engine::Localization::Get().Grouped(Bonus()));
    // Comes last because closing clears the success flag tested above.
    ReferandEarnCloseButton();
}

void MainMenu::RedeemCodeSubmitGotItButtonAction() { Show(redeemHighlight_GO, false); }

// --- The referral bonus ---

void MainMenu::ResetRedeemCode() { typeOfWebRequest = int(WebRequestType::ClaimBonus); }

engine::Routine MainMenu::ResetRedeemCodeInit(Request request) {
    Show(referAndEarnLoadingPanel, true);
    // Copied before the wait, because a referral fetch finishing meanwhile replaces
    // referAndEarnResponse. The sum paid must match the count that was sent.
    const ReferandEarnServerResponse claimed = referAndEarnResponse;
    const int claimedAnswer = referralAnswersTaken;
    const engine::FormFields form = {{"androidId", androidID},
                                     {"newRedeemCount", std::to_string(claimed.newRedeemCount)},
                                     {"userUniqueId", std::to_string(claimed.userUniqueId)}};
    auto post = engine::Http::Get().PostForm(resetRedeemCodeURL, form, kTransferLimit);
    co_await post;
    Settle(request);  // a late answer is still paid: the service has reset the count
    const engine::HttpResult& result = post->result();
    ServerResponse answer;
    if (result.kind != engine::HttpResult::Kind::Success) {
        ShowFailureOverBlocker(WebRequestType::ClaimBonus);
        Key(internetMessage_TextKey, "unexpected_error");
    } else if (ServerResponse::Read(result.body, answer) && answer.status == "S") {
        resetRedeemCodeResponse = answer;
        // If the claim was sent on answer 3, paying sets referralAnswerClaimed to 3. A second
        // claim sent on the same answer finds 3 again and pays nothing; the next good fetch makes
        // it 4, which can be paid.
        if (claimedAnswer != referralAnswerClaimed) {
            referralAnswerClaimed = claimedAnswer;
            // A negative count from the server is taken as 0, so a claim never removes coins.
            AddCash(Bonus() * std::max(claimed.newRedeemCount, 0), "ResetRedeemCodeInit");
        }
        // What was paid is no longer waiting.
        referAndEarnResponse.newRedeemCount = 0;
        Show(claimNewlyRedeemedCash_Go, false);
        if (newlyRedeemedFriends_Text) newlyRedeemedFriends_Text->gameObject().SetActive(false);
        if (claimYourReferalBonus) claimYourReferalBonus->gameObject().SetActive(false);
        Show(totalFriendsRedeemed_GO, true);
    } else {
        resetRedeemCodeResponse = answer;
        ServerText(androidTestingIDKey, answer.message);
        ShowFailureOverBlocker(WebRequestType::ClaimBonus);
        // The blocker helper sets no text, so the server's own reason is put in here.
        ServerText(internetMessage_TextKey, answer.message);
    }
    Show(referAndEarnLoadingPanel, false);
}

// --- Feedback ---

void MainMenu::FeedBackPopUpAction() {
    // Moves the gift icon out of the way; the Later button and the result pop-up's OK button bring
    // it back to 0.
    SlideX(dailyRewardsGiftIcon_Transform, 1000, 0.3f);
    if (settings_Canvas && !settings_Canvas->activeSelf()) settings_Canvas->SetActive(true);
    DimOn(BgFade.get(), 0.5f, 0.5f);
    DimOn(dailyRewardsBGheader_Image.get(), 0.5f, 0.5f);
}

void MainMenu::UpdateFeedbackFormInputField() {
    // Copies the fields only while the form is in use, from RateUsNoButton until it is closed. A
    // missing field leaves its last copied value.
    if (!feedBackFormClicked) return;
    if (feedBack_MailId_InputField) feedBackConstants.emailId = feedBack_MailId_InputField->text();
    if (feedBack_Description_InputField) feedBackConstants.feedback = feedBack_Description_InputField->text();
}

void MainMenu::ShowFeedbackResult(const char* key) {
    // Serves the input errors, the loading notice and the failure alike. The blocker behind it
    // keeps touches off the form until OK is pressed.
    SlideX(feedbackFormPopUp_Recttransform, 0, 0.3f);
    SlideX(feedBack_Blocker_Transform, 0, 0.3f);
    DimOn(feedBack_Blocker_Image.get(), 0.3f, 0.5f);
    Key(feedbackFormPopUp_TextKey, key);
    FadeHeader(headerPanelUI, 0.8f, 0.3f);
}

bool MainMenu::validateEmail(const std::string& address) { return HeaderPanelUI::validateEmail(address); }

std::string MainMenu::Md5Sum(const std::string& text) { return engine::Md5Hex(text); }

int MainMenu::getSDKInt() { return engine::Device::Get().apiLevel(); }

bool MainMenu::SubmitFeedBackForm() {
    // Both texts are checked before any device data is gathered. The method sends nothing: it
    // fills feedBackConstants for FeedBackSubmitRequest and returns whether the form may go out.
    if (!validateEmail(feedBackConstants.emailId)) {
        ShowFeedbackResult("pls_input_validemail");
        // Tells the OK button that this was only an input error, so it leaves the screen dimmers
        // and the form's copying in place.
        feedBackSubmited = false;
        return false;
    }
    if (feedBackConstants.feedback.empty()) {
        ShowFeedbackResult("pls_type_feedback");
        feedBackSubmited = false;
        return false;
    }
    const GameManager& gm = *GameManager::instance;
    const engine::Device& device = engine::Device::Get();
    feedBackConstants.platform = gm.targetPlatForm;
    feedBackConstants.appVer = gm.bundle;
    feedBackConstants.deviceModel = device.model();
    feedBackConstants.deviceWidth = engine::Screen::Get().width();
    feedBackConstants.deviceHeight = engine::Screen::Get().height();
    feedBackConstants.androidId = device.uniqueId();
    feedBackConstants.ram = device.memoryMb();
    feedBackConstants.os = getSDKInt();
    if (device.reachability() == engine::Reachability::ViaCarrier) feedBackConstants.networkType = "MobileData";
    else if (device.reachability() == engine::Reachability::ViaLocalNetwork) feedBackConstants.networkType = "WIFI";
    feedBackConstants.timeZone = device.timeZone();
    feedBackConstants.feedback = Trimmed(feedBackConstants.feedback);
    typeOfWebRequest = int(WebRequestType::Feedback);
    return true;
}

engine::Routine MainMenu::FeedBackSubmitRequest(Request request) {
    // The feedback's own pop-up tells how the send went: a network notice of the probe before it
    // would lie under it.
    SlideX(internetPopUp, kPanelHiddenX, 0.2f);
    Show(referAndEarnLoadingPanel, true);
    // OK and the text it goes with stay hidden during the transfer, so the pop-up cannot be
    // dismissed before there is a result.
    Show(feedbackFormPopupOkButton_GO, false);
    Show(feedbackPopup_Text_GO, false);
    ShowFeedbackResult("loading_plswait");
    const FeedBackConstants& f = feedBackConstants;
    // The values are copied into the form before the wait; later typing changes feedBackConstants
    // but not this request.
    const engine::FormFields form = {
        {"platform", f.platform},        {"appVer", f.appVer},
        {"feedback", Trimmed(f.feedback)},        {"emailId", f.emailId},
        {"osLevel", std::to_string(f.os)}, {"deviceModel", f.deviceModel},
        {"deviceWidth", std::to_string(f.deviceWidth)}, {"deviceHeight", std::to_string(f.deviceHeight)},
        {"timeZone", f.timeZone},        {"androidId", f.androidId},
        {"networkType", f.networkType},  {"ram", std::to_string(f.ram)}};
    auto post = engine::Http::Get().PostForm(url, form, kTransferLimit);
    co_await post;
    Settle(request);  // a late answer still finishes the result pop-up
    const engine::HttpResult& result = post->result();
    ServerResponse answer;
    const bool read = ServerResponse::Read(result.body, answer);
    response = answer;
    // Thanks are given only when the transfer succeeded, the body could be read and the status is
    // "S". Failing any of these brings the form back to the middle under the error text.
    if (read && answer.status == "S" && result.kind == engine::HttpResult::Kind::Success) {
        SlideX(RatesUs_FeedBack_Panel, kPanelHiddenX, 0.3f);
        Key(feedbackFormPopUp_TextKey, "thanks_valid_feedback");
        SlideX(feedbackFormPopUp_Recttransform, 0, 0.3f);
    } else {
        SlideX(RatesUs_FeedBack_Panel, 0, 0.3f);
        ShowFeedbackResult("due_to_server_issue");
    }
    Show(referAndEarnLoadingPanel, false);
    Show(feedbackPopup_Text_GO, true);
    // Set after a failure too: it means the attempt is over, and makes OK clear the dimmers.
    feedBackSubmited = true;
    Show(feedbackFormPopupOkButton_GO, true);
}

void MainMenu::FeedbackFormErrorPopupOkButtonAction() {
    SlideX(feedbackFormPopUp_Recttransform, kPanelHiddenX, 0.3f);
    GameManager::instance->popUp = false;
    DimOff(feedbackFormPopUpBG_Image.get(), 0.3f);
    // True after a finished send, false after an input error. Only the first clears the screen and
    // header dimmers and stops the copying of the fields.
    if (feedBackSubmited) {
        feedBackSubmited = false;
        DimOff(BgFade.get(), 0.3f);
        DimOff(dailyRewardsBGheader_Image.get(), 0.3f);
        FadeHeader(headerPanelUI, 0, 0.3f);
        feedBackFormClicked = false;
    }
    if (feedBack_Blocker_Image) {
        // Touches pass at once, without waiting for the short fade or the slide that follows.
        feedBack_Blocker_Image->raycastTarget = false;
        engine::Tweens::Fade(*feedBack_Blocker_Image, 0, 0.1f);
    }
    SlideX(feedBack_Blocker_Transform, kBlockerHiddenX, 0.4f);
    SlideX(dailyRewardsGiftIcon_Transform, 0, 0.3f);
    if (settings_Canvas && settings_Canvas->activeSelf()) settings_Canvas->SetActive(false);
}

// No rewarded video is ever available: the message pop-up says so.
void MainMenu::FreeCash() {
    DimOn(BgFade.get(), 0.7f, 0.8f);
    DimOn(dailyRewardsBGheader_Image.get(), 0.7f, 0.8f);
    SlideX(internetPopUp, 0, 0.2f);
    // Recorded before the probe starts, so Got it pressed while the probe is still running already
    // fades the right dimmers. The text itself is set when the probe ends.
    typeOfWebRequest = int(WebRequestType::FreeCash);
    StartWebRequest(WebRequestType::FreeCash);
}

engine::Routine MainMenu::DebugURLRequest() {
    // Runs outside the gate, with no probe, no shared request and no server time-out; the transfer
    // limit alone ends it. A failed or unreadable answer leaves debugUrl unchanged.
    auto post = engine::Http::Get().PostForm(url, {{"request", "IP"}}, kTransferLimit);
    co_await post;
    const engine::HttpResult& result = post->result();
    if (result.kind != engine::HttpResult::Kind::Success) co_return;
    ServerResponse answer;
    if (ServerResponse::Read(result.body, answer)) debugUrl = answer.url;
}

}  // namespace game
