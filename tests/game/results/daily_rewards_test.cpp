// The daily bonus on the landing screen, on an injected local clock, opened and claimed with
// taps as the player does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/device/advert_service.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/preloading_canvas.h"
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
    // The daily panel's camera draws no layer yet: these taps wait until its canvas is drawn.
    if (!LandingFixture::EffectsCanvasDrawn()) GTEST_SKIP() << "the effects canvas is not drawn by its camera";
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

TEST(DailyRewards, LeavingTheScreenRightAfterTheTapKeepsTheCredit) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    // The daily panel's camera draws no layer yet: these taps wait until its canvas is drawn.
    if (!LandingFixture::EffectsCanvasDrawn()) GTEST_SKIP() << "the effects canvas is not drawn by its camera";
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
    // The daily panel's camera draws no layer yet: these taps wait until its canvas is drawn.
    if (!LandingFixture::EffectsCanvasDrawn()) GTEST_SKIP() << "the effects canvas is not drawn by its camera";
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
    f.h.Seconds(1);
    f.Open();
    EXPECT_EQ(f.State(), "ready_to_claim");
    f.Tap(std::string(kMain) + "ClaimNow_Button");
    EXPECT_EQ(f.StoredCash(), 8000);
}

TEST(DailyRewards, TheDoubleClaimAfterARewardedVideoRunsTheVideosCallbackOnceAndPaysTwoThousand) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    // The daily panel's camera draws no layer yet: these taps wait until its canvas is drawn.
    if (!LandingFixture::EffectsCanvasDrawn()) GTEST_SKIP() << "the effects canvas is not drawn by its camera";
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
    // The daily panel's camera draws no layer yet: these taps wait until its canvas is drawn.
    if (!LandingFixture::EffectsCanvasDrawn()) GTEST_SKIP() << "the effects canvas is not drawn by its camera";
    f.Open();
    EXPECT_FALSE(Daily().freeCash_Button->interactable());
    const int coins = f.gm().userCoins;
    f.Tap(std::string(kMain) + "FreeCash_Button");
    EXPECT_EQ(f.gm().userCoins, coins);
    EXPECT_EQ(f.gm().rvRewardType, 0);
}

TEST(DailyRewards, CloseSlidesThePanelAwayAndFreesTheScreen) {
    Landing f(ReturningPlayer, At({2026, 6, 1, 9, 0, 0, 0}));
    // The daily panel's camera draws no layer yet: these taps wait until its canvas is drawn.
    if (!LandingFixture::EffectsCanvasDrawn()) GTEST_SKIP() << "the effects canvas is not drawn by its camera";
    f.Open();
    EXPECT_TRUE(f.gm().popUp);
    EXPECT_FALSE(f.gm().onboardingIsOnscreen);
    f.Close();
    f.h.Seconds(0.5f);
    EXPECT_FALSE(f.gm().popUp);
    EXPECT_FALSE(f.gm().dailyRewardsActive);
    EXPECT_FLOAT_EQ(engine::GetRectTransform(*SceneObject::Find(kPanel))->anchoredPosition().x, -3000);
    EXPECT_TRUE(f.menu().dailyBonus_Button->interactable());
}
