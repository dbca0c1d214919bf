// The garage's price tables and what they show: cars, upgrade steps, paints and locations,
// the carousel's arrow order and the achievements of a purchase.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage_fixture.h"

using namespace game;

// Right: 1 to 14, 14 to 2, 3 to 13, 13 to 4, every other index to index + 1 (so 12 to 13).
// Left: 2 to 14, 14 to 1, 4 to 13, 13 to 3, every other index to index - 1, never below 0.
TEST(GarageArrows, StepAsTheShowroomOrderSays) {
    // The index is the car on show and the value the car the right arrow leads to. Followed from
    // car 0 the walk is 1, 14, 2, 3, 13, 4, 5 and so on up to 12, then 13 again, so beyond car 4
    // the steps form a ring that never returns to car 0.
    const int right[kCarCount] = {1, 14, 3, 13, 5, 6, 7, 8, 9, 10, 11, 12, 13, 4, 2};
    // The left walk undoes the right one from car 4 down: 4, 13, 3, 2, 14, 1, 0. Changing one
    // entry in either table means changing its partner in the other, or a press right and a press
    // left no longer cancel out.
    const int left[kCarCount] = {-1, 0, 14, 2, 13, 4, 5, 6, 7, 8, 9, 10, 11, 3, 1};
    for (int car = 0; car < kCarCount; ++car) {
        EXPECT_EQ(Garage::RightStepFrom(car), right[car]) << "right from " << car;
        EXPECT_EQ(Garage::LeftStepFrom(car), left[car]) << "left from " << car;
    }
}

// The car on show (selectedCarIndex) and the car that races (userLastSelectedCar) are separate:
// the arrows move the first, and a locked car must leave the second alone.
TEST_F(GarageTest, ArrowsBrowseToALockedCarWithoutChangingTheRacingCar) {
    Enter(0);
    Click(G().rightArrow_Button);
    EXPECT_EQ(G().selectedCarIndex, 1);
    EXPECT_EQ(GM().userLastSelectedCar, 0);
    // The key is missing altogether, not merely 0, which shows that browsing wrote nothing to the
    // store.
    EXPECT_FALSE(engine::Prefs::Get().HasKey("ULSC"));
    EXPECT_EQ(G().carPrice->text, "12,000");
    EXPECT_TRUE(G().lockImage->activeSelf());
    // The buy panel slides in, so its position is read only after the slide has had time to end.
    h.Seconds(0.7f);
    EXPECT_FLOAT_EQ(X(G().carBuyPanel), 0);
    // A second press inside the swap's cool-down does not move on.
    Click(G().rightArrow_Button);
    Click(G().rightArrow_Button);
    EXPECT_EQ(G().selectedCarIndex, 1);
    // Now the cool-down has run out, and the next press goes from 1 to 14 as the arrow table says.
    h.Seconds(1.5f);
    Click(G().rightArrow_Button);
    EXPECT_EQ(G().selectedCarIndex, 14);
    // The index alone would not prove the swap; the model itself has to stand under the holder.
    EXPECT_NE(engine::SceneObject::Find("CarPositionHolder/Car14"), nullptr);
}

TEST_F(GarageTest, CarPricesShowWithThousandsSeparators) {
    Enter(0);
    // The prices do not rise with the index throughout: cars 13 and 14 cost less than car 12.
    const char* kPrices[15] = {"0", "12,000", "25,000", "50,000", "100,000", "200,000", "400,000", "700,000",
                               "1,000,000", "1,500,000", "2,200,000", "3,000,000", "5,000,000", "2,500,000",
                               "1,800,000"};
    for (int car = 0; car < 15; ++car) {
        // Setting the index directly skips the arrows and their cool-down, so all fifteen prices
        // can be read without waiting.
        G().selectedCarIndex = car;
        G().SetCarDetails();
        EXPECT_EQ(G().carPrice->text, kPrices[car]) << car;
    }
}

