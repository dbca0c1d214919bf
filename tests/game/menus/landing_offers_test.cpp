// The landing screen's offers and prompts as the player meets them: the rate-us question with
// its two branches and the platform's answers, free cash, the saved-game panel, a resume record
// of no known location, the achievements' claim list and grand total.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/device/rating_service.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/menus/landing_fixture.h"
#include "game/support/ui_tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// Plays the landing screen's offers by tapping real controls, then checks panels, game manager
// flags and stored values. A panel's x tells its state: 0 is on screen, below -1000 is away. Tests
// on the shared fixture start as a returning player, while the resume and achievement tests seed a
// store of their own before the game boots. The manager's popUp flag must be down again once a
// prompt has closed.
struct LandingOffers : ::testing::Test {
    // A returning player: the first-run guide's welcome would cover the screen.
    LandingFixture f{[](engine::PrefsStore& s) { s.SetInt("OBIMC", 1); }};
    void Tap(SceneObject& o) {
        // Lets the slide started by the previous step finish, so that the press meets the control
        // at rest.
        f.h.Seconds(1);
        TapOn(f.h, o);
    }
    void Tap(const engine::Ref<engine::Button>& b) { Tap(b->gameObject()); }
    static float X(const engine::Ref<engine::RectTransform>& r) { return r->anchoredPosition().x; }
};

}  // namespace

TEST_F(LandingOffers, EnjoyingTheGameLeadsToTheFiveStarsAndTheRatingIsKept) {
    MainMenu& m = f.menu();
    engine::RatingService::Get().SetAvailable(true);
    // The count is taken before the tap and compared as a difference, since the service may
    // already have counted earlier requests.
    const int asked = engine::RatingService::Get().requestCount();
    Tap(m.rateUs_Button);
    f.h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(m.rateUsPanel), 0);
    // Opening the question is enough to set and store this flag; no answer has been given yet.
    EXPECT_EQ(f.gm().rateUsFiveStarInteracted, 1);
    EXPECT_EQ(f.h.store.GetInt("RateUsFiveStarInteracted"), 1);
    Tap(m.rateUsYes);
    f.h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(m.RateUs_RateUsFiveStar_Panel), 0);
    EXPECT_LT(X(m.rateUsPanel), -1000);
    EXPECT_EQ(m.rateUsPopup_TextKey->CharacSelectionName->text, "Glad you enjoy TOVA NIX! Would you rate us five stars?");
    EXPECT_EQ(m.rateUsPopupButton_TextKey->CharacSelectionName->text, "SIGN IN TO RATE");
    Tap(m.rateUsFiveStars);
    EXPECT_EQ(engine::RatingService::Get().requestCount(), asked + 1);
    EXPECT_LT(X(m.RateUs_RateUsFiveStar_Panel), -1000);
    EXPECT_FALSE(f.gm().popUp);

    ASSERT_TRUE(engine::RatingService::Get().Deliver("HasUserRated", "GAME_RATED"));
    EXPECT_EQ(f.gm().rateUsLevelComplete, 7);
    EXPECT_EQ(f.h.store.GetInt("RUL"), 7);
    // A "false" puts the value back to 1 in memory but leaves the stored 7. The "maybe" that
    // follows is neither answer and changes nothing.
    ASSERT_TRUE(engine::RatingService::Get().Deliver("OnFeedbackReceived", "false"));
    EXPECT_EQ(f.gm().rateUsLevelComplete, 1);  // in memory only
    EXPECT_EQ(f.h.store.GetInt("RUL"), 7);
    ASSERT_TRUE(engine::RatingService::Get().Deliver("OnFeedbackReceived", "maybe"));
    EXPECT_EQ(f.gm().rateUsLevelComplete, 1);

    // The "false" above left 1 in memory, so the rated value is restored before the prompt is
    // opened again.
    f.gm().rateUsLevelComplete = 7;
    Tap(m.rateUs_Button);
    Tap(m.rateUsYes);
    EXPECT_EQ(m.rateUsPopupButton_TextKey->CharacSelectionName->text, "ALREADY RATED");
    EXPECT_FALSE(m.rateUsFiveStars->interactable());
}

TEST_F(LandingOffers, NotEnjoyingTheGameOpensTheFeedbackFormAndLaterClosesIt) {
    MainMenu& m = f.menu();
    Tap(m.rateUs_Button);
    Tap(m.rateUsNo_Button);
    f.h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(m.RatesUs_FeedBack_Panel), 0);
    // Opening the form raises both this flag and popUp, and the Later button has to lower both.
    EXPECT_TRUE(m.feedBackFormClicked);
    EXPECT_TRUE(f.gm().popUp);
    Tap(m.feedbackLater_Button);
    f.h.Seconds(0.5f);
    EXPECT_LT(X(m.RatesUs_FeedBack_Panel), -1000);
    EXPECT_FALSE(f.gm().popUp);
    EXPECT_FALSE(m.feedBackFormClicked);
}

