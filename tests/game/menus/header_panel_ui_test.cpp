// The header bar: its number texts, the profile's best car, the entrance, the avatar and the
// promotion link.
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/landing_fixture.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

HeaderPanelUI& Header() { return *SceneObject::Find("HeaderpanelCanvas/Header_Panel")->GetComponent<HeaderPanelUI>(); }
// The reference points into the text component, so it is good only while that object lives; each
// check fetches it anew.
const std::string& TextAt(const char* path) { return SceneObject::Find(path)->GetComponent<engine::Text>()->text; }

}  // namespace

TEST(HeaderFormats, CashIsAWholeNumberWithGroupSeparators) {
    EXPECT_EQ(HeaderPanelUI::CashText(0), "0");
    EXPECT_EQ(HeaderPanelUI::CashText(999), "999");
    EXPECT_EQ(HeaderPanelUI::CashText(1000), "1,000");
    EXPECT_EQ(HeaderPanelUI::CashText(1234567), "1,234,567");
}

TEST(HeaderFormats, SurvivalTimeIsMinutesAndSecondsOfTheRoundedTotal) {
    // Halves go to the even number: 125.5 becomes 126, shown as 02 : 06, but 124.5 becomes 124,
    // shown as 02 : 04. Minutes are not split into hours, so 3725 = 62 * 60 + 5 reads 62 : 05.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {125.5f, "02 : 06"}, {124.5f, "02 : 04"}, {3725, "62 : 05"}, {0, "00 : 00"},
        {119.5f, "02 : 00"},  // rounded before the split: never "01 : 60"
        {59.4f, "00 : 59"},
    };
    for (const auto& c : cases) EXPECT_EQ(HeaderPanelUI::SurvivalTimeText(c.seconds), c.text) << c.seconds;
}

TEST(HeaderFormats, DistancesInKilometresCarryTheUnitAndInMilesTwoDecimals) {
    // In kilometres the total drops needless decimals (12.5, 7) and is cut to two at most, while
    // the best race always shows two. In miles both have two decimals and no unit.
    EXPECT_EQ(HeaderPanelUI::TotalDistanceText(12.5f, false), "12.5 KM");
    EXPECT_EQ(HeaderPanelUI::BestRaceDistanceText(12.5f, false), "12.50 KM");
    EXPECT_EQ(HeaderPanelUI::TotalDistanceText(3.14159f, false), "3.14 KM");
    EXPECT_EQ(HeaderPanelUI::TotalDistanceText(7, false), "7 KM");
    // 16.0934 km is 10 miles.
    EXPECT_EQ(HeaderPanelUI::TotalDistanceText(16.0934f, true), "10.00");
    EXPECT_EQ(HeaderPanelUI::BestRaceDistanceText(16.0934f, true), "10.00");
}

TEST(HeaderPanel, ShowsTheCashOfTheStoreAndRedrawsItWhenFlagged) {
    LandingFixture f([](engine::PrefsStore& s) { s.SetInt("userCoins", 1234567); });
    EXPECT_EQ(TextAt("HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text"), "1,234,567");
    // Changing the balance alone redraws nothing. Code that alters userCoins must also set
    // canUpdateUserCoins, or the header goes on showing the old sum.
    f.gm().userCoins = 2500;
    f.h.Frames(1);
    EXPECT_EQ(TextAt("HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text"), "1,234,567");
    f.gm().canUpdateUserCoins = true;
    f.h.Frames(1);
    EXPECT_EQ(TextAt("HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text"), "2,500");
    // The header clears the flag after drawing, so one change costs one redraw.
    EXPECT_FALSE(f.gm().canUpdateUserCoins);
}

TEST(HeaderPanel, OnTheLandingScreenTheBarSlidesInAndTheXpFills) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    engine::RectTransform& bar = *engine::GetRectTransform(header.gameObject());
    EXPECT_EQ(TextAt("HeaderpanelCanvas/Header_Panel/PlayerProfile_Button/Exp_Level"), "1");
    // The two scores are set before the entrance, because they become the slider's target and its
    // maximum.
    f.gm().totalScore = 5000;
    f.gm().nextLevelScore = 10000;
    bar.SetAnchoredPosition({0, 200});  // parked above the screen, as the scene enters
    header.HeaderAnimIn();
    f.h.Seconds(0.3f);
    // After 0.3 s the bar must still be on its way, which tells a slide from a jump; by 0.9 s it
    // has arrived.
    EXPECT_GT(bar.anchoredPosition().y, 0);
    f.h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(bar.anchoredPosition().y, 0);
    // The slider starts over at the end of the entrance and fills in one second.
    f.h.Seconds(0.5f);
    // Half way through the fill the value lies strictly between the ends, so the slider moves
    // gradually and does not jump to 5000.
    EXPECT_GT(header.userXPlevelSlider->value(), 0);
    EXPECT_LT(header.userXPlevelSlider->value(), 5000);
    f.h.Seconds(0.7f);
    EXPECT_FLOAT_EQ(header.userXPlevelSlider->value(), 5000);
    EXPECT_FLOAT_EQ(header.userXPlevelSlider->maxValue(), 10000);
}

TEST(HeaderPanel, InTheGarageTheBarAppearsAtOnce) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    engine::RectTransform& bar = *engine::GetRectTransform(header.gameObject());
    bar.SetAnchoredPosition({0, 200});
    // Only the scene name differs from the landing screen: the same call now places the bar at 0
    // within one frame.
    f.gm().currentScene = SceneName::Garage;
    header.HeaderAnimIn();
    f.h.Frames(1);
    EXPECT_FLOAT_EQ(bar.anchoredPosition().y, 0);
}

