// The landing screen's free cash and rate-us prompts, the bar slides, the saved-game panel and
// the small scene operations: the typed name, the grand total of achievements, reload and reset.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/rating_service.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/stored_lists.h"
#include "game/core/text_writing_file.h"
#include "game/menus/main_menu.h"
#include "game/menus/popup_fx.h"

namespace game {

namespace {

using namespace popup_fx;

// The two outcomes kept in rateUsLevelComplete, beside 0. Both lie above 0, so either one makes
// the `rateUsLevelComplete <= 0` test false and the five-star button stops taking presses.
constexpr int kRated = 7, kNotRated = 1;
// Must stay equal to kHiddenX in the build file, which first places both rate-us panels there; a
// closed panel then rests where it started.
constexpr float kRateUsHiddenX = -1900;
// An index into achievementLockStatusArray, so that list must hold at least 33 entries before
// TotalAchivementCompleted runs.
constexpr int kLastAchievement = 32;

void SlideY(const engine::Ref<engine::RectTransform>& rect, float y, float seconds) {
    if (rect) engine::Tweens::MoveAnchoredY(*rect, y, seconds);
}

void SetCanvasEnabled(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (!object) return;
    // The canvas component is switched, not the object, and only when its state differs. An object
    // without a canvas is left as it is.
    if (auto* canvas = object->GetComponent<engine::Canvas>(); canvas && canvas->enabled() != on) canvas->SetEnabled(on);
}

void SortingOrder(const engine::Ref<engine::SceneObject>& object, int order) {
    if (!object) return;
    if (auto* canvas = object->GetComponent<engine::Canvas>()) canvas->sortingOrder = order;
}

}  // namespace

// Connects this screen's buttons and the rating service's two answers. The callbacks capture a Ref
// and test it first, because an answer can arrive after the menu has gone.
void MainMenu::PromptListeners() {
    WireButtons(*this, {{freeCash_Button, &MainMenu::FreeCash},
                        {freeCashHighLight_Button, &MainMenu::FreeCashHighlight},
                        {rateUs_Button, &MainMenu::RateUsButton},
                        {rateUsNo_Button, &MainMenu::RateUsNoButton},
                        {advertisement_Button, &MainMenu::AdvertismentButton},
                        {rateUsFiveStars, &MainMenu::RateUsFiveStarAction},
                        {later_Button, &MainMenu::RateUsLaterButtonAction},
                        {rateUsYes, &MainMenu::RateUsYesButtonAction},
                        {videoClaimButotn, &MainMenu::FreeCashClaimed},
                        {rateUsClose_Button, &MainMenu::RateUsCloseButton},
                        {saveLoad_Button, &MainMenu::SaveGameDataGoogleSyncButtonAction}});
    engine::Ref<MainMenu> self(this);
    engine::RatingService& rating = engine::RatingService::Get();
    rating.SetCallback("HasUserRated", *this, [self](const std::string& reason) {
        if (self) self->HasUserRated(reason);
    });
    rating.SetCallback("OnFeedbackReceived", *this, [self](const std::string& value) {
        if (self) self->OnFeedbackReceived(value);
    });
}

// --- Bar slides ---

void MainMenu::BottomPanelAnimOut() {
    // Each part drops by its own distance. BottomPanelAnimIn brings these four back to 0 and also
    // raises the next button and its background, which are not lowered here.
    SlideY(mainMenuPanel_Transform, -200, 0.5f);
    SlideY(dailyBonus_Transform, -112, 0.5f);
    SlideY(freeCoins_Transform, -224, 0.5f);
    SlideY(garage_Transform, -332, 0.5f);
}

void MainMenu::BottomPanelAnimIn() {
    for (auto* rect : {mainMenuPanel_Transform.get(), dailyBonus_Transform.get(), freeCoins_Transform.get(), garage_Transform.get(),
                       next_Transform.get(), nextButtonPannelBG_Transform.get()})
        if (rect) engine::Tweens::MoveAnchoredY(*rect, 0, 0.6f);
}

void MainMenu::HeaderPanelAnimIn() { SlideY(headerPanel_Transform, 0, 0.3f); }

// --- Small operations ---

void MainMenu::InputPlayerName() {
    // A missing or empty field leaves the earlier name in place, both in memory and in the store.
    if (!playerName_InputText || playerName_InputText->text().empty()) return;
    GameManager::instance->playerName = playerName_InputText->text();
    engine::Prefs::Get().SetString("playerName", GameManager::instance->playerName);
}

// The grand total pays at once and only while the last achievement is still locked.
void MainMenu::TotalAchivementCompleted() {
    GameManager& gm = *GameManager::instance;
    // Holds the count, the lock list and the coins together, so the store does not keep the
    // unlocked mark without its payment.
    engine::PrefsGroup group;
    // The new count is stored before the test below, so it is kept even when nothing is paid yet.
    gm.achievementsCompletedCount = SaturatingAdd(gm.achievementsCompletedCount, 1);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetAchievementCompletedCount(gm.achievementsCompletedCount);
    if (gm.achievementsCompletedCount < gm.totalAchievements || gm.achievementLockStatusArray[kLastAchievement] != 0) return;
    // Marked before the coins are added: a further call finds 1 here, returns at the test above
    // and pays nothing more.
    gm.achievementLockStatusArray[kLastAchievement] = 1;
    engine::Prefs::Get().SetString("ALS", JoinIntList(gm.achievementLockStatusArray));
    // Worked out in 64 bits and capped. With 2,147,480,000 coins, a price of 500 and 33
    // achievements, 16,500 is added; the sum 2,147,496,500 is past INT_MAX, so the player ends at
    // 2,147,483,647.
    const int64_t total = std::min<int64_t>(int64_t(gm.userCoins) + int64_t(gm.achievementsPriceAmount) * gm.totalAchievements, INT_MAX);
    gm.userCoins = int(total);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserCoins(gm.userCoins);
    gm.canUpdateUserCoins = true;
    gm.SetPlayerHasUnSyncedProgress(1);
}

void MainMenu::ReloadButton() {
    // Goes through the scene controller and does nothing without one, whereas Reload asks the
    // scene manager directly.
    if (loadSceneController) loadSceneController->LoadLevel("LandingScreen");
}

// The first scene of the build, which starts the game over.
void MainMenu::Reload() { engine::SceneManager::LoadSceneAsync("Preloader"); }

// Empties the store only. Values held by GameManager stay in memory, and a later setter writes
// them back.
void MainMenu::ClearData() { engine::Prefs::Get().DeleteAll(); }

// --- Saved-game panel: no saved-game service is attached ---

void MainMenu::SaveGameDataGoogleSyncButtonAction() {
    // Enables the canvas and marks a pop-up as open; SaveLoadDataPanelClose undoes both.
    SetCanvasEnabled(settings_Canvas, true);
    GameManager::instance->popUp = true;
}

void MainMenu::SaveDataFunction() {
    // Swaps the two buttons for the connecting text. Loading uses the same swap, as neither choice
    // has anything to transfer.
    Show(dataSyncButtonGroup_GO, false);
    Show(dataSyncText_GO, true);
}

void MainMenu::LoadDataFunction() { SaveDataFunction(); }

void MainMenu::SaveLoadDataPanelClose() {
    // The panel's own slide belongs to the close button's listener in BuildSaveLoadData; this part
    // clears the dimmer, the pop-up flag and the canvas, and brings the gift icon back.
    DimOff(saveLoadPanelBG_Image.get(), 0.3f);
    GameManager::instance->popUp = false;
    SlideX(dailyRewardsGiftIcon_Transform, 0, 0.3f);
    SetCanvasEnabled(settings_Canvas, false);
}

// --- Free cash: no rewarded video is ever available ---

void MainMenu::AdvertismentButton() {
    const engine::Color bright{1, 1, 1, 1}, dim{0.5f, 0.5f, 0.5f, 1};
    // TestCount works as a two-way switch: 0 brightens the picture and text and becomes 1, 1 dims
    // them and becomes 0. With another value a press does nothing. FreeCashClaimed sets it back to
    // 0, so the press after a claim brightens.
    if (TestCount != 0 && TestCount != 1) return;
    const engine::Color to = TestCount == 0 ? bright : dim;
    TestCount = TestCount == 0 ? 1 : 0;
    if (freecoins_Image) engine::Tweens::ColorTo(*freecoins_Image, to, 0.2f);
    if (freeCoins_Text) engine::Tweens::ColorTo(*freeCoins_Text, to, 0.2f);
}

void MainMenu::FreeCashClaimed() {
    GameManager& gm = *GameManager::instance;
    engine::PrefsGroup group;
    TestCount = 0;
    SlideX(watchVideo_Transform, -2000, 0.2f);
    DimOff(BgFade.get(), 0.8f);
    DimOff(dailyRewardsBGheader_Image.get(), 0.8f);
    // Added in 64 bits, since two large ints could overflow before the cap at INT_MAX is applied.
    gm.userCoins = int(std::min<int64_t>(int64_t(gm.userCoins) + gm.freeCashClaimed, INT_MAX));
    if (TextWritingFile::instance) TextWritingFile::instance->LogIntoTheExternalTextFile(gm.freeCashClaimed, "Free cash claimed");
    gm.canUpdateUserCoins = true;
    if (PlayerPrefsHandler::instance) {
        PlayerPrefsHandler::instance->SetUserCoins(gm.userCoins);
        // The unsynced mark and the new coins are set before SaveGameDataToConstants, so the save
        // comes after both changes.
        gm.SetPlayerHasUnSyncedProgress(1);
        PlayerPrefsHandler::instance->SaveGameDataToConstants();
    }
}

void MainMenu::FreeCashHighlightUpdate() {
    const bool available = GameManager::instance->isRewardedVideoAvailableToShow;
    // Acts on a change alone, so repeated calls with the same status do not restart the colour
    // tween.
    if (available == previousStatusForFreeCash) return;
    previousStatusForFreeCash = available;
    if (freecoins_Image) engine::Tweens::ColorTo(*freecoins_Image, available ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1}, 0.2f);
}

