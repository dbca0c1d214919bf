// The daily bonus on the landing screen, on an injected local clock, opened and claimed with
// taps as the player does.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/device/advert_service.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/preloading_canvas.h"
#include "game/menus/main_menu.h"
#include "game/menus/landing_fixture.h"
#include "game/results/ads_manager.h"
#include "game/results/daily_rewards_twenty_four_hours.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

constexpr const char* kPanel = "FX_Canvas/DailyRewards_Canvas/DailyRewards_Panel";
constexpr const char* kMain = "FX_Canvas/DailyRewards_Canvas/DailyRewards_Panel/GroupMainObject/";

DailyRewardsTwentyFourHours& Daily() {
    return *SceneObject::Find("FX_Canvas/DailyRewardsTwentyFourHours_Script")->GetComponent<DailyRewardsTwentyFourHours>();
}

// A returning player (the first-run guide is behind them) with `cash`, seen on `now` (local).
GameHarness::Options At(engine::DateTime now) {
    GameHarness::Options o;
    o.utcNow = now;
    return o;
}

void ReturningPlayer(engine::PrefsStore& s) {
    s.SetInt("OBIMC", 1);
    s.SetInt("NOGL", 3);
    s.SetInt("OnboardingNewUpdateInformation", 1);
    s.SetInt("OnboardingForDailyRewards", 1);
    s.SetInt("userCoins", 5000);
}

// Claimed on 2026-06-01 with the base time at 09:00:00.
void ClaimedOnTheFirstOfJune(engine::PrefsStore& s) {
    ReturningPlayer(s);
    s.SetString("BTIS", "26:06:01:09:00:00");
    s.SetFloat("BTFDR", 9 * 3600);
    s.SetInt("DRC", 1);
    s.SetInt("DRLVD", 1);
    s.SetInt("DRPCC", 1000);
    s.SetString(DailyRewardsTwentyFourHours::kLastClaimDateKey, "26:06:01");
}

struct Landing : LandingFixture {
    using LandingFixture::LandingFixture;
    void Tap(const std::string& path) { TapPath(h, path); }
    void Open() {
        Tap("Canvas/DailyBonus_Button");
        h.Seconds(0.5f);
    }
    std::string Countdown() { return Daily().dailyRewardsTime_Text->text; }
    // The countdown shown, in seconds; it has run since the clock check.
    int CountdownSeconds() {
        int hh = -1, mm = -1, ss = -1;
        std::sscanf(Countdown().c_str(), "%d : %d : %d", &hh, &mm, &ss);
        return hh * 3600 + mm * 60 + ss;
    }
    void Close() {
        Tap(std::string(kPanel) + "/Close_Button");
    }
    std::string State() { return Daily().claim_TextKey->stringRef.key(); }
    bool ClaimEnabled() { return Daily().claimNow_Button->interactable(); }
    int StoredCash() { return engine::Prefs::Get().GetInt("userCoins"); }
};

}  // namespace

TEST(DailyRewards, AFirstVisitFixesTheBaseTimeAndCanClaimAtOnceWithAFullDayOnTheCountdown) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    f.Open();
    EXPECT_EQ(engine::Prefs::Get().GetString("BTIS"), "26:06:01:09:00:00");
    EXPECT_FLOAT_EQ(engine::Prefs::Get().GetFloat("BTFDR"), 32400);
    EXPECT_EQ(f.State(), "ready_to_claim");
    EXPECT_TRUE(f.ClaimEnabled());
    // The landing screen again at the same second: the check shows a whole day and runs down.
    f.h.runtime->LoadSceneImmediate(kLandingScene);
    f.h.Seconds(0.15f);
    EXPECT_EQ(f.Countdown(), "24 : 00 : 00");
    EXPECT_EQ(f.State(), "ready_to_claim");
    f.h.Seconds(2.05f);
    EXPECT_EQ(f.Countdown(), "23 : 59 : 58");
}