// Most expensive goes by price and not by index or by the order of purchase: car 14 costs less
// than car 13, yet beats the free car 0.
TEST(HeaderPanel, ProfileNamesTheMostExpensiveOwnedCar) {
    const struct {
        std::vector<int> owned;
        int expected;
    } cases[] = {
        {{0, 1, 2, 13}, 13},
        {{0, 1, 2, 3, 4, 5, 12}, 12},
        {{0, 14}, 14},
        {{0, 1, 2, 3}, 3},
        {{0, 12}, 0},  // the special car 12 follows car 11 only
    };
    LandingFixture f;
    for (const auto& c : cases) {
        // 1 means locked, so every car is locked first and then only the case's own cars are
        // opened; otherwise ownership would leak from one case to the next.
        f.gm().carLocked.fill(1);
        for (int car : c.owned) f.gm().carLocked[size_t(car)] = 0;
        // The previous answer is wiped, as a dearer car left from an earlier case could hide a
        // wrong result.
        f.gm().mostExpensiveCar = 0;
        Header().PlayerProfileAction();
        EXPECT_EQ(f.gm().mostExpensiveCar, c.expected) << c.owned.size();
        EXPECT_EQ(Header().userPurchasedExpensiveCar->text, f.gm().carName[size_t(c.expected)]);
    }
}

TEST(HeaderPanel, ProfileOpensWithTheStatisticsAndClosesBackOffScreen) {
    LandingFixture f;
    GameManager& gm = f.gm();
    // The statistics are set before the profile opens, because its texts are filled in on opening.
    gm.maxSurvivalTimeForPlayerProfile = 125.5f;
    gm.totalDistanceTravelled = 12.5f;
    gm.highestDistanceTravelledInSingleRace = 12.5f;
    gm.totalNumberofRaces = 42;
    HeaderPanelUI& header = Header();
    TapControl(f.h, header.playerProfile_Button->gameObject());
    EXPECT_TRUE(gm.popUp);
    f.h.Seconds(0.4f);
    EXPECT_FLOAT_EQ(header.playerProfilePanel_Transform->anchoredPosition().y, 0);
    EXPECT_EQ(header.maxSurvivalTime_Text->text, "02 : 06");
    // The same 12.5 km appears twice in different form: the total as 12.5 KM, the best race with
    // two fixed decimals.
    EXPECT_EQ(header.totalDistanceTravelled_Text->text, "12.5 KM");
    EXPECT_EQ(header.highestDistanceTravelledInSingleRace_Text->text, "12.50 KM");
    EXPECT_EQ(header.totalNumberOfRaces->text, "42");
    EXPECT_TRUE(gm.playerProfileInteracted);
    TapControl(f.h, header.playerProfile_CloseButton->gameObject());
    f.h.Seconds(0.4f);
    EXPECT_FALSE(gm.popUp);
    // y = 2000 is the panel's resting place off the screen, and closing has to bring it back
    // there.
    EXPECT_FLOAT_EQ(header.playerProfilePanel_Transform->anchoredPosition().y, 2000);
}

TEST(HeaderPanel, AvatarOutsideThePictureListIsIgnored) {
    LandingFixture f;
    HeaderPanelUI& header = Header();
    // The test needs a valid picture other than the first, so that a later fall back to 0 would be
    // noticed.
    ASSERT_GE(header.profilePicturesSprites.size(), 2u);
    header.AvatarLogoButtonClicked(1);
    EXPECT_EQ(f.gm().avatarLogo_Index, 1);
    EXPECT_EQ(f.h.store.GetInt("LogoIndex"), 1);
    EXPECT_EQ(header.profileImage_Sprite->sprite, header.profilePicturesSprites[1]);
    // The two bad values are the nearest ones beyond the list: -1 before it and the size itself
    // just after the last index.
    for (int bad : {-1, int(header.profilePicturesSprites.size())}) {
        header.AvatarLogoButtonClicked(bad);
        // A rejected index leaves both the value in memory and the stored one at 1, so the two
        // cannot drift apart.
        EXPECT_EQ(f.gm().avatarLogo_Index, 1) << bad;
        EXPECT_EQ(f.h.store.GetInt("LogoIndex"), 1) << bad;
    }
}

TEST(HeaderPanel, PromotionLinkOpensOnlyWebAddresses) {
    LandingFixture f;
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/offer", true},
        {"http://example.com/offer", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com; rm -rf ~", false},
    };
    for (const auto& c : cases) {
        // The count is taken anew for each case, since addresses opened by earlier cases stay in
        // the list.
        const size_t before = engine::Device::Get().openedUrls().size();
        f.gm().sm_Url = c.url;
        Header().OpenSocialMediaUrl();
        EXPECT_EQ(engine::Device::Get().openedUrls().size(), before + (c.opens ? 1 : 0)) << c.url;
    }
}

TEST(HeaderPanel, WithoutAPromotionItsButtonLeavesTheScene) {
    LandingFixture f;
    // The button is removed while the scene runs, so a moment passes before it is looked up.
    f.h.Seconds(0.3f);
    EXPECT_EQ(SceneObject::Find("HeaderpanelCanvas/Header_Panel/OfferWall_Button"), nullptr);
    EXPECT_FALSE(Header().offerWall_GO);
}