void MainMenu::DailyRewardsHighlight() { Play(buttonSelection); }
void MainMenu::FreeCashHighlight() { Play(buttonSelection); }
void MainMenu::InviteButtonHighLight() { Play(buttonSelection); }

// --- Rate us ---

const char* MainMenu::RateUsButtonKey() const {
    const GameManager& gm = *GameManager::instance;
    // A recorded rating wins over the login state: 7 gives "already_rated" even when signed out.
    // Otherwise a login state of 0 asks the player to sign in.
    if (gm.rateUsLevelComplete == kRated) return "already_rated";
    return gm.playerLoginState != 0 ? "rateus" : "rateus_signin";
}

void MainMenu::RateUsButton() {
    GameManager& gm = *GameManager::instance;
    if (rateUsFiveStars) rateUsFiveStars->SetInteractable(gm.rateUsLevelComplete <= 0);
    if (rateUsPopupButton_TextKey) rateUsPopupButton_TextKey->SetKeyForText(RateUsButtonKey());
    const int state = gm.rateUsLevelComplete;
    // For a state outside 0, 1 and 7 the button and its text are still refreshed, but no
    // interaction is recorded.
    if (state == 0 || state == kNotRated || state == kRated) {
        gm.rateUsFiveStarInteracted = 1;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetRateUsButtonInteracted(1);
    }
}