// One step gives 42.25 and four give 46, so a step is (46 - 42.25) / 3 = 1.25 and the car starts
// from 41.
TEST_F(GarageTest, SpeedStepsOfCarZeroRiseAQuarterOfTheWayAndStopAtTheMaximum) {
    Enter(5000);
    OpenLooks("upgrade_Button");
    EXPECT_EQ(G().speedUpgradeCoin_Txt->text, "500");
    Click(G().upgradeSpeed_Btn);
    EXPECT_FLOAT_EQ(GM().speedPercentage[0], 42.25f);
    EXPECT_FLOAT_EQ(engine::Prefs::Get().GetFloat("C0SP"), 42.25f);
    // Levels count from 1, so the first purchase shows level 2, and four purchases reach level 5.
    EXPECT_EQ(G().crSpeedLvl_Txt->text, "2 /5");
    // The next price is the base times the level reached: 500 * 2 = 1000.
    EXPECT_EQ(G().speedUpgradeCoin_Txt->text, "1000");
    EXPECT_EQ(GM().userCoins, 4500);
    EXPECT_EQ(GM().achievementLockStatusArray[2], 1);  // the first upgrade bought anywhere
    for (int i = 0; i < 3; ++i) Click(G().upgradeSpeed_Btn);
    EXPECT_EQ(GM().userCoins, 0);  // 500 + 1000 + 1500 + 2000
    EXPECT_FLOAT_EQ(GM().speedPercentage[0], 46);
    EXPECT_EQ(engine::Prefs::Get().GetInt("C0SUL"), 5);
    // At the top level the price gives way to a localized caption, and the button goes dead so
    // that no fifth step can be bought.
    EXPECT_EQ(G().speedUpgradeCoin_TxtKey->stringRef.key(), "max_out");
    EXPECT_FALSE(G().upgradeSpeed_Btn->interactable());
    EXPECT_TRUE(G().speedTick->activeSelf());
}

TEST_F(GarageTest, CarFivePaysSixTimesTheBaseForEveryStep) {
    GameManager* gm = nullptr;
    // Both keys go into the store before Enter, because the garage picks its opening car from what
    // is stored; 0 under a car's lock key means owned.
    h.store.SetInt("C5L", 0);
    h.store.SetInt("ULSC", 5);
    // One full set of steps costs 3000 + 6000 + 9000 + 12000 = 30000, and three sets, for speed,
    // handling and brakes, take exactly 90000.
    Enter(90000);
    gm = &GM();
    ASSERT_EQ(G().selectedCarIndex, 5);
    OpenLooks("upgrade_Button");
    std::vector<int> paid;
    for (int step = 0; step < 4; ++step) {
        // The price is measured as the drop in the balance, so this checks what was charged and
        // not what the label said.
        const int before = gm->userCoins;
        Click(G().upgradeSpeed_Btn);
        paid.push_back(before - gm->userCoins);
    }
    EXPECT_EQ(paid, (std::vector<int>{3000, 6000, 9000, 12000}));
    for (int step = 0; step < 4; ++step) Click(G().upgradeHandling_Btn);
    for (int step = 0; step < 4; ++step) Click(G().upgradeBrake_Btn);
    // Handling and brakes are checked only through their sum: an empty purse means that together
    // they took the remaining 60000.
    EXPECT_EQ(gm->userCoins, 0);
}

TEST_F(GarageTest, PaintPricesGrowWithTheCar) {
    Enter(0);
    struct Case { int car; int paint; const char* shown; };
    // The expected price is paint * 500 * (car + 1). For car 11 and paint 11 that is 11 * 500 * 12
    // = 66,000, and for car 3 and paint 5 it is 5 * 500 * 4 = 10,000.
    const Case kCases[] = {{0, 11, "5,500"}, {11, 11, "66,000"}, {14, 11, "82,500"}, {0, 1, "500"}, {3, 5, "10,000"}};
    for (const Case& c : kCases) {
        G().selectedCarIndex = c.car;
        G().selectedColorIndex = c.paint;
        // Car and paint are set by hand here, so the manager's paint ids are brought to the same
        // car before the panel judges the paint.
        GM().SetCarPaintIds(c.car);
        G().CheckPaintStatusAndAnimatePaintBuyButtonPanel();
        EXPECT_EQ(G().colorPrice->text, c.shown) << c.car << "/" << c.paint;
    }
}

