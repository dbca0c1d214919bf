/*
 * Runs the daily reward panel: a countdown of at most a day, a cash claim with a doubled variant,
 * and a separate free cash offer tied to a rewarded video. Shortly after Start, routines read the
 * local clock, compare it with a stored base time of day and set up the panel; Update then counts
 * down and reopens the claim at zero. The claim state lives in GameManager, shared with other
 * screens, and changes to it are mirrored to the preferences. The current day must be known before
 * the free cash offer or the suggestion popup can be judged.
 */
#include "game/results/daily_rewards_twenty_four_hours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/clock_text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/preloading_canvas.h"
#include "game/core/saturating_sum.h"
#include "game/core/text_writing_file.h"
#include "game/menus/main_menu.h"

namespace game {

namespace {

constexpr engine::Color kClaimReady{0.9607f, 0.7254f, 0.2352f, 1};
constexpr engine::Color kDoubleReady{0.247f, 0.7333f, 0.2784f, 1};
constexpr engine::Color kButtonSpent{0.3773f, 0.3773f, 0.3773f, 1};
constexpr engine::Color kAmountSpent{0.4716f, 0.4716f, 0.4716f, 1};
constexpr engine::Color kFreeCashOn{0.96f, 0.72f, 0.23f, 1};
constexpr engine::Color kFreeCashOff{0.5f, 0.5f, 0.5f, 0.5f};
// Values written to rvRewardType to mark which reward the video is for; they are not amounts of
// cash.
constexpr int kDoubleClaimReward = 12;
constexpr int kDailyFreeCashReward = 1;

std::string ClockNow() { return engine::Runtime::Current().clock().LocalNow().Format(kClockTextPattern); }

// "yy:MM:dd" of a clock text.
std::string DateOf(const std::string& clock) { return clock.substr(0, 8); }

// Returns null when the path finds no object, so every field filled through this has to be checked
// before use.
template <class T>
engine::Ref<T> FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color;
    c.a = alpha;
    image->color = c;
}

void SetColour(engine::Image* image, engine::Color colour) {
    if (image) image->color = colour;
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}

// Key, SetAlpha, SetColour and SetInteractable all ignore null, which lets the methods below run
// on a panel with parts missing.
void Key(DynamicLocalizationKey* key, const char* name) {
    if (key) key->SetKeyForText(name);
}

}  // namespace