TEST(DailyRewards, AVisitOnALaterDateAfterTheBaseTimeOfDayIsReady) {
    struct Case {
        const char* name;
        engine::DateTime visit;
        bool storesTheDate;
        const char* state;
        int countdown;
    };
    const Case cases[] = {
        {"the next day, an hour after the base time", {2026, 6, 2, 10, 0, 0, 0}, true, "ready_to_claim", 23 * 3600},
        {"the same day of the month a month later", {2026, 7, 1, 10, 0, 0, 0}, true, "ready_to_claim", 23 * 3600},
        {"the next day, an hour before the base time", {2026, 6, 2, 8, 0, 0, 0}, true, "claimed", 3600},
        {"the same day later on", {2026, 6, 1, 15, 0, 0, 0}, true, "claimed", 18 * 3600},
        {"an older store without the claim's date, the next day", {2026, 6, 2, 10, 0, 0, 0}, false, "ready_to_claim",
         23 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Landing f(
            [&c](engine::PrefsStore& s) {
                ClaimedOnTheFirstOfJune(s);
                if (!c.storesTheDate) s.DeleteKey(DailyRewardsTwentyFourHours::kLastClaimDateKey);
            },
            At(c.visit));
        f.Open();
        EXPECT_EQ(f.State(), c.state);
        EXPECT_EQ(f.ClaimEnabled(), std::string(c.state) == "ready_to_claim");
        EXPECT_LE(f.CountdownSeconds(), c.countdown);
        EXPECT_GE(f.CountdownSeconds(), c.countdown - 5);
        EXPECT_EQ(engine::Prefs::Get().GetString("BTIS"), "26:06:01:09:00:00");  // the base time stays fixed
    }
}

TEST(DailyRewards, AClaimIsCreditedAndStoredAtTheTapAndTheAnimationOnlyShowsIt) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    ASSERT_TRUE(LandingFixture::EffectsCanvasDrawn()) << "the daily panel must be drawn to be tapped";
    f.Open();
    f.Tap(std::string(kMain) + "ClaimNow_Button");
    EXPECT_EQ(f.gm().userCoins, 6000);
    EXPECT_EQ(f.StoredCash(), 6000);
    EXPECT_EQ(engine::Prefs::Get().GetInt("DRC"), 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("DRLVD"), 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("DRPCC"), 1000);
    EXPECT_EQ(f.State(), "claimed");
    EXPECT_FALSE(f.ClaimEnabled());
    EXPECT_FALSE(Daily().claim2X_Button->interactable());
    f.h.Seconds(2);
    EXPECT_EQ(Daily().cash_TextKey->stringRef.key(), "cash_cc");
    EXPECT_EQ(Daily().cash_TextKey->intValues, 1000);
    EXPECT_EQ(f.gm().userCoins, 6000);  // the animation pays nothing more
    f.Tap(std::string(kMain) + "ClaimNow_Button");  // spent: the tap does nothing
    EXPECT_EQ(f.gm().userCoins, 6000);
}

TEST(DailyRewards, AClaimOnTheMostCashHoldsThere) {
    Landing f(
        [](engine::PrefsStore& s) {
            ReturningPlayer(s);
            s.SetInt("userCoins", INT_MAX);
        },
        At({2026, 6, 1, 9, 0, 0, 0}));
    f.Open();
    f.Tap(std::string(kMain) + "ClaimNow_Button");
    EXPECT_EQ(f.gm().userCoins, INT_MAX);
    EXPECT_EQ(f.StoredCash(), INT_MAX);
    EXPECT_EQ(engine::Prefs::Get().GetInt("DRC"), 1);
}

// An edited store's base time of day far outside the day: the countdown still shows at most a
// whole day, and its text is made without a float beyond an int.
TEST(DailyRewards, ABaseTimeOutsideTheDayKeepsTheCountdownWithinADay) {
    for (float base : {1e30f, -1e30f, 86401.0f}) {
        SCOPED_TRACE(base);
        Landing f(
            [base](engine::PrefsStore& s) {
                ReturningPlayer(s);
                s.SetString("BTIS", "26:06:01:09:00:00");
                s.SetFloat("BTFDR", base);
            },
            At({2026, 6, 2, 10, 0, 0, 0}));
        f.h.Seconds(1.5f);
        const int shown = f.CountdownSeconds();
        EXPECT_GT(shown, 0) << f.Countdown();
        EXPECT_LE(shown, 24 * 3600) << f.Countdown();
        f.Open();
        EXPECT_TRUE(f.ClaimEnabled());
    }
}