TEST_F(GarageTest, ALockedCityShowsItsPriceAndEmptiesTheHighScores) {
    // The game mode is stored ahead of Enter, so that the location panel opens for endless races.
    h.store.SetInt("ULSGM", Endless);
    Enter(0);
    OpenLocationPanel();
    Click(L().city_Button);
    DynamicLocalizationKey& caption = *L().lockStatusText_TextKey[City];
    // The caption is a localization key plus the value to insert, and the two are checked apart so
    // that the test does not depend on a language.
    EXPECT_EQ(caption.stringRef.key(), "unlock_cc");
    EXPECT_EQ(caption.stringValues, "19,000");
    for (auto& score : L().highScore_Key) EXPECT_EQ(score->stringRef.key(), "empty");
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(L().buyButton_Transform[City]->anchoredPosition().y, 0);
}

TEST_F(GarageTest, BuyingTheFourLocationsInAnyOrderGrantsTheirAchievementsOnce) {
    // The purse holds exactly the four prices, so ending at 0 proves that each was charged once
    // and that the repeated city purchase cost nothing.
    Enter(19000 + 29000 + 49000 + 99000);
    OpenLocationPanel();
    // A location's buy button rises under it once the location is chosen.
    auto buy = [this](const char* location, const char* button) {
        TapThen(location, 0.5f);
        TapThen(button, 0.5f);
    };
    buy("snow_Button", "snowBuy_Button");
    buy("city_Button", "cityBuy_Button");
    L().CityLocationBuyButtonAction();  // already open: nothing
    buy("mountainNight_Button", "mountainNightBuy_Button");
    // Three locations are open at this point; achievement 19 has to wait for the fourth.
    EXPECT_EQ(GM().achievementLockStatusArray[19], 0);
    buy("mountainDay_Button", "mountaindayBuy_Button");
    EXPECT_EQ(GM().userCoins, 0);
    EXPECT_EQ(GM().achievementLockStatusArray[3], 1);
    EXPECT_EQ(GM().achievementLockStatusArray[15], 1);
    EXPECT_EQ(GM().achievementLockStatusArray[19], 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("TNLU"), 4);
    // Four purchases leave three entries, none of them twice, although the city's buy action ran a
    // second time.
    EXPECT_EQ(engine::Prefs::Get().GetString("ACFC"), "3|15|19");
}

TEST_F(GarageTest, ABuyRequestForAnOwnedCarJustClosesThePopUp) {
    Enter(100);
    G().CarBuyBtnAction();  // car 0 is owned from the start
    h.Seconds(0.5f);
    // At x = 3000 the pop-up is away from the screen, so a request for an owned car does not end
    // in the no-cash message either.
    EXPECT_FLOAT_EQ(X(G().noCashPopup_Recttransform), 3000);
    EXPECT_EQ(GM().userCoins, 100);
    // The count covers bought cars only; the car owned from the start is not in it.
    EXPECT_EQ(GM().carUnlockedCount, 0);
}

TEST_F(GarageTest, AllTwelvePaintsOfACarInAnyOrderWinTheShineAchievement) {
    Enter(1000000);
    // These are paints 1 to 11 in mixed order. Paint 0 comes with the car, which makes twelve.
    const int order[] = {7, 2, 11, 1, 5, 3, 10, 4, 9, 6, 8};
    OpenLooks("paint_Button");
    for (int paint : order) {
        // Checked before each purchase, so even ten bought paints must not yet grant the
        // achievement.
        EXPECT_EQ(GM().achievementLockStatusArray[12], 0) << paint;
        // A tapped paint centres itself in the strip; the three on either side show.
        while (G().selectedColorIndex != paint) {
            // Only three neighbours on each side can be tapped, so a far paint takes several taps:
            // from 0 to 7 the steps are 3, 3 and 1, from 7 to 2 they are -3 and -2. The loop
            // relies on every tap moving the selection.
            const int step = std::clamp(paint - G().selectedColorIndex, -3, 3);
            TapThen("Paint_" + std::to_string(G().selectedColorIndex + step), 1);
        }
        TapThen("paintBuyButton", 1.5f);
    }
    // The store keeps the paints in the order they were bought, with the car's own paint 0 in
    // front.
    EXPECT_EQ(engine::Prefs::Get().GetString("C0C"), "0|7|2|11|1|5|3|10|4|9|6|8");
    EXPECT_EQ(GM().achievementLockStatusArray[12], 1);
    EXPECT_EQ(GM().achievementLockStatusArray[11], 0);
}