TEST_F(LandingOffers, FreeCashSaysNoVideoIsAvailable) {
    MainMenu& m = f.menu();
    const int cash = f.gm().userCoins;
    Tap(m.freeCash_Button);
    // The notice does not come with the tap itself, so the test waits for its text before it looks
    // at the panel's place.
    ASSERT_TRUE(f.h.RunUntilReal([&] { return m.internetMessage_Text->text == "No video is available right now. Please come back later."; }));
    f.h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(m.internetPopUp), 0);
    Tap(m.internetPopup_Gotit_Button);
    f.h.Seconds(0.5f);
    EXPECT_LT(X(m.internetPopUp), -1000);
    // The offer paid nothing, as no video was shown.
    EXPECT_EQ(f.gm().userCoins, cash);
}

TEST_F(LandingOffers, TheSavedGamePanelOnlySaysItIsConnecting) {
    MainMenu& m = f.menu();
    Tap(m.saveLoad_Button);
    SceneObject* panel = SceneObject::Find("Settings_Canvas/SaveLoadData");
    ASSERT_TRUE(panel);
    f.h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(engine::GetRectTransform(*panel)->anchoredPosition().x, 0);
    Tap(*SceneObject::Find("Settings_Canvas/SaveLoadData/SaveLoad/Save_Button"));
    // Both objects are asserted before they are dereferenced, so a missing one ends the test with
    // a failure instead of a crash.
    ASSERT_TRUE(m.dataSyncButtonGroup_GO && m.dataSyncText_GO);
    EXPECT_FALSE(m.dataSyncButtonGroup_GO->activeSelf());
    EXPECT_TRUE(m.dataSyncText_GO->activeSelf());
    Tap(*SceneObject::Find("Settings_Canvas/SaveLoadData/SaveLoadClose_Button"));
    EXPECT_FALSE(f.gm().popUp);
}

TEST(LandingOffersResume, ARecordOfNoKnownLocationIsDiscardedAndNothingLoads) {
    LandingFixture f([](engine::PrefsStore& s) {
        s.SetString("PUFP", R"({"userTravelledDistance":1.5,"totalOvertakes":9,"oneWay":0,"location":1,"gameMode":1})");
        s.SetInt("UHPDG", 1);
    });
    ASSERT_TRUE(f.h.RunUntil([&] { return f.menu().previousProgressPanel->activeSelf(); }, 3));
    // The loader refuses such a record; the offer must not trust that it never gets one.
    f.menu().playerUnFinishedData.location = 7;
    // A marker value: it would change if the record's location were taken over before being
    // refused.
    f.gm().userLastSelectedLocation = 2;
    f.h.Seconds(0.5f);
    TapOn(f.h, *SceneObject::Find("Canvas/PreviousProgressPanel/PreviousProgressYes_Button"));
    f.h.Seconds(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kLandingScene);
    EXPECT_EQ(f.gm().currentScene, SceneName::LandingScreen);
    EXPECT_EQ(f.gm().userLastSelectedLocation, 2);
    EXPECT_FALSE(f.menu().previousProgressPanel->activeSelf());
    // Refusing the record also clears it and its flag in the store, so the next start has nothing
    // to offer.
    EXPECT_EQ(f.h.store.GetString("PUFP"), "");
    EXPECT_EQ(f.h.store.GetInt("UHPDG"), 0);
}

TEST(LandingOffersAchievements, TheClaimPaysEachWaitingAchievementOnceAndTheGrandTotalOnce) {
    LandingFixture f([](engine::PrefsStore& s) { s.SetInt("userCoins", 0); });
    MainMenu& m = f.menu();
    // A stale list: 5 twice, 3 already paid, and ids outside the achievements.
    f.gm().achievementsForCashList = {5, 5, 3, -1, 99};
    // Marks 3 as already paid, so of the list {5, 5, 3, -1, 99} only the first 5 can earn
    // anything.
    f.gm().userClaimedCashForAchievements[3] = 1;
    m.AchievementsMoneyClaimButtonAction();
    // One payment of 6,000 on top of the seeded 0. The second 5 finds its achievement paid, and -1
    // and 99 are skipped.
    EXPECT_EQ(f.gm().userCoins, 6000);

    // One short of the full count: the call below pays 32,000, unlocks entry 32 and raises the
    // stored count from 31 to 32. The total is then 6,000 + 32,000 = 38,000, and calling it again
    // leaves it there.
    f.gm().achievementsCompletedCount = 31;
    m.TotalAchivementCompleted();
    EXPECT_EQ(f.gm().userCoins, 6000 + 32000);
    EXPECT_EQ(f.gm().achievementLockStatusArray[32], 1);
    EXPECT_EQ(f.h.store.GetInt("ACC"), 32);
    m.TotalAchivementCompleted();
    EXPECT_EQ(f.gm().userCoins, 6000 + 32000);
}