namespace {

// Where a UI object's centre is drawn on the screen.
engine::Vector2 OnScreen(const engine::Transform& t) {
    engine::Vector3 corners[4];
    engine::GetRectTransform(t.gameObject())->GetWorldCorners(corners);
    return engine::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
}

float Apart(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// When the briefcase opens, six coins fly from the daily-bonus slot to where the header shows the
// cash, coin k in 0.6 + 0.2 k seconds, drawn over the header; each fades on arrival and pulses the
// header's cash icon; 2 s after the start they wait on the slot again, transparent.
TEST(DailyRewards, TheClaimsCashFliesToTheHeadersCashCoinByCoin) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    f.Open();
    MainMenu& menu = f.menu();
    ASSERT_EQ(menu.cashIconShouldAnimate_Image.size(), 6u);
    const engine::Transform& cash = SceneObject::Find("HeaderpanelCanvas/Header_Panel/HeaderBGButton/Cash_Icon")->transform();
    const engine::Canvas& landing = *SceneObject::Find("Canvas")->GetComponent<engine::Canvas>();
    const engine::Canvas& header = *SceneObject::Find("HeaderpanelCanvas")->GetComponent<engine::Canvas>();
    const auto coin = [&menu](int k) -> engine::Image& { return *menu.cashIconShouldAnimate_Image[size_t(k)]; };
    const engine::Vector2 slot = OnScreen(coin(0).gameObject().transform());
    EXPECT_GT(header.sortingOrder, landing.sortingOrder);
    f.Tap(std::string(kMain) + "ClaimNow_Button");
    f.h.Seconds(1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(coin(k).color.a, 0) << "waiting for the briefcase, coin " << k;
    ASSERT_TRUE(f.h.RunUntil([&] { return coin(0).color.a == 1; }, 1));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(coin(k).color.a, 1) << k;
    EXPECT_GT(landing.sortingOrder, header.sortingOrder) << "the coins pass over the header";
    const float dt = f.h.dt;
    float elapsed = 0;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const float arrival = 0.6f + 0.2f * float(k);
        f.h.Seconds(arrival - 0.15f - elapsed);
        EXPECT_GT(Apart(OnScreen(coin(k).gameObject().transform()), OnScreen(cash)), 2) << "not there yet";
        f.h.Seconds(0.15f + 2 * dt);
        elapsed = arrival + 2 * dt;
        EXPECT_LT(Apart(OnScreen(coin(k).gameObject().transform()), OnScreen(cash)), 2) << "on the header's cash";
        EXPECT_GT(cash.localScale().x, 1.01f) << "the cash icon pulses";
        EXPECT_LE(cash.localScale().x, 1.3f + 1e-4f);
    }
    // Coin 5 fades out 0.3 s after its arrival, at 1.9 s.
    f.h.Seconds(1.9f + 2 * dt - elapsed);
    EXPECT_NEAR(coin(5).color.a, 0, 1e-4f);
    f.h.Seconds(0.1f + 2 * dt);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(coin(k).color.a, 0) << k;
        EXPECT_LT(Apart(OnScreen(coin(k).gameObject().transform()), slot), 1) << "back on the slot, coin " << k;
    }
    // The last pulse: seven halves of 0.1 s from 1.6 s, then back to size in 0.1 s.
    f.h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(cash.localScale().x, 1);
    EXPECT_GT(header.sortingOrder, landing.sortingOrder) << "the header on top again";
}

TEST(DailyRewards, LeavingTheScreenRightAfterTheTapKeepsTheCredit) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    ASSERT_TRUE(LandingFixture::EffectsCanvasDrawn()) << "the daily panel must be drawn to be tapped";
    f.Open();
    f.Tap(std::string(kMain) + "ClaimNow_Button");
    f.Close();
    f.Tap("Canvas/NextButtonPannelBG/Next_Button");
    ASSERT_TRUE(f.InScene(kGarageScene));
    EXPECT_EQ(f.gm().userCoins, 6000);
    EXPECT_EQ(f.StoredCash(), 6000);
}

TEST(DailyRewards, DoubleThenClaimPaysTwoThousandOnceAndTheNextClaimPaysOneThousand) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    ASSERT_TRUE(LandingFixture::EffectsCanvasDrawn()) << "the daily panel must be drawn to be tapped";
    f.Open();
    f.Tap(std::string(kMain) + "Claim2X_Button");
    EXPECT_EQ(f.gm().userCoins, 5000);  // the mark alone pays nothing
    EXPECT_EQ(f.gm().rvRewardType, 12);
    f.Tap(std::string(kMain) + "ClaimNow_Button");
    EXPECT_EQ(f.StoredCash(), 7000);
    EXPECT_EQ(engine::Prefs::Get().GetInt("DRPCC"), 2000);
    f.h.Seconds(2);
    EXPECT_EQ(Daily().cash_TextKey->intValues, 2000);

    f.h.clock.Advance(24 * 3600.0 + 60);  // the next day, after the base time: a new visit
    f.Close();
    f.h.Seconds(0.5f);
    f.Tap("Canvas/NextButtonPannelBG/Next_Button");
    ASSERT_TRUE(f.InScene(kGarageScene));
    f.gm().currentScene = SceneName::LandingScreen;
    f.h.runtime->LoadSceneImmediate(kLandingScene);
    // The garage's loading screen may still be up over the landing screen: wait until it has gone.
    ASSERT_TRUE(f.h.RunUntil([] { return !GameHarness::Shown("Preloading Canvas/LoadScene/loadingScreen"); }, 5));
    f.Open();
    EXPECT_EQ(f.State(), "ready_to_claim");
    f.Tap(std::string(kMain) + "ClaimNow_Button");
    EXPECT_EQ(f.StoredCash(), 8000);
}

