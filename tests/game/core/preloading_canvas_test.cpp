/*
 * Plays the reward pop-ups of PreloadingCanvas with injected taps and stepped time, and checks the
 * coins paid, the flags raised and where the panels stand. A test sets gm->rvRewardType, calls
 * RewardsPopupAnimation, steps until the panel has slid in and then taps its button. Types 1 to 4
 * pay cash, type 5 resumes a paused game, and the other types tried show nothing. GameManager
 * carries the request in and the result out, so tests that show several rewards set its fields
 * again between them.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/host/script_runner.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/preloading_canvas.h"
#include "game/core/ui_build.h"

using namespace engine;
using namespace game;

namespace {

class RewardPopups : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        SceneObject::Create("PlayerPrefsHandler").AddComponent<PlayerPrefsHandler>();
        BuildRewardPopups(ui_build::MakeCanvas("Preloading Canvas", 100));
        rt.Step(0.02f);
        popups = PreloadingCanvas::instance.get();
        // Set after the first frame, because the handler's start-up load in that frame fills this
        // field from the store.
        gm->userCoins = 1000;
    }
    // Steps of 0.02 s, so 0.4 s is 20 frames, enough for a slide of 0.3 s to finish.
    void Seconds(float s) { rt.StepSeconds(s, 0.02f); }
    float CashPopupX() const { return popups->rewardsPopup_Transform->anchoredPosition().x; }
    float ContinuePopupX() const { return popups->continueGamePopup_Transform->anchoredPosition().x; }
    // A finger press and release where the shown button is drawn; a hidden or covered one fails.
    void Tap(const Ref<Button>& button) {
        Vector2 at;
        std::string why;
        // A failed ASSERT leaves Tap but not the test that called it, so later checks still run
        // and may fail as well.
        ASSERT_TRUE(TapPoint(PathOf(button->gameObject()), at, why)) << why;
        // Press and release go into separate frames, so the button sees the pointer down before it
        // sees it up.
        Input::Get().InjectPointer(0, PointerAction::Down, at);
        rt.Step(0.02f);
        Input::Get().InjectPointer(0, PointerAction::Up, at);
        rt.Step(0.02f);
    }
    // Claims the shown cash reward, as the player taps it.
    void Claim() { Tap(popups->rewardClaim_Button); }

    // Declared first, so the runtime exists before the store reference is taken.
    EngineRuntime rt;
    PrefsStore& store = Prefs::Get().Store();
    GameManager* gm = nullptr;
    PreloadingCanvas* popups = nullptr;
};

}  // namespace

TEST_F(RewardPopups, EachCashRewardPaysItsAmountAndRefreshesItsScreen) {
    struct Case {
        int type, mode, raceCash, paid;
        bool header, particles, resultScreen, careerResult;
        const char* key;
    };
    // Types 1 to 3 pay fixed amounts. Type 4 pays the cash of the race just run, so 730 in gives
    // 730 out, and the game mode decides which result screen is told to refresh.
    const Case cases[] = {
        {1, Endless, 0, 5000, true, true, false, false, "u_got_cash_cc"},
        {2, Endless, 0, 500, true, false, false, false, "u_got_cash_cc"},
        {3, Endless, 0, 1000, false, false, true, false, "u_got_cash_cc"},
        {4, Endless, 730, 730, false, false, true, false, "u_got_addcash_cc"},
        {4, CareerRace, 2400, 2400, false, false, false, true, "u_got_addcash_cc"},
    };
    for (const Case& c : cases) {
        // The rows share one GameManager, so coins and flags are put back first; otherwise a flag
        // raised by one row would pass for the next.
        gm->userCoins = 1000;
        gm->canUpdateUserCoins = gm->cashParticlesCanPlay = false;
        gm->updateCashInGameOverAfterAdWatched = gm->updateCashinCareerRaceGameOverAfterAdWatched = false;
        gm->rvRewardType = c.type;
        gm->userLastSelectedGameMode = c.mode;
        gm->totalCashEarnedInThisRace = c.raceCash;
        popups->RewardsPopupAnimation();
        EXPECT_EQ(popups->reward_TextKey->stringRef.key(), c.key) << c.type;
        EXPECT_EQ(popups->reward_TextKey->intValues, c.paid) << c.type;
        Seconds(0.4f);
        Claim();
        EXPECT_EQ(gm->userCoins, 1000 + c.paid) << c.type;
        EXPECT_EQ(Prefs::Get().GetInt("userCoins"), 1000 + c.paid) << c.type;
        EXPECT_EQ(gm->canUpdateUserCoins, c.header) << c.type;
        EXPECT_EQ(gm->cashParticlesCanPlay, c.particles) << c.type;
        EXPECT_EQ(gm->updateCashInGameOverAfterAdWatched, c.resultScreen) << c.type;
        EXPECT_EQ(gm->updateCashinCareerRaceGameOverAfterAdWatched, c.careerResult) << c.type;
        EXPECT_TRUE(gm->playerHasUnSyncedGameProgress);
        // A claim also updates the progress snapshot, so after the 730 reward it holds 1730 as the
        // live and stored coins do.
        EXPECT_EQ(PlayerPrefsHandler::instance->constantJSONObject.userCash, 1000 + c.paid) << c.type;
    }
}

// The second tap lands while the panel has barely begun to slide out and its button can still be
// hit. It must add nothing to the 1500; showing the pop-up again arms the button for another 500.
TEST_F(RewardPopups, ARewardClaimedTwicePaysOnce) {
    gm->rvRewardType = 2;
    popups->RewardsPopupAnimation();
    Seconds(0.4f);
    Claim();
    Claim();
    EXPECT_EQ(gm->userCoins, 1500);
    popups->RewardsPopupAnimation();  // the next rewarded video pays again
    Seconds(0.4f);
    Claim();
    EXPECT_EQ(gm->userCoins, 2000);
}

TEST_F(RewardPopups, CashPopupSlidesInOnceTheGameRunsAgain) {
    rt.SetTimeScale(0);
    gm->rvRewardType = 1;
    popups->RewardsPopupAnimation();
    // A cash pop-up restarts game time by itself, at once and before any frame is stepped.
    EXPECT_FLOAT_EQ(rt.timeScale(), 1);
    EXPECT_FLOAT_EQ(popups->bg_Image->color.a, 0.5f);
    EXPECT_TRUE(popups->bg_Image->raycastTarget);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(CashPopupX(), PreloadingCanvas::kShownX);
    Claim();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(CashPopupX(), PreloadingCanvas::kHiddenX);
    EXPECT_FLOAT_EQ(popups->bg_Image->color.a, 0);
    EXPECT_FALSE(popups->bg_Image->raycastTarget);
}

// Unlike the cash pop-ups, this one leaves the time scale at 0 and slides in regardless. The tap
// on its button is what resumes time and clears the pause and ad flags, and no coins are paid.
TEST_F(RewardPopups, ContinuePopupWorksWhileThePauseHolds) {
    rt.SetTimeScale(0);
    gm->rvRewardType = 5;
    gm->isAdShown = gm->isGamePaused = gm->showingAdWhileinGamePlay = true;
    popups->RewardsPopupAnimation();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(rt.timeScale(), 0);
    EXPECT_FLOAT_EQ(ContinuePopupX(), PreloadingCanvas::kShownX);
    Tap(popups->continueGameButton);
    EXPECT_FLOAT_EQ(rt.timeScale(), 1);
    EXPECT_FALSE(gm->isAdShown);
    EXPECT_FALSE(gm->isGamePaused);
    EXPECT_FALSE(gm->showingAdWhileinGamePlay);
    EXPECT_TRUE(gm->receivedRewardFromRv);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(ContinuePopupX(), PreloadingCanvas::kHiddenX);
    EXPECT_EQ(gm->userCoins, 1000);
}

// A type the pop-ups do not know closes the blocker too, so the screen never stays covered.
TEST_F(RewardPopups, OtherTypesShowNoPopupAndPayNothing) {
    struct Case { int type; bool blockerStays; };
    for (Case c : {Case{7, false}, Case{12, false}, Case{0, false}, Case{20, false}, Case{-1, false}}) {
        gm->rvRewardType = c.type;
        popups->RewardsPopupAnimation();
        // Invoked directly because the button is off screen, where Tap would fail its own check.
        popups->rewardClaim_Button->onClick.Invoke();
        Seconds(0.4f);
        EXPECT_EQ(gm->userCoins, 1000) << c.type;
        EXPECT_FLOAT_EQ(CashPopupX(), PreloadingCanvas::kHiddenX) << c.type;
        // Shown again without a click, so the blocker has to be closed by the call itself and not
        // by the claim button.
        popups->RewardsPopupAnimation();
        Seconds(0.4f);
        EXPECT_EQ(popups->bg_Image->color.a > 0, c.blockerStays) << c.type;
    }
}

TEST_F(RewardPopups, PopupsRestOffScreenAtThreeThousandAndSlideToZero) {
    auto blockerX = [&] { return popups->bg_Tranform->anchoredPosition().x; };
    EXPECT_EQ(CashPopupX(), 3000);
    EXPECT_EQ(ContinuePopupX(), 3000);
    EXPECT_EQ(blockerX(), 3000);

    gm->rvRewardType = 1;
    popups->RewardsPopupAnimation();
    EXPECT_EQ(blockerX(), 0);  // the blocker jumps in
    // 0.26 s is just short of the 0.3 s slide; the next 0.06 s brings it to 0.32 s and past the
    // end.
    Seconds(0.26f);
    EXPECT_GT(CashPopupX(), 0);  // the pop-up slides for 0.3 s
    EXPECT_LT(CashPopupX(), 3000);
    Seconds(0.06f);
    EXPECT_EQ(CashPopupX(), 0);

    Claim();
    // Counted from the claim, the checks fall at about 0.16, 0.22 and 0.32 s: blocker still
    // moving, blocker out after its 0.2 s, pop-up out after its 0.3 s.
    Seconds(0.16f);
    EXPECT_GT(blockerX(), 0);  // the blocker slides out for 0.2 s
    Seconds(0.06f);
    EXPECT_EQ(blockerX(), 3000);
    Seconds(0.1f);
    EXPECT_EQ(CashPopupX(), 3000);

    rt.SetTimeScale(0);  // the continue pop-up runs on real time
    gm->rvRewardType = 5;
    popups->RewardsPopupAnimation();
    EXPECT_EQ(blockerX(), 0);
    // The same times as for the cash pop-up, now with the time scale at 0.
    Seconds(0.26f);
    EXPECT_GT(ContinuePopupX(), 0);
    Seconds(0.06f);
    EXPECT_EQ(ContinuePopupX(), 0);
    Tap(popups->continueGameButton);
    Seconds(0.32f);
    EXPECT_EQ(ContinuePopupX(), 3000);
    EXPECT_EQ(blockerX(), 3000);
}
