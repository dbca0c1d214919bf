// The landing screen's achievements: the waiting list made afresh from what is unlocked and
// claimed, and the claim that pays every waiting achievement at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/landing_fixture.h"

using namespace game;

namespace {

// 33 entries joined by "|", 1 at the given positions.
std::string List(std::initializer_list<int> ones) {
    // List({3}) begins "0|0|0|1|0", with no separator before the first entry, and an empty list
    // gives 33 zeros.
    std::string text;
    for (int i = 0; i < 33; ++i) {
        bool one = false;
        for (int o : ones) one = one || o == i;
        text += (i ? "|" : "") + std::string(one ? "1" : "0");
    }
    return text;
}

// Achievements 0, 3 and 24 unlocked; the cash of 3 already claimed.
void Seed(engine::PrefsStore& s) {
    // Unlocked and claimed are two lists of the same shape. What waits is unlocked but not
    // claimed: 0 and 24, since 3 stands in both.
    s.SetString("ALS", List({0, 3, 24}));
    s.SetString("UCCFA", List({3}));
    s.SetInt("userCoins", 500);
}

}  // namespace

TEST(Achievements, TheLandingScreenListsWhatIsUnlockedAndNotClaimed) {
    LandingFixture f(Seed);
    EXPECT_EQ(f.gm().achievementsForCashList, (std::vector<int>{0, 24}));
    // The waiting list is not seeded, so this value was worked out on entering and written back to
    // the store.
    EXPECT_EQ(f.h.store.GetString("ACFC"), "0|24");
    MainMenu& menu = f.menu();
    ASSERT_EQ(menu.yetToClaimAchievementSlot.size(), 2u);
    // Slots are named after the achievement and not after their place in the list: the second slot
    // belongs to 24.
    EXPECT_EQ(menu.yetToClaimAchievementSlot[1]->name(), "Waiting_24");
    EXPECT_TRUE(menu.esclamationMark->activeSelf());
    ASSERT_EQ(menu.achievementStatus_Texts.size(), 33u);
    EXPECT_EQ(menu.achievementStatus_Texts[0]->text, "CASH WAITING");
    EXPECT_EQ(menu.achievementStatus_Texts[3]->text, "DONE");
    EXPECT_EQ(menu.achievementStatus_Texts[1]->text, "LOCKED");
}

TEST(Achievements, ClaimingPaysEachWaitingAchievementAndEmptiesTheList) {
    LandingFixture f(Seed);
    MainMenu& menu = f.menu();
    menu.AchievementsMoneyClaimButtonAction();
    // Achievement 0 pays 1000 and achievement 24 pays 25000, on top of the seeded 500.
    EXPECT_EQ(f.gm().userCoins, 500 + 1000 + 25000);
    EXPECT_EQ(f.h.store.GetInt("userCoins"), 26500);
    EXPECT_FALSE(f.h.store.HasKey("ACFC"));
    // The claim adds to the earlier marks; losing the mark of 3 would let its cash be paid again.
    EXPECT_EQ(f.h.store.GetString("UCCFA"), List({0, 3, 24}));
    EXPECT_TRUE(f.gm().achievementsForCashList.empty());
    EXPECT_TRUE(f.gm().canUpdateUserCoins);
    EXPECT_FALSE(menu.esclamationMark->activeSelf());
    EXPECT_EQ(menu.achievementStatus_Texts[24]->text, "DONE");
    // The slots are looked up by name only after two frames, which gives their removal time to
    // take effect.
    f.h.Frames(2);
    EXPECT_EQ(engine::SceneObject::Find("Waiting_0"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("Waiting_24"), nullptr);
    EXPECT_EQ(menu.scrollGroup_Transform->sizeDelta(), menu.scrollGroup_Transform_ParentDefaultSize);

    menu.AchievementsMoneyClaimButtonAction();  // nothing waits any more
    EXPECT_EQ(f.gm().userCoins, 26500);
}

TEST(Achievements, AnIdOutsideTheAchievementsPaysNothing) {
    LandingFixture f(Seed);
    // Valid ids run from 0 to 32, so 40 and -1 lie beyond either end, while 0 still pays its 1000.
    f.gm().achievementsForCashList = {40, -1, 0};
    f.menu().AchievementsMoneyClaimButtonAction();
    EXPECT_EQ(f.gm().userCoins, 500 + 1000);
    // The bad ids leave the list as well and do not wait for ever.
    EXPECT_TRUE(f.gm().achievementsForCashList.empty());
}

TEST(Achievements, CashFromARewardPopupBurstsOnceOverTheCar) {
    LandingFixture f;
    engine::ParticleSystem& sparks = *f.menu().cash_Particles;
    EXPECT_FALSE(sparks.isPlaying());
    // The flag is a one-time request: the menu starts the burst in the next frame and clears the
    // flag, so that the burst does not start again.
    f.gm().cashParticlesCanPlay = true;
    f.h.Frames(1);
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_FALSE(f.gm().cashParticlesCanPlay);
}