TEST(DailyRewards, TheDoubleClaimAfterARewardedVideoRunsTheVideosCallbackOnceAndPaysTwoThousand) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    ASSERT_TRUE(LandingFixture::EffectsCanvasDrawn()) << "the daily panel must be drawn to be tapped";
    f.Open();
    f.Tap(std::string(kMain) + "Claim2X_Button");
    engine::AdvertService::Get().SetRewardedReady(true);
    int calls = 0;
    AdsManager::instance->ShowRewardedAd([&calls] { ++calls; });
    engine::AdvertService::Get().EndShownVideo(true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(AdsManager::instance->onCompletedRewardedAd);
    EXPECT_EQ(f.gm().userCoins, 5000);
    f.h.Seconds(0.5f);
    f.Tap(std::string(kMain) + "ClaimNow_Button");
    EXPECT_EQ(f.StoredCash(), 7000);
    EXPECT_EQ(calls, 1);
}

TEST(DailyRewards, TheCountdownReachingZeroWithThePanelOpenStartsANewCycle) {
    // Claimed, visited the next day ten seconds before the base time.
    Landing f(ClaimedOnTheFirstOfJune, At({2026, 6, 2, 8, 59, 50, 0}));
    f.Open();
    EXPECT_EQ(f.State(), "claimed");
    f.h.Seconds(11);
    EXPECT_EQ(f.State(), "claim");
    EXPECT_TRUE(f.ClaimEnabled());
    EXPECT_EQ(Daily().cash_TextKey->stringRef.key(), "empty");
    EXPECT_EQ(engine::Prefs::Get().GetInt("CSTD"), 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("DRC"), 0);
}

TEST(DailyRewards, TheFreeCashButtonStaysDimmedWithoutAVideo) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    ASSERT_TRUE(LandingFixture::EffectsCanvasDrawn()) << "the daily panel must be drawn to be tapped";
    f.Open();
    EXPECT_FALSE(Daily().freeCash_Button->interactable());
    const int coins = f.gm().userCoins;
    f.Tap(std::string(kMain) + "FreeCash_Button");
    EXPECT_EQ(f.gm().userCoins, coins);
    EXPECT_EQ(f.gm().rvRewardType, 0);
}

TEST(DailyRewards, CloseSlidesThePanelAwayAndFreesTheScreen) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    ASSERT_TRUE(LandingFixture::EffectsCanvasDrawn()) << "the daily panel must be drawn to be tapped";
    f.Open();
    EXPECT_TRUE(f.gm().popUp);
    EXPECT_FALSE(f.gm().onboardingIsOnscreen);
    f.Close();
    f.h.Seconds(0.5f);
    EXPECT_FALSE(f.gm().popUp);
    EXPECT_FALSE(f.gm().dailyRewardsActive);
    EXPECT_FLOAT_EQ(Daily().dailyRewards_Transform->anchoredPosition().x, -3000);
    EXPECT_TRUE(f.menu().dailyBonus_Button->interactable());
    EXPECT_FALSE(f.h.Shown(kPanel)) << "the panel's canvas is off";
    EXPECT_FALSE(f.menu().dailyRewards_Canvas->activeSelf());
    // Opened again, it slides in from the left once more.
    f.Open();
    EXPECT_TRUE(f.h.Shown(kPanel));
    EXPECT_FLOAT_EQ(Daily().dailyRewards_Transform->anchoredPosition().x, 0);
}

// Each frame the open panel turns its rays by a step that starts at 5 degrees and grows by the
// frame time at every turn; the closed panel's rays stand still.
TEST(DailyRewards, TheRaysTurnFasterEveryFrameWhileThePanelIsOpen) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    engine::Transform& rays = *Daily().raysRotate;
    const auto angle = [&rays] { return rays.localEulerAngles().z; };
    // The turn of one frame, in degrees from 0 to 360.
    const auto turn = [&](float before) {
        f.h.Frames(1);
        return std::fmod(angle() - before + 720.0f, 360.0f);
    };
    const float still = angle();
    f.h.Seconds(1);
    EXPECT_FLOAT_EQ(angle(), still) << "closed";
    // The tap's release opens the panel, and the rays turn in that frame.
    const float before = angle();
    TapAt(f.h, *SceneObject::Find("Canvas/DailyBonus_Button"));
    const float dt = f.h.dt;
    ASSERT_NEAR(std::fmod(angle() - before + 720.0f, 360.0f), 5 + dt, 1e-2f);
    EXPECT_NEAR(turn(angle()), 5 + 2 * dt, 1e-2f);
    EXPECT_NEAR(turn(angle()), 5 + 3 * dt, 1e-2f);
    f.h.Seconds(0.5f);  // the panel has slid in, so its close button is on screen
    f.Close();
    const float closed = angle();
    f.h.Seconds(1);
    EXPECT_FLOAT_EQ(angle(), closed);
}