TEST_F(GarageTest, TheEleventhCarBoughtWinsTheRichAchievementOnce) {
    // The twelve cars bought below cost 10,487,000 together, so money never stops a purchase.
    Enter(20000000);
    // The right arrow's first twelve cars after car 0 are cars 1 to 10, 13 and 14.
    int bought = 0;
    for (int car = 0; car < 12; ++car) {
        Click(G().rightArrow_Button);
        // The pause outlasts the swap's cool-down and lets the buy panel arrive before it is
        // tapped.
        h.Seconds(2);
        TapThen("Canvas/Garage/CarBuyPanel/carBuyButton", 2);
        ++bought;
        EXPECT_EQ(GM().achievementLockStatusArray[28], bought >= 11 ? 1 : 0) << bought;
    }
    EXPECT_EQ(GM().carUnlockedCount, 12);
    // The twelfth purchase also meets the condition, so this count shows that the achievement is
    // not queued again.
    EXPECT_EQ(std::count(GM().achievementsForCashList.begin(), GM().achievementsForCashList.end(), 28), 1);
}

TEST_F(GarageTest, CareerLevelsAndChallengesRaceAtTheirOwnLocation) {
    Enter(0);
    struct Career { int level; int location; int night; };
    // Levels 9 and 10 are neighbours with different locations, which pins a boundary. Level 49
    // follows the night level 35, so the night flag must be cleared again and not just set.
    for (const Career& c : {Career{9, City, 0}, Career{10, Green, 0}, Career{35, MountainNight, 1}, Career{49, Snow, 0}}) {
        GM().careerRaceModeLevelNumber = c.level;
        // The two calls share the work: this one chooses the location from the level, and
        // LoadCareerRace then sets night and one-way traffic.
        G().AssignLocation();
        EXPECT_EQ(GM().userLastSelectedLocation, c.location) << c.level;
        G().LoadCareerRace();
        EXPECT_EQ(GM().nightMode, c.night) << c.level;
        EXPECT_TRUE(GM().oneWay);
    }
    struct Challenge { int id; int location; };
    for (const Challenge& c : {Challenge{0, Green}, Challenge{45, MountainDay}, Challenge{99, Snow}}) {
        GM().challengeId = c.id;
        G().LoadSceneOnChallegeModeSelection();
        EXPECT_EQ(GM().userLastSelectedLocation, c.location) << c.id;
        EXPECT_EQ(GM().currentScene, SceneName::GameScene);
    }
}

TEST_F(GarageTest, SpecialCarsKeepTheirRimsButTakePaint) {
    h.store.SetInt("C13L", 0);
    h.store.SetInt("ULSC", 13);
    Enter(0);
    EXPECT_FALSE(G().wheel_Button->gameObject().activeSelf());
    EXPECT_FALSE(G().upgrade_Button->gameObject().activeSelf());
    // The button is hidden, so the action is called directly: it has to refuse a special car by
    // itself.
    G().WheelButtonAction();
    EXPECT_EQ(G().wheelClick, 0);
    OpenLooks("paint_Button");
    EXPECT_EQ(G().paintClick, 1);
    EXPECT_EQ(G().userLastSelectedCustomizationType, CustomizationType::Paint);
}

TEST_F(GarageTest, ATriedLockedPaintIsTakenOffWhenThePanelCloses) {
    Enter(0);
    OpenLooks("paint_Button");
    // While the paint panel is open the arrow steps through paints, not cars, so two presses try
    // on paint 2.
    Click(G().rightArrow_Button);
    Click(G().rightArrow_Button);
    EXPECT_EQ(GM().appliedColorId[0], 2);
    // The tried paint lives in memory only. Were it stored, a paint nobody paid for would survive
    // a restart.
    EXPECT_FALSE(engine::Prefs::Get().HasKey("C0LSP"));
    h.Seconds(0.7f);
    EXPECT_FLOAT_EQ(X(G().paintBuyPanel), 0);
    EXPECT_EQ(G().colorPrice->text, "1,000");
    // A second press on the same button closes the panel, which puts the owned paint 0 back on the
    // car and into the selection.
    OpenLooks("paint_Button");
    EXPECT_EQ(GM().appliedColorId[0], 0);
    EXPECT_EQ(G().selectedColorIndex, 0);
}