void MainMenu::RateUsYesButtonAction() {
    GameManager& gm = *GameManager::instance;
    DimOn(BgFade.get(), 0.7f, 0.8f);
    DimOn(dailyRewardsBGheader_Image.get(), 0.7f, 0.8f);
    // The question leaves as the five-star panel arrives in the same 0.2 seconds, so one replaces
    // the other in the middle.
    SlideX(rateUsPanel, kRateUsHiddenX, 0.2f);
    SlideX(RateUs_RateUsFiveStar_Panel, 0, 0.2f);
    Play(panelSlideIn_Sound);
    Play(buttonSelection);
    gm.popUp = true;
    const int state = gm.rateUsLevelComplete;
    if (state == 0 || state == kNotRated || state == kRated) {
        Show(fiveStarImageInPopup_GO, true);
        if (rateUsPopup_TextKey) rateUsPopup_TextKey->SetKeyForText("enjoing_tovanix");
    }
    // The same refresh as in RateUsButton, needed here because this path opens the panel without
    // passing through that method.
    if (rateUsFiveStars) rateUsFiveStars->SetInteractable(gm.rateUsLevelComplete <= 0);
    if (rateUsPopupButton_TextKey) rateUsPopupButton_TextKey->SetKeyForText(RateUsButtonKey());
}

