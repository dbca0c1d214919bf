// The landing screen's refer-and-earn panel, feedback form, their message pop-ups and the
// loading overlay, with the entries at the left middle. Panels are parked off at the left.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/ui_build.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_widgets.h"

namespace game {

namespace {

using namespace menu_widgets;

// Connects a button to a free-standing action that gets the menu as its argument. The listener
// captures a Ref by value and tests it on each click, so a click that comes when the Ref no longer
// tests true does nothing. Keep the actions free of captures of the raw menu reference, or they
// bypass that test.
template <class F>
void OnClick(engine::Button& button, MainMenu& menu, F action) {
    engine::Ref<MainMenu> target(&menu);
    button.onClick.AddListener([target, action] {
        if (target) action(*target);
    });
}

engine::RectTransform* Rect(engine::SceneObject& o) { return engine::GetRectTransform(o); }

// Builds the first tab's page and leaves it active, while BuildRedeemPage switches its own page
// off. Both pages use the same position and size on the panel, so only one of them should be
// active at a time.
void BuildReferPage(MainMenu& menu, engine::Transform* panel) {
    engine::SceneObject& page = ui_build::MakeBox("ReferEarnPanel", panel, {0, -60}, {1160, 600});
    menu.referEarnPanel_GO = &page;
    engine::Transform* t = &page.transform();
    KeyLabel("YourCode_Caption", t, {0, 240}, {600, 50}, "your_referral_code", 30, kSecondaryText);
    engine::SceneObject& codeCard = PanelBox("ReferandEarCode_Card", t, {0, 175}, {460, 90}, "Card");
    menu.referandEarCode = &Label("ReferandEarCode", &codeCard.transform(), {0, 0}, {440, 80}, "", 52, kAccent);
    menu.inviteYourFriendsReferer_Key = &KeyLabel("InviteYourFriendsReferer_Text", t, {0, 90}, {1100, 56}, "", 36);
    menu.inviteAndRedeemFriendsReferer_Key =
        &KeyLabel("InviteAndRedeemFriendsReferer_Text", t, {0, 0}, {1100, 110}, "", 28, kSecondaryText);
    engine::SceneObject& total = ui_build::MakeBox("TotalFriendsRedeemed", t, {0, -90}, {800, 56});
    menu.totalFriendsRedeemed_GO = &total;
    // Right alignment pushes the caption against its number. With centred boxes the caption ends
    // at -140 + 330 = 190, and the number's box starts at 260 - 70 = 190, so changing either width
    // or offset opens a gap or an overlap.
    KeyLabel("TotalFriendsRedeemed_Text", &total.transform(), {-140, 0}, {660, 56}, "friends_redeemed", 32, kSecondaryText)
        .CharacSelectionName->alignment = engine::TextAnchor::MiddleRight;
    menu.totalNumberOfFriendsRedeemed = &Label("TotalNumberOfFriendsRedeemed", &total.transform(), {260, 0}, {140, 56}, "0", 40, kAccent);
    menu.newlyRedeemedFriends_Key = &KeyLabel("NewlyRedeemedFriends_Text", t, {0, -150}, {1100, 50}, "", 30);
    // CharacSelectionName is the Text that belongs to the key component, so both menu fields reach
    // the same label: one for its key, the other for the text object itself, which starts hidden.
    menu.newlyRedeemedFriends_Text = menu.newlyRedeemedFriends_Key->CharacSelectionName;
    menu.newlyRedeemedFriends_Text->gameObject().SetActive(false);
    engine::Button& claim = KeyButton("ClaimNewlyRedeemedCash_Button", t, {0, -235}, {720, 96}, "");
    menu.claim_Button = &claim;
    menu.claimNewlyRedeemedCash_Go = &claim.gameObject();
    // Relies on KeyButton giving its button a direct child named "Label" that carries the
    // DynamicLocalizationKey. The tab and free cash lookups below depend on the same child name,
    // so renaming it in KeyButton means changing them all.
    menu.claimYourReferalBonus_Key = claim.gameObject().transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
    menu.claimYourReferalBonus = menu.claimYourReferalBonus_Key->CharacSelectionName;
    // The button is switched off only after its parts have been looked up and stored.
    // claimNewlyRedeemedCash_Go is the handle for switching the whole button back on.
    claim.gameObject().SetActive(false);
    // The reset comes first, so whatever it clears is gone before the ClaimBonus request starts.
    OnClick(claim, menu, [](MainMenu& m) {
        m.ResetRedeemCode();
        m.StartWebRequest(WebRequestType::ClaimBonus);
    });
}

// Builds the second tab's page. The menu keeps both the components and their scene objects for the
// input and the submit button, so each can be read, or shown and hidden, without another lookup.
void BuildRedeemPage(MainMenu& menu, engine::Transform* panel) {
    engine::SceneObject& page = ui_build::MakeBox("RedeemCodePanel", panel, {0, -60}, {1160, 600});
    menu.redeemCodePanel_GO = &page;
    engine::Transform* t = &page.transform();
    menu.enterFriendsCode_Key = &KeyLabel("EnterFriendsCode_Text", t, {0, 180}, {1100, 110}, "", 36);
    engine::InputField& input = KeyInput("RedeemCodeInputField", t, {0, 40}, {600, 100}, "friend_code_hint");
    menu.redeemCodeInputField_Text = &input;
    menu.enterRedeemCode_Go = &input.gameObject();
    engine::Button& submit = KeyButton("RedeemCodeSubmit_Button", t, {0, -100}, {420, 100}, "submit");
    menu.redeemCodeSubmit_Button = &submit;
    menu.submitRedeemCode_Go = &submit.gameObject();
    OnClick(submit, menu, [](MainMenu& m) {
        // A refused code keeps its notice; only a valid one is sent.
        if (!m.ValidateTheUserInputtedReferalCode()) return;
        // Runs between the check and the request, so it is reached only with a code that passed
        // validation.
        m.InitiateRedemptionOfCode();
        m.StartWebRequest(WebRequestType::RedeemCode);
    });
    menu.redeemCodeInformation_Key = &KeyLabel("RedeemCodeInformation_Text", t, {0, -210}, {1000, 60}, "", 32, {1, 0.45f, 0.4f, 1});
    menu.redeemCodeInformation_Text = menu.redeemCodeInformation_Key->CharacSelectionName;
    // The notice's own rect is kept apart from the page's, so the notice can be moved without
    // shifting the input or the button.
    menu.redeemCodeInformation_Transform = Rect(menu.redeemCodeInformation_Text->gameObject());
    // Hidden last, once its children are built and stored, so the panel starts out on the referral
    // page.
    page.SetActive(false);
}

// Builds the panel that holds both tabs and both pages. It stays active while parked at
// kPanelHiddenX, and its position decides whether it is seen. The pages are its children, so
// moving referandEarn_Panel carries everything along.
void BuildReferAndEarn(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& panel = PanelBox("ReferandEarn_Panel", &canvas.transform(), {MainMenu::kPanelHiddenX, -20}, {1240, 840}, "Card");
    menu.referandEarn_Panel = Rect(panel);
    engine::Transform* t = &panel.transform();
    engine::Button& referTab = KeyButton("ReferEarn_Tab", t, {-230, 340}, {420, 90}, "refer_earn");
    menu.referTab_Button = &referTab;
    // Each tab's image and label are stored beside its button so that code can recolour the pair
    // when the selected tab changes.
    menu.referEarn_Image = referTab.gameObject().GetComponent<engine::Image>();
    menu.referEarn_Text = referTab.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    engine::Button& redeemTab = KeyButton("RedeemCode_Tab", t, {230, 340}, {420, 90}, "redeem_code", false);
    menu.redeemTab_Button = &redeemTab;
    menu.redeemCode_Image = redeemTab.gameObject().GetComponent<engine::Image>();
    menu.redeemCode_Text = redeemTab.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    // The tabs take their colours from code; a white sprite keeps them exact.
    OnClick(referTab, menu, [](MainMenu& m) { m.ReferandEarnButtonActionWithSound(); });
    OnClick(redeemTab, menu, [](MainMenu& m) { m.RedeemCodeButtonAction(); });
    engine::Button& close = KeyButton("ReferAndEarnClose_Button", t, {530, 340}, {120, 90}, "close_x", false);
    menu.referAndEarnClose_Button = &close;
    OnClick(close, menu, [](MainMenu& m) { m.ReferandEarnCloseButton(); });
    BuildReferPage(menu, t);
    BuildRedeemPage(menu, t);
    // Parented to the panel instead of a page, so it shows under both tabs. With centred boxes the
    // pages end at -60 - 300 = -360, and this line covers -370 to -410, just inside the panel's
    // edge at -420.
    menu.androidTestingIDKey = &KeyLabel("AndroidTestingID", t, {0, -390}, {1100, 40}, "", 22, kSecondaryText);
    menu.androidTestingID = menu.androidTestingIDKey->CharacSelectionName;
}

// The notice after a friend's code paid out.
void BuildRedeemHighlight(MainMenu& menu, engine::SceneObject& canvas) {
    // Unlike the sliding panels, this notice is built in its final place at the centre and is
    // shown or hidden through its active flag alone.
    engine::SceneObject& notice = PanelBox("RedeemHighlight", &canvas.transform(), {0, 0}, {900, 420});
    menu.redeemHighlight_GO = &notice;
    menu.onBoardingRedeemCash_Key = &KeyLabel("OnBoardingRedeemCash_Text", &notice.transform(), {0, 60}, {820, 200}, "", 40);
    // Lets the message carry inline markup, which would otherwise appear as plain characters.
    menu.onBoardingRedeemCash_Key->CharacSelectionName->richText = true;
    engine::Button& gotIt = KeyButton("RedeemGotIt_Button", &notice.transform(), {0, -130}, {360, 100}, "got_it");
    menu.redeemGotIt_Button = &gotIt;
    OnClick(gotIt, menu, [](MainMenu& m) { m.RedeemCodeSubmitGotItButtonAction(); });
    notice.SetActive(false);
}

// Builds the form parked and active, like the refer panel. The entry button built in BuildEntries
// slides it in and empties both fields, so the fields need no starting text here.
void BuildFeedbackForm(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& form = PanelBox("RatesUs_FeedBack_Panel", &canvas.transform(), {MainMenu::kPanelHiddenX, -20}, {1100, 760}, "Card");
    menu.RatesUs_FeedBack_Panel = Rect(form);
    engine::Transform* t = &form.transform();
    KeyLabel("FeedBack_Title", t, {0, 300}, {1000, 80}, "feedback_title", 48);
    menu.feedBack_MailId_InputField = &KeyInput("FeedBack_MailId_InputField", t, {0, 180}, {900, 100}, "your_email_hint");
    menu.feedBack_Description_InputField =
        &KeyInput("FeedBack_Description_InputField", t, {0, -10}, {900, 220}, "your_feedback_hint");
    // Caps the description at 500 characters as it is typed. The mail field keeps whatever limit
    // KeyInput gives it.
    menu.feedBack_Description_InputField->characterLimit = 500;
    engine::Button& later = KeyButton("FeedBackLater_Button", t, {-220, -270}, {360, 100}, "later", false);
    menu.feedbackLater_Button = &later;
    engine::Button& submit = KeyButton("FeedBackSubmit_Button", t, {220, -270}, {360, 100}, "submit");
    menu.feedbackSubmit_Button = &submit;
    // SubmitFeedBackForm decides whether anything is sent: the Feedback request starts only when
    // it returns true.
    OnClick(submit, menu, [](MainMenu& m) {
        if (m.SubmitFeedBackForm()) m.StartWebRequest(WebRequestType::Feedback);
    });
}

void BuildFeedbackResult(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& popup = PanelBox("FeedbackFormPopUp", &canvas.transform(), {MainMenu::kPanelHiddenX, 0}, {900, 420}, "Card");
    menu.feedbackFormPopUp_Recttransform = Rect(popup);
    menu.feedbackFormPopUp_TextKey = &KeyLabel("FeedbackPopup_Text", &popup.transform(), {0, 60}, {820, 200}, "", 40);
    // The text's scene object is stored separately from the OK button's, so either can be switched
    // on or off while the pop-up itself stays in place.
    menu.feedbackPopup_Text_GO = &menu.feedbackFormPopUp_TextKey->gameObject();
    engine::Button& ok = KeyButton("FeedbackErrorPopup_Ok_Button", &popup.transform(), {0, -130}, {320, 100}, "ok");
    menu.feedbackErrorPopup_Ok_Button = &ok;
    menu.feedbackFormPopupOkButton_GO = &ok.gameObject();
}

// Builds a general message box. The menu keeps the key and its Text as well as the rect, so the
// wording can be changed before the box is slid into view.
void BuildMessagePopup(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& popup = PanelBox("InternetPopUp", &canvas.transform(), {MainMenu::kPanelHiddenX, 0}, {900, 420}, "Card");
    menu.internetPopUp = Rect(popup);
    menu.internetMessage_TextKey = &KeyLabel("InternetMessage_Text", &popup.transform(), {0, 60}, {820, 200}, "", 36);
    menu.internetMessage_Text = menu.internetMessage_TextKey->CharacSelectionName;
    menu.internetPopup_Gotit_Button = &KeyButton("InternetPopup_Gotit_Button", &popup.transform(), {0, -130}, {360, 100}, "got_it");
}

// A full-screen dimmer that takes every touch while a request runs.
void BuildLoadingOverlay(MainMenu& menu, engine::SceneObject& canvas) {
    // Centred and 4000 units a side, it reaches 2000 units each way, so it covers the canvas
    // without having to follow the screen size.
    engine::SceneObject& overlay = ui_build::MakeBox("ReferAndEarnLoadingPanel", &canvas.transform(), {0, 0}, {4000, 4000});
    ui_build::AddImage(overlay, {0, 0, 0, 0.6f});
    KeyLabel("Loading_Text", &overlay.transform(), {0, 0}, {900, 80}, "loading_plswait", 44);
    menu.referAndEarnLoadingPanel = &overlay;
    // Starts inactive, since an active overlay would block the landing screen from the start.
    // referAndEarnLoadingPanel is the handle for switching it.
    overlay.SetActive(false);
}

// The left-middle entries, under the dimmer that shuts them off while a pop-up is open.
void BuildEntries(MainMenu& menu, engine::SceneObject& canvas) {
    // The five entries sit 120 apart and are 96 high, leaving gaps of 24. The outer ones reach 240
    // + 48 = 288 either way, just inside the column's half height of 290, so a sixth entry needs a
    // taller column or a smaller step.
    engine::SceneObject& column = ui_build::MakeBox("LeftMiddleUI", &canvas.transform(), {-780, 70}, {330, 580});
    // Taking the dimmer's own index pushes the dimmer up by one: if BgFade is at 5, the column
    // lands at 5 and BgFade moves to 6, directly above it. Without BgFade the column stays where
    // it was added.
    if (menu.BgFade) column.transform().SetSiblingIndex(menu.BgFade->gameObject().transform().GetSiblingIndex());
    engine::Transform* t = &column.transform();
    engine::Button& refer = KeyButton("ReferAndEarn_Button", t, {0, 240}, {320, 96}, "refer_earn", false);
    menu.referAndEarn_Button = &refer;
    // The three panel calls run before the ReferralCode request starts, so the page is set up and
    // on its way in by then.
    OnClick(refer, menu, [](MainMenu& m) {
        m.ReferEarnButtonActionForPanelTransform();
        m.ReferandEarnButtonAction();
        m.ReferandEarnPanelAnimationIn();
        m.StartWebRequest(WebRequestType::ReferralCode);
    });
    engine::Button& feedback = KeyButton("FeedBack_Button", t, {0, 120}, {320, 96}, "feedback", false);
    menu.feedBack_Button = &feedback;
    // Both fields are emptied on each opening, so text left from an earlier visit does not come
    // back. The click also raises popUp, and nothing in this handler lowers it again.
    OnClick(feedback, menu, [](MainMenu& m) {
        if (m.RatesUs_FeedBack_Panel) engine::Tweens::MoveAnchoredX(*m.RatesUs_FeedBack_Panel, 0, 0.3f);
        m.feedBackFormClicked = true;
        if (m.feedBack_MailId_InputField) m.feedBack_MailId_InputField->SetText("");
        if (m.feedBack_Description_InputField) m.feedBack_Description_InputField->SetText("");
        GameManager::instance->popUp = true;
    });
    engine::Button& rateUs = KeyButton("RateUs_Button", t, {0, 0}, {320, 96}, "rateus", false);
    menu.rateUs_Button = &rateUs;
    menu.rateUs_GO = &rateUs.gameObject();
    // The question slides in; the button's own work sets the five stars' state.
    OnClick(rateUs, menu, [](MainMenu& m) {
        // Either dimmer may be absent and is then skipped. raycastTarget is set at once instead of
        // after the fade, so the entries underneath stop taking touches while the dimmer is still
        // nearly clear.
        for (engine::Image* dimmer : {m.BgFade.get(), m.dailyRewardsBGheader_Image.get()}) {
            if (!dimmer) continue;
            dimmer->raycastTarget = true;
            engine::Tweens::Fade(*dimmer, 0.7f, 0.3f);
        }
        if (m.rateUsPanel) engine::Tweens::MoveAnchoredX(*m.rateUsPanel, 0, 0.2f);
        GameManager::instance->popUp = true;
    });
    engine::Button& freeCash = KeyButton("FreeCash_Button", t, {0, -120}, {320, 96}, "free_cash", false);
    menu.freeCash_Button = &freeCash;
    menu.freecoins_Image = freeCash.gameObject().GetComponent<engine::Image>();
    menu.freeCoins_Text = freeCash.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    engine::Button& saved = KeyButton("SaveLoad_Button", t, {0, -240}, {320, 96}, "saved_game", false);
    menu.saveLoad_Button = &saved;
    // The panel lives under another canvas, so it is looked up by path on each click instead of
    // being held by the menu. Slide and dimmer are independent: if the path finds nothing, the
    // background still fades in and takes touches.
    OnClick(saved, menu, [](MainMenu& m) {
        if (engine::SceneObject* panel = engine::SceneObject::Find("Settings_Canvas/SaveLoadData"))
            engine::Tweens::MoveAnchoredX(*engine::GetRectTransform(*panel), 0, 0.3f);
        if (m.saveLoadPanelBG_Image) {
            m.saveLoadPanelBG_Image->raycastTarget = true;
            engine::Tweens::Fade(*m.saveLoadPanelBG_Image, 0.6f, 0.3f);
        }
    });
}

}  // namespace

// Call order matters here because later siblings are drawn above earlier ones. BgFade must already
// be set for BuildEntries to place its column, and the blocker and quit pop-up must exist by the
// time they are raised, or those steps are skipped.
void BuildLandingRequests(MainMenu& menu, engine::SceneObject& canvas) {
    BuildEntries(menu, canvas);
    BuildReferAndEarn(menu, canvas);
    BuildFeedbackForm(menu, canvas);
    BuildLandingPrompts(menu, canvas);
    // The touch blocker and the quit pop-up stay above the panels it shuts off.
    if (menu.feedBack_Blocker_Transform) menu.feedBack_Blocker_Transform->SetAsLastSibling();
    // Raised after the blocker, so the quit pop-up ends up above it and can still be touched.
    if (menu.exitPopUp_Transform) menu.exitPopUp_Transform->SetAsLastSibling();
    // These four are added after the raise so that they land above the blocker as well. The
    // loading overlay goes last to cover the other pop-ups too; a new panel added after it would
    // stay touchable during a request.
    BuildRedeemHighlight(menu, canvas);
    BuildFeedbackResult(menu, canvas);
    BuildMessagePopup(menu, canvas);
    BuildLoadingOverlay(menu, canvas);
}

}  // namespace game