TEST_F(GarageTest, ASpecialCarShowsFullBarsAndTheGoldTextsWithoutAPurchase) {
    h.store.SetInt("C12L", 0);
    h.store.SetInt("ULSC", 12);
    Enter(0);
    // The bars get time to fill before their end values are read.
    h.Seconds(1.2f);
    EXPECT_FLOAT_EQ(G().carSpeedSlider->value(), 98);
    EXPECT_FLOAT_EQ(G().carHandlingSlider->value(), 94);
    EXPECT_FLOAT_EQ(G().carBrakeSlider->value(), 86);
    EXPECT_EQ(G().speedUpgradeCoin_TxtKey->stringRef.key(), "max_out");
    ASSERT_TRUE(G().carSettings && G().carSettings->carNameMesh);
    const engine::Color gold{0.9058f, 0.7411f, 0.3137f, 1};
    EXPECT_NEAR(G().carSettings->carNameMesh->color.r, gold.r, 1e-3f);
    EXPECT_NEAR(G().carSettings->carNameMesh->color.b, gold.b, 1e-3f);
}

// A fully upgraded car wears the glow over its name and speed texts, lit while the texts show;
// a car short of the top levels keeps its texts' own material.
TEST_F(GarageTest, AFullyUpgradedCarShowsItsGlowWithItsTexts) {
    h.store.SetInt("C12L", 0);
    h.store.SetInt("ULSC", 12);
    Enter(0);
    h.Seconds(2.5f);
    ASSERT_TRUE(G().carSettings && G().carSettings->carNameMesh && G().carSettings->carSpeedMesh);
    const auto glow = engine::Resources::Load<engine::Material>("CarMax_Mat/Mesh_MeshEffect");
    for (engine::TextMesh* text : {G().carSettings->carNameMesh.get(), G().carSettings->carSpeedMesh.get()}) {
        // The glow is added as a second material after the text's own, so the text is still drawn
        // underneath.
        ASSERT_EQ(text->sharedMaterials().size(), 2u);
        EXPECT_EQ(text->sharedMaterials()[1], glow);
    }
    const engine::Color tint = glow->GetColor("_TintColor");
    EXPECT_NEAR(tint.r, 7.99f, 1e-3f);
    EXPECT_NEAR(tint.a, 1, 1e-3f);
}

TEST_F(GarageTest, ACarShortOfTheTopLevelsHasNoGlow) {
    Enter(0);
    h.Seconds(2.5f);
    ASSERT_TRUE(G().carSettings && G().carSettings->carNameMesh);
    const auto glow = engine::Resources::Load<engine::Material>("CarMax_Mat/Mesh_MeshEffect");
    // The whole list is searched, so the glow may not appear at any position.
    for (const auto& m : G().carSettings->carNameMesh->sharedMaterials()) EXPECT_NE(m, glow);
}

// Each rim card shows its own rim: no two cards alike, the wheel glyph readable on each.
TEST_F(GarageTest, EachRimCardShowsItsOwnRimColour) {
    h.store.SetInt("NOVIG", 3);
    Enter(0);
    ASSERT_TRUE(h.Tap("Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/wheel_Button"));
    h.Seconds(1);
    // Weighted brightness, in which green counts most: white gives 1, pure red only 0.3. A gap
    // above 0.4 keeps the wheel readable even where the hues are close.
    auto brightness = [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    std::vector<engine::Color> shown;
    for (size_t i = 0; i < G().wheelsButton.size(); ++i) {
        engine::Transform* swatch = G().wheelsButton[i]->transform().Find("Swatch");
        ASSERT_NE(swatch, nullptr) << i;
        const engine::Color card = swatch->gameObject().GetComponent<engine::Image>()->color;
        const engine::Transform* wheel = swatch->Find("Wheel");
        ASSERT_NE(wheel, nullptr) << i;
        const engine::Color glyph = wheel->gameObject().GetComponent<engine::Image>()->color;
        EXPECT_GT(std::abs(brightness(card) - brightness(glyph)), 0.4f) << "rim " << i;
        // Each card is compared with those before it, so every pair is met once. Only an exact
        // match of all three channels counts as alike.
        for (size_t j = 0; j < shown.size(); ++j)
            EXPECT_FALSE(shown[j].r == card.r && shown[j].g == card.g && shown[j].b == card.b) << "rims " << j << " and " << i;
        shown.push_back(card);
    }
    // Without this count an empty list of buttons would pass the loop unnoticed.
    EXPECT_EQ(shown.size(), 12u);
}