// Rounds every part down. 3725.9 seconds gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "01 :
// 02 : 05". Hours are not wrapped, so a full day of 86400 seconds reads "24 : 00 : 00".
std::string DailyRewardsTwentyFourHours::CountdownText(float seconds) {
    const int h = int(std::floor(seconds / 3600));
    const int m = int(std::floor(std::fmod(seconds / 60, 60.0f)));
    const int s = int(std::floor(std::fmod(seconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d : %02d", h, m, s);
    return text;
}

// The references are looked up before WireButtons, which needs the claim button of the reward
// popup. The two routines depend on their delays: the popup one wakes at 0.6 s and reads
// currentDay, which the other sets a frame after its 0.1 s wait.
void DailyRewardsTwentyFourHours::Start() {
    mainMenu = FindComponent<MainMenu>("MainMenuUI");
    rewardClaim_Button = FindComponent<engine::Button>("Preloading Canvas/Reward_Popup/Claim_Button");
    panelSlideIn_Sound = FindComponent<engine::AudioSource>("Audios/PanelSlideIn");
    WireButtons();
    WriteCountdown();
    StartRoutine(StartDelayToUpdateData());
    StartRoutine(DailyRewardsSuggestionPopup());
}

void DailyRewardsTwentyFourHours::WireButtons() {
    engine::Ref<DailyRewardsTwentyFourHours> self(this);
    // The qualified name is needed, since this method hides the free function of the same name.
    // The normal and the large claim button share one action.
    game::WireButtons(*this, {{claimNow_Button, &DailyRewardsTwentyFourHours::DailyRewardsClaimButtonAction},
                              {dailyRewardsClaimLarge_Button, &DailyRewardsTwentyFourHours::DailyRewardsClaimButtonAction},
                              {claim2X_Button, &DailyRewardsTwentyFourHours::DailyRewardsClaim2XButtonAction},
                              {close_Button, &DailyRewardsTwentyFourHours::CloseButtonAction},
                              {information_Button, &DailyRewardsTwentyFourHours::InformationButtonAction},
                              {freeCash_Button, &DailyRewardsTwentyFourHours::FreeCashFromDailyRewards}});
    // This button is found by path in the preloading canvas and is not part of this panel. The
    // token is kept so that OnDestroy can take the listener off again, and the callback checks
    // `self` before using it.
    if (rewardClaim_Button)
        rewardClaimToken_ = rewardClaim_Button->onClick.AddListener([self] {
            if (self) self->FreeCashFromDailyRewardsClaimButtonAction();
        });
}

void DailyRewardsTwentyFourHours::OnDestroy() {
    if (rewardClaim_Button && rewardClaimToken_) rewardClaim_Button->onClick.RemoveListener(rewardClaimToken_);
}

engine::Routine DailyRewardsTwentyFourHours::StartDelayToUpdateData() {
    co_await engine::WaitForSeconds{0.1f};
    // A base time is taken only once, when none is stored. It is started first because the visit
    // routine reads baseTimeinSeconds after a wait of one frame, the same wait the base routine
    // makes before writing it.
    if (GameManager::instance->baseTimeInString.empty()) StartRoutine(GetBaseTim());
    StartRoutine(GetCurrentVisitTim());
}

// Reduces the clock text to seconds since midnight; the date plays no part in the base seconds. It
// also clears the distance tracking flag.
engine::Routine DailyRewardsTwentyFourHours::GetBaseTim() {
    baseTimeInString = ClockNow();
    co_await engine::NextFrame{};
    GameManager& gm = *GameManager::instance;
    engine::DateTime t;
    engine::DateTime::Parse(baseTimeInString, kClockTextPattern, t);
    gm.baseTimeinSeconds = float(t.hour) * secsInAnHour + float(t.minute) * secsInaMin + float(t.second);
    gm.baseTimeInString = baseTimeInString;
    gm.canStartTrackDistance = 0;
    if (PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get()) {
        // Lives to the end of this block, so the base seconds, the base text and the flag are
        // stored as one group.
        engine::PrefsGroup group;
        prefs->SetBaseTimeForDailyRewards(gm.baseTimeinSeconds);
        prefs->SetBaseTimeInString(gm.baseTimeInString);
        prefs->SetDailyRewardsCanStartTrackDistance(0);
    }
}

// Decides whether an earlier claim has run out, then sets the countdown and the panel's look.
// currentDay is a day of the month, so it cannot tell one month from the next.
engine::Routine DailyRewardsTwentyFourHours::GetCurrentVisitTim() {
    currentVisitingtimeInString = ClockNow();
    co_await engine::NextFrame{};
    GameManager& gm = *GameManager::instance;
    engine::DateTime t;
    engine::DateTime::Parse(currentVisitingtimeInString, kClockTextPattern, t);
    currentDay = gm.currentDay = t.day;
    gm.currentTimeInSeconds = float(t.hour) * secsInAnHour + float(t.minute) * secsInaMin + float(t.second);
    // A new date, not only a new day of the month: the same day a month later is due too.
    const engine::Prefs& prefs = engine::Prefs::Get();
    // The stored date decides when there is one. Without it the day of the month is compared with
    // the day of the last claim.
    const bool newDay = prefs.HasKey(kLastClaimDateKey)
                            ? prefs.GetString(kLastClaimDateKey) != DateOf(currentVisitingtimeInString)
                            : currentDay != gm.dailyRewardsLastVisitedDay;
    // A new date alone is not enough: the time of day must also be past the base. With a base of
    // 10:00 and a claim yesterday, a visit at 11:00 reopens the claim at once, while a visit at
    // 09:00 leaves it closed with an hour on the countdown.
    if (newDay && gm.dailyRewardsClaimed == 1 && gm.currentTimeInSeconds > gm.baseTimeinSeconds) {
        gm.dailyRewardsClaimed = 0;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetDailyRewardsClaimed(0);
    }
    ComparingBaseTimeAndCurrentTime();
    Key(cash_TextKey.get(), "empty");
    // The buttons are opened and the cash text emptied first; the status check that follows closes
    // them and writes the amount if the reward is already claimed. Swapping the two would leave a
    // claimed reward open.
    SetClaimButtons(true);
    DailyRewardsClaimedCheckStatus();
}

void DailyRewardsTwentyFourHours::ComparingBaseTimeAndCurrentTime() {
    const GameManager& gm = *GameManager::instance;
    // A base time of day outside the day (an edited store) is held at its ends, so that the
    // countdown stays within a day and its text within an int.
    const float base = gm.baseTimeinSeconds >= 0 ? std::min(gm.baseTimeinSeconds, kDaySeconds) : 0.0f;
    // Negative when the visit is earlier in the day than the base time.
    timeDurationBetweenBaseTimeandCurrentTime = gm.currentTimeInSeconds - base;
    const float r = kDaySeconds - timeDurationBetweenBaseTimeandCurrentTime;
    // Brings the rest back within a day. With a base of 36000 and a current time of 32400 the
    // difference is -3600, the rest is 90000, and taking off 86400 leaves 3600. When both times
    // are equal the rest is exactly a day and is kept.
    twentyFourHoursinSeconds = r > kDaySeconds ? r - kDaySeconds : r;
    WriteCountdown();
}

// Switches three buttons but colours only two images; the large claim button has no image of its
// own here.
void DailyRewardsTwentyFourHours::SetClaimButtons(bool enabled) {
    SetInteractable(claimNow_Button.get(), enabled);
    SetInteractable(dailyRewardsClaimLarge_Button.get(), enabled);
    SetInteractable(claim2X_Button.get(), enabled);
    SetColour(claimNow_Image.get(), enabled ? kClaimReady : kButtonSpent);
    SetColour(claim2X_Image.get(), enabled ? kDoubleReady : kButtonSpent);
}

void DailyRewardsTwentyFourHours::DailyRewardsClaimedCheckStatus() {
    const GameManager& gm = *GameManager::instance;
    // Zero means open and leaves the cash text as the caller set it. Any other value is treated as
    // claimed and shows the amount of the last claim.
    if (gm.dailyRewardsClaimed == 0) {
        SetAlpha(briefCaseClosed_Image.get(), 1);
        SetAlpha(briefCaseOpened_Image.get(), 0);
        Key(claim_TextKey.get(), "ready_to_claim");
        DailyBonusReadyToClaimIdleAnimation();
        return;
    }
    SetClaimButtons(false);
    SetAlpha(briefCaseClosed_Image.get(), 0);
    SetAlpha(briefCaseOpened_Image.get(), 1);
    if (cash_TextKey) {
        // The number is set before the key, as in the opening animation, so it is already there
        // when the key is applied.
        cash_TextKey->SetIntValues(gm.previousClaimedAmount);
        cash_TextKey->SetKeyForText("cash_cc");
    }
    if (cash_Text) cash_Text->color = kAmountSpent;
    Key(claim_TextKey.get(), "claimed");
}

void DailyRewardsTwentyFourHours::WriteCountdown() {
    if (dailyRewardsTime_Text) dailyRewardsTime_Text->text = CountdownText(twentyFourHoursinSeconds);
}

void DailyRewardsTwentyFourHours::Update() {
    const float dt = engine::Time::deltaTime();
    twentyFourHoursinSeconds -= dt;
    intervalTimeToUpdateTime += dt;
    // The countdown runs every frame, but its text is rewritten only after a second or more has
    // built up.
    if (intervalTimeToUpdateTime >= 1) {
        WriteCountdown();
        intervalTimeToUpdateTime = 0;
    }
    // The order matters: the first call clears dailyRewardsClaimed, and the second does nothing
    // unless it is zero. The countdown then restarts from a full day, dropping any overshoot of
    // the last frame.
    if (twentyFourHoursinSeconds <= 0) {
        UpdateWhenTimeGoneBelowtwentyFourHours();
        UserNotClaimedMoreThanADay();
        AfterTimeCompleteCashShouldPrint();
        twentyFourHoursinSeconds = kDaySeconds;
    }
    KeepFreeCashButtonState();
    // The rays behind the briefcase turn while the panel is open.
    if (GameManager::instance->dailyRewardsActive) RaysRotate();
}

// Puts the panel back to its unclaimed look while it is running, including the cash colour that a
// claim turns grey, and stores the cleared state.
void DailyRewardsTwentyFourHours::UpdateWhenTimeGoneBelowtwentyFourHours() {
    GameManager& gm = *GameManager::instance;
    twentyFourHoursinSeconds = kDaySeconds;
    gm.dailyRewardsClaimed = 0;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetDailyRewardsClaimed(0);
    SetClaimButtons(true);
    SetAlpha(briefCaseClosed_Image.get(), 1);
    SetAlpha(briefCaseOpened_Image.get(), 0);
    DailyBonusReadyToClaimIdleAnimation();
    if (cash_Text) cash_Text->color = kClaimReady;
    Key(claim_TextKey.get(), "claim");
}

void DailyRewardsTwentyFourHours::UserNotClaimedMoreThanADay() {
    GameManager& gm = *GameManager::instance;
    if (gm.dailyRewardsClaimed != 0) return;
    Key(cash_TextKey.get(), "empty");
    gm.canStartTrackDistance = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetDailyRewardsCanStartTrackDistance(1);
}

void DailyRewardsTwentyFourHours::AfterTimeCompleteCashShouldPrint() { Key(cash_TextKey.get(), "empty"); }

// Runs every frame but acts only when the offer changes. Without the comparison with
// freeCashEnabled_, new colour tweens would start on each frame.
void DailyRewardsTwentyFourHours::KeepFreeCashButtonState() {
    const GameManager& gm = *GameManager::instance;
    const bool offer = gm.dailyRewardsClaimedDayFreeCashBonus != currentDay && gm.isRewardedVideoAvailableToShow;
    if (offer == freeCashEnabled_) return;
    freeCashEnabled_ = offer;
    SetInteractable(freeCash_Button.get(), offer);
    const engine::Color colour = offer ? kFreeCashOn : kFreeCashOff;
    if (watchAd_Image) engine::Tweens::ColorTo(*watchAd_Image, colour, 0.2f).SetLink(*this);
    if (watchAd_Text) engine::Tweens::ColorTo(*watchAd_Text, colour, 0.2f).SetLink(*this);
}

// Pays the reward and closes the claim until the next reset. The old last-visited day and the
// tracking flag are read near the top, before the later lines overwrite them.
void DailyRewardsTwentyFourHours::DailyRewardsClaimButtonAction() {
    GameManager& gm = *GameManager::instance;
    PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get();
    const int m = isClaimedbyAd ? 2 : 1;
    // The cash and the claimed state go to the store together: a kill can never pay twice.
    engine::PrefsGroup group;
    // The idle shake loops without end, so it has to be stopped before the claim shake starts on
    // the same transform.
    if (briefCaseClosed_Transform) engine::Tweens::Kill(briefCaseClosed_Transform.get());
    DailyRewardsKillTween();
    gm.canUpdateUserCoins = true;
    SetClaimButtons(false);
    gm.canStartTrackDistance = currentDay - gm.dailyRewardsLastVisitedDay >= 2 ? 1 : 0;
    if (prefs) prefs->SetDailyRewardsCanStartTrackDistance(gm.canStartTrackDistance);
    // True only if no claim day is recorded and today is at least the 2nd. With last day 0 and
    // today 15 the ridden distance is kept; with last day 12 the flag is also 1, but the distance
    // is cleared. With last day 30 and today 2 the difference is -28, so the flag is 0.
    const bool keepRide = gm.canStartTrackDistance == 1 && gm.dailyRewardsLastVisitedDay == 0;

    // Credited and stored at the tap: leaving the screen during the animation loses nothing.
    temporaryMoneyForDailyRewards = m * baseCash;
    if (TextWritingFile::instance)
        TextWritingFile::instance->LogIntoTheExternalTextFile(temporaryMoneyForDailyRewards, "Daily rewards claimed");
    // The sum is held at its limit instead of wrapping round when the balance is very large.
    gm.userCoins = SaturatingAdd(gm.userCoins, temporaryMoneyForDailyRewards);
    if (prefs) prefs->SetUserCoins(gm.userCoins);
    gm.SetPlayerHasUnSyncedProgress(true);
    DailyRewardsClaimBriefCaseAnimation();
    if (prefs) prefs->SaveGameDataToConstants();

    // Kept for later visits, where the status check shows it as the claimed amount.
    gm.previousClaimedAmount = m * baseCash;
    if (prefs) prefs->SetDailyRewardsPreviousCollectedCash(gm.previousClaimedAmount);
    if (cash_Text) cash_Text->color = kAmountSpent;
    if (!keepRide) {
        gm.totalDistanceRideForDailyRewardBonus = 0;
        if (prefs) prefs->SetUserTravelledDistanceForDailyRewardBonus(0);
    }
    Key(claim_TextKey.get(), "claimed");
    gm.canStartTrackDistance = 0;
    if (prefs) prefs->SetDailyRewardsCanStartTrackDistance(0);
    gm.dailyRewardsClaimed = 1;
    if (prefs) prefs->SetDailyRewardsClaimed(1);
    gm.dailyRewardsLastVisitedDay = currentDay;
    if (prefs) prefs->SetDailyRewardsLastVisitedDay(currentDay);
    // Read back by GetCurrentVisitTim to tell a new date. It comes from the clock at the tap, not
    // from the time read when the panel was set up.
    engine::Prefs::Get().SetString(kLastClaimDateKey, DateOf(ClockNow()));
    // The doubling lasts for one claim; the next one pays the base cash unless the flag is set
    // again.
    isClaimedbyAd = false;
}

// Pays nothing itself. It sets the reward type and a flag that the next run of
// DailyRewardsClaimButtonAction reads as a factor of 2.
void DailyRewardsTwentyFourHours::DailyRewardsClaim2XButtonAction() {
    GameManager::instance->rvRewardType = kDoubleClaimReward;
    isClaimedbyAd = true;
}

// Shakes the closed briefcase for 1.5 seconds and opens it when that ends. Without a transform to
// shake it opens at once, so the amount is still shown.
void DailyRewardsTwentyFourHours::DailyRewardsClaimBriefCaseAnimation() {
    if (!briefCaseClosed_Transform) {
        DailyRewardsOpenBriefCaseAnimation();
        return;
    }
    engine::Ref<DailyRewardsTwentyFourHours> self(this);
    engine::Tweens::ShakeAnchored(*briefCaseClosed_Transform, 1.5f, {6, 6}, 20, 8, true, false)
        .SetLink(*this)
        .OnComplete([self] {
            if (self) self->DailyRewardsOpenBriefCaseAnimation();
        });
}

void DailyRewardsTwentyFourHours::DailyRewardsOpenBriefCaseAnimation() {
    SetAlpha(briefCaseClosed_Image.get(), 0);
    if (briefCaseOpened_Image) {
        // The callback holds its own reference to the transform and checks it, since it runs after
        // the fade has finished.
        engine::Ref<engine::RectTransform> opened = briefCaseOpened_Transform;
        engine::Tweens::Fade(*briefCaseOpened_Image, 1, 0.2f).SetLink(*this).OnComplete([opened] {
            if (opened) engine::Tweens::PunchAnchored(*opened, {2, 2}, 1.3f, 10, 1);
        });
    }
    engine::Ref<DailyRewardsTwentyFourHours> self(this);
    auto showAmount = [self] {
        if (!self || !self->cash_TextKey) return;
        self->cash_TextKey->SetIntValues(self->temporaryMoneyForDailyRewards);
        self->cash_TextKey->SetKeyForText("cash_cc");
    };
    // The closed image already has zero alpha, so this fade changes nothing visible and works as a
    // wait of 0.2 seconds before the amount appears. With no image the amount is written at once.
    if (briefCaseClosed_Image) engine::Tweens::Fade(*briefCaseClosed_Image, 0, 0.2f).SetLink(*this).OnComplete(showAmount);
    else showAmount();
    if (mainMenu) mainMenu->CashAnimation();
}

// Starts endless loops that the claim action has to kill. If the closed briefcase has no
// transform, the gift icon is not animated either.
void DailyRewardsTwentyFourHours::DailyBonusReadyToClaimIdleAnimation() {
    if (!briefCaseClosed_Transform) return;
    engine::Tweens::ShakeAnchored(*briefCaseClosed_Transform, 5, {2, 2}, 5, 5, false, false)
        .SetLoops(-1)
        .SetLink(*this);
    DailyRewardsGiftPackAnim();
}

void DailyRewardsTwentyFourHours::DailyRewardsGiftPackAnim() {
    if (!dailyRewardsGiftIcon_Transform) return;
    engine::Tweens::MoveAnchoredY(*dailyRewardsGiftIcon_Transform, 7.5f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetLink(*this);
    engine::Tweens::Scale(*dailyRewardsGiftIcon_Transform, engine::Vector3{1.05f, 1, 1}, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(*this);
}

// Killing a tween leaves the icon wherever it was in its swing, so height and scale are put back
// to their resting values; x was never animated and is kept.
void DailyRewardsTwentyFourHours::DailyRewardsKillTween() {
    if (!dailyRewardsGiftIcon_Transform) return;
    engine::Tweens::Kill(dailyRewardsGiftIcon_Transform.get());
    dailyRewardsGiftIcon_Transform->SetAnchoredPosition({dailyRewardsGiftIcon_Transform->anchoredPosition().x, 0});
    dailyRewardsGiftIcon_Transform->SetLocalScale({1, 1, 1});
}

void DailyRewardsTwentyFourHours::ResetAnimation() {
    SetAlpha(briefCaseOpened_Image.get(), 0);
    SetAlpha(briefCaseClosed_Image.get(), 1);
}

void DailyRewardsTwentyFourHours::RaysRotate() {
    if (!raysRotate) return;
    rotateSpeed += engine::Time::deltaTime();
    const engine::Vector3 e = raysRotate->localEulerAngles();
    raysRotate->SetLocalEulerAngles({e.x, e.y, e.z + rotateSpeed});
}

// Turns the main group and the information text about y so that one faces the player while the
// other stands edge-on at 90 degrees. With the toggle false, the group goes to 90 and the text to
// 0, and the toggle becomes true. If either part is missing, nothing turns and the toggle keeps
// its value.
void DailyRewardsTwentyFourHours::InformationButtonAction() {
    if (!groupMainObject_Transform || !informationText_Transform) return;
    engine::Tweens::RotateLocal(*groupMainObject_Transform, {0, informationToggleButton ? 0.0f : 90.0f, 0}, 0.2f).SetLink(*this);
    engine::Tweens::RotateLocal(*informationText_Transform, {0, informationToggleButton ? 90.0f : 0.0f, 0}, 0.2f).SetLink(*this);
    informationToggleButton = !informationToggleButton;
}

// Slides the panel out to the left. The dimming images stop catching touches at once, before their
// fades end, so they do not block what lies beneath.
void DailyRewardsTwentyFourHours::CloseButtonAction() {
    if (dailyRewards_Transform) engine::Tweens::MoveAnchoredX(*dailyRewards_Transform, -3000, 0.3f).SetLink(*this);
    if (panelSlideIn_Sound) panelSlideIn_Sound->Play();
    if (mainMenu) {
        for (engine::Image* dim : {mainMenu->dailyRewardsBGBottom_Image.get(), mainMenu->dailyRewardsBGheader_Image.get()}) {
            if (!dim) continue;
            engine::Tweens::Fade(*dim, 0, 0.4f);
            dim->raycastTarget = false;
        }
    }
    if (bg_fx_Image) {
        engine::Tweens::Fade(*bg_fx_Image, 0, 0.3f).SetLink(*this);
        bg_fx_Image->raycastTarget = false;
    }
}

// Does nothing unless a video is available. The day is marked as used at the tap, which makes the
// per-frame offer check false for the rest of that day, and fromDailyRewards records that the
// panel should come back after the reward popup.
void DailyRewardsTwentyFourHours::FreeCashFromDailyRewards() {
    GameManager& gm = *GameManager::instance;
    if (!gm.isRewardedVideoAvailableToShow) return;
    gm.rvRewardType = kDailyFreeCashReward;
    if (mainMenu) {
        for (engine::Image* dim : {mainMenu->dailyRewardsBGBottom_Image.get(), mainMenu->dailyRewardsBGheader_Image.get()})
            if (dim) dim->raycastTarget = false, SetAlpha(dim, 0);
    }
    fromDailyRewards = true;
    gm.dailyRewardsClaimedDayFreeCashBonus = currentDay;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetDailyRewardsAdvertisementFreeCashClaimedDay(currentDay);
    freeCashEnabled_ = false;
    SetInteractable(freeCash_Button.get(), false);
}

void DailyRewardsTwentyFourHours::FreeCashFromDailyRewardsClaimButtonAction() {
    if (PreloadingCanvas::instance) PreloadingCanvas::instance->RewardsAdClosedByUser();
    // The popup's claim button also serves rewards started elsewhere. Those only need the close
    // call above; the panel and its dimming return only when the free cash began here.
    if (!fromDailyRewards) return;
    if (dailyRewards_Transform) engine::Tweens::MoveAnchoredX(*dailyRewards_Transform, 0, 0.3f).SetLink(*this);
    if (mainMenu) {
        for (engine::Image* dim : {mainMenu->dailyRewardsBGBottom_Image.get(), mainMenu->dailyRewardsBGheader_Image.get()}) {
            if (!dim) continue;
            engine::Tweens::Fade(*dim, 0.6f, 0.4f);
            dim->raycastTarget = true;
        }
    }
    fromDailyRewards = false;
}

// Opens the panel unasked, at most once while dailyRewardsToShowOneTime is set. All conditions
// must hold: a video is ready, today's free cash is unused, and neither onboarding nor another
// popup is in the way. Launch counts 0, 1, 5 and 7 are skipped, so a count of 2 can show it.
engine::Routine DailyRewardsTwentyFourHours::DailyRewardsSuggestionPopup() {
    co_await engine::WaitForSeconds{0.6f};
    GameManager& gm = *GameManager::instance;
    const int launches = gm.numberOfGameLaunches;
    if (!gm.isRewardedVideoAvailableToShow || gm.dailyRewardsClaimedDayFreeCashBonus == currentDay || launches == 0 ||
        launches == 1 || launches == 5 || launches == 7 || !gm.dailyRewardsToShowOneTime || gm.onboardingIsOnscreen ||
        gm.onboardingNewUpdateInformation != 1 || gm.popUp)
        co_return;
    if (mainMenu) mainMenu->DailyRewards();
    gm.dailyRewardsToShowOneTime = false;
}

}  // namespace game