void MainMenu::RateUsNoButton() {
    Play(panelSlideIn_Sound);
    Play(buttonSelection);
    Show(rateUs_GO, true);
    Show(rateUsHighlight_GO, false);
    SlideX(rateUsPanel, kRateUsHiddenX, 0.2f);
    SlideX(RatesUs_FeedBack_Panel, 0, 0.2f);
    // Lets UpdateFeedbackFormInputField start copying the two fields, which are emptied next so
    // that old text is not picked up.
    feedBackFormClicked = true;
    if (feedBack_MailId_InputField) feedBack_MailId_InputField->SetText("");
    if (feedBack_Description_InputField) feedBack_Description_InputField->SetText("");
    // Stays true because the feedback panel has taken the question's place;
    // RateUsLaterButtonAction clears it.
    GameManager::instance->popUp = true;
}

void MainMenu::RateUsLaterButtonAction() {
    SortingOrder(popup_Canvas, 0);
    Play(panelSlideIn_Sound);
    SlideX(RatesUs_FeedBack_Panel, kRateUsHiddenX, 0.2f);
    Show(rateUs_GO, true);
    Show(rateUsHighlight_GO, false);
    DimOff(BgFade.get(), 0.4f);
    DimOff(dailyRewardsBGheader_Image.get(), 0.8f);
    GameManager::instance->popUp = false;
    SlideX(rateUsPanel, kRateUsHiddenX, 0.2f);
    // Brings back the gift icon, which FeedBackPopUpAction moves out to 1000.
    SlideX(dailyRewardsGiftIcon_Transform, 0, 0.3f);
    SetCanvasEnabled(settings_Canvas, false);
    // Stops the copying of the form's fields that RateUsNoButton began.
    feedBackFormClicked = false;
}

// The closing steps shared by the five stars and the close button. Callers slide their own panels;
// headerSeconds sets just the header dimmer's fade, 0.2 or 0.8 seconds.
void MainMenu::CloseRateUs(float headerSeconds) {
    SortingOrder(popup_Canvas, 0);
    DimOff(BgFade.get(), 0.4f);
    DimOff(dailyRewardsBGheader_Image.get(), headerSeconds);
    Show(rateUs_GO, true);
    Show(rateUsHighlight_GO, false);
    GameManager& gm = *GameManager::instance;
    gm.popUp = false;
    // This 7 is a launch count and has nothing to do with kRated. On other launches the onboarding
    // flag is left alone.
    if (gm.numberOfGameLaunches == 7) gm.onboardingIsOnscreen = false;
}

// The five stars ask the platform for its rating dialog; it answers through the two callbacks.
void MainMenu::RateUsFiveStarAction() {
    Play(buttonSelection);
    // Zero seconds: the panel goes at once instead of sliding while the platform's dialog is being
    // requested.
    SlideX(RateUs_RateUsFiveStar_Panel, kRateUsHiddenX, 0);
    CloseRateUs(0.2f);
    engine::RatingService::Get().RequestReview();
}

void MainMenu::RateUsCloseButton() {
    SlideX(RateUs_RateUsFiveStar_Panel, kRateUsHiddenX, 0.2f);
    // The question is sent off as well, so closing works whichever of the two panels is in view.
    SlideX(rateUsPanel, kRateUsHiddenX, 0.2f);
    CloseRateUs(0.8f);
    Play(panelSlideIn_Sound);
}

void MainMenu::HasUserRated(const std::string& reason) {
    // Any reason but this one counts as not rated. That outcome stays in memory, while a rating is
    // also written to the store.
    if (reason == "GAME_RATED") {
        GameManager::instance->rateUsLevelComplete = kRated;
        SetRateUsLevel();
    } else {
        GameManager::instance->rateUsLevelComplete = kNotRated;
    }
}

void MainMenu::OnFeedbackReceived(const std::string& value) {
    // Stricter than HasUserRated: a value that is neither "true" nor "false" leaves the state as
    // it was.
    if (value == "true") {
        GameManager::instance->rateUsLevelComplete = kRated;
        SetRateUsLevel();
    } else if (value == "false") {
        GameManager::instance->rateUsLevelComplete = kNotRated;
    }
}

void MainMenu::SetRateUsLevel() {
    if (!PlayerPrefsHandler::instance) return;
    // Writes kRated whatever rateUsLevelComplete holds, so call this only once a rating has been
    // confirmed.
    PlayerPrefsHandler::instance->SetRateUsLevel(kRated);
    PlayerPrefsHandler::instance->SaveGameDataToConstants();
}

}  // namespace game
