// Buying with game cash in the garage: cars, upgrade levels, paints, rims and locations.
#include <cctype>
#include <functional>

#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/garage/garage_fixture.h"

using namespace game;

namespace {

struct Purchase {
    const char* what;
    int price;                                 // from the price tables
    std::function<void(GarageTest&)> prepare;  // shows what is bought
    std::function<void(GarageTest&)> buy;
    const char* key;                           // the stored purchase
    std::string stored;
};
// The test log names the case.
void PrintTo(const Purchase& c, std::ostream* os) { *os << c.what; }

const Purchase kPurchases[] = {
    {"car 1", 12000, [](GarageTest& t) { t.TapThen("Canvas/Garage/RightArrow_Button", 2); },
     [](GarageTest& t) { TapPath(t.h, "Canvas/Garage/CarBuyPanel/carBuyButton"); }, "C1L", "0"},
    {"speed of car 0 from level 1", 500, [](GarageTest& t) { t.OpenLooks("upgrade_Button"); },
     [](GarageTest& t) { TapPath(t.h, "upgrade_speed_Btn"); }, "C0SUL", "2"},
    {"paint 11 of car 0", 5500,
     [](GarageTest& t) {
         t.OpenLooks("paint_Button");
         // A tapped paint centres itself in the strip, bringing the next ones into view.
         for (const char* paint : {"Paint_3", "Paint_6", "Paint_9", "Paint_11"}) t.TapThen(paint, 1);
     },
     [](GarageTest& t) { TapPath(t.h, "paintBuyButton"); }, "C0C", "0|11"},
    {"rim 3 of car 0", 1500,
     [](GarageTest& t) {
         t.OpenLooks("wheel_Button");
         t.TapThen("Wheel_3", 1);
     },
     [](GarageTest& t) { TapPath(t.h, "wheelBuyButton"); }, "C0W", "0|3"},
    {"City", 19000,
     [](GarageTest& t) {
         t.OpenLocationPanel();
         t.TapThen("city_Button", 0.5f);  // its buy button rises under it
     },
     [](GarageTest& t) { TapPath(t.h, "cityBuy_Button"); }, "LocationLockStatus1", "0"},
};

std::string Stored(const char* key) {
    engine::Prefs& prefs = engine::Prefs::Get();
    if (!prefs.HasKey(key)) return "<none>";
    const std::string text = prefs.GetString(key);
    return text.empty() ? std::to_string(prefs.GetInt(key)) : text;
}

}  // namespace

class PurchaseCash : public GarageTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseCash, ExactlyThePriceBuysAndLeavesNothing) {
    const Purchase& p = GetParam();
    Enter(p.price);
    p.prepare(*this);
    p.buy(*this);
    EXPECT_EQ(GM().userCoins, 0) << p.what;
    EXPECT_EQ(engine::Prefs::Get().GetInt("userCoins", -1), 0) << p.what;
    EXPECT_EQ(Stored(p.key), p.stored) << p.what;
    h.Seconds(0.5f);
    engine::SceneObject* shownCash = engine::SceneObject::Find("UserMoney_Text");
    ASSERT_TRUE(shownCash);
    EXPECT_EQ(shownCash->GetComponent<engine::Text>()->text, "0") << "the header shows what is left";
    EXPECT_FLOAT_EQ(X(G().noCashPopup_Recttransform), 3000) << "no pop-up on a purchase";
}

TEST_P(PurchaseCash, OneBelowThePriceOpensTheNoCashPopUpAndChangesNothing) {
    const Purchase& p = GetParam();
    Enter(p.price - 1);
    p.prepare(*this);
    const std::string before = Stored(p.key);
    p.buy(*this);
    EXPECT_EQ(GM().userCoins, p.price - 1) << p.what;
    EXPECT_EQ(Stored(p.key), before) << p.what;
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(G().noCashPopup_Recttransform), 0) << p.what;
    EXPECT_NEAR(G().noCashPopupBlocker_Image->color.a, 0.5f, 1e-4f);
    EXPECT_TRUE(G().noCashPopupBlocker_Image->raycastTarget);
    // OK twice in a row leaves it parked and the blocker clear.
    Click(G().cashPopup_Button);
    Click(G().cashPopup_Button);
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(G().noCashPopup_Recttransform), 3000);
    EXPECT_NEAR(G().noCashPopupBlocker_Image->color.a, 0, 1e-4f);
    EXPECT_FALSE(G().noCashPopupBlocker_Image->raycastTarget);
}

INSTANTIATE_TEST_SUITE_P(Garage, PurchaseCash, ::testing::ValuesIn(kPurchases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// A paint bought on one car shrinks its lock icon away; on the next car, where that paint is
// still locked, opening the paint panel brings the icon back at full size in its place.
TEST_F(GarageTest, ALockIconShrunkByAPurchaseComesBackOnTheNextCar) {
    h.store.SetInt("NOVIG", 3);
    h.store.SetInt("RateUsFiveStarInteracted", 1);  // a later visit's rate-us pop-up was answered before
    Enter(100000);
    auto tap = [this](const char* path, float wait) {
        ASSERT_TRUE(h.Tap(path)) << path;
        h.Seconds(wait);
    };
    tap("Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/paint_Button", 1);
    tap("Canvas/Garage/RightArrow_Button", 1);
    tap("paintBuyButton", 1.5f);
    engine::Transform& icon = G().carPaintLockImage[1]->transform();
    ASSERT_NEAR(icon.localScale().x, 0, 1e-3f) << "the bought paint's lock shrank away";
    tap("Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/paint_Button", 1);
    tap("Canvas/Garage/RightArrow_Button", 2);  // car 1, where paint 1 is locked
    tap("Canvas/Garage/CarBuyPanel/carBuyButton", 2.5f);
    tap("Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/paint_Button", 1);
    EXPECT_TRUE(G().carPaintLockImage[1]->enabled());
    EXPECT_NEAR(icon.localScale().x, 1, 1e-3f);
    EXPECT_NEAR(engine::GetRectTransform(icon.gameObject())->anchoredPosition().y, -18, 1e-3f);
}

// After a purchase the thumbnails of cars 0 to 11 ignore taps for 2 s; then all of them take
// taps again, the bought car's own included, and a tap on the car already shown keeps the next
// tap working.
TEST_F(GarageTest, AfterAPurchaseTheThumbnailsRestTwoSecondsThenChangeTheCar) {
    h.store.SetInt("NOVIG", 3);
    h.store.SetInt("RateUsFiveStarInteracted", 1);
    Enter(100000);
    auto tap = [this](const char* path, float wait) {
        ASSERT_TRUE(h.Tap(path)) << path;
        h.Seconds(wait);
    };
    tap("Canvas/Garage/RightArrow_Button", 2);  // car 1, locked
    tap("Canvas/Garage/CarBuyPanel/carBuyButton", 0.5f);
    ASSERT_EQ(GM().carLocked[1], 0);
    tap("Car_0", 1);
    EXPECT_EQ(G().selectedCarIndex, 1) << "a tap within 2 s of the purchase is ignored";
    h.Seconds(1);
    for (int car = 0; car < 12; ++car) EXPECT_TRUE(G().carSelectionArray[size_t(car)]->IsInteractable()) << car;
    tap("Car_1", 2);
    tap("Car_0", 2);
    EXPECT_EQ(G().selectedCarIndex, 0);
    EXPECT_EQ(GM().userLastSelectedCar, 0);
}

// A bought car's two smoke systems move to its rear wheels at once and play when its engine
// starts, 1.8 s after the purchase, once for 3 s.
TEST_F(GarageTest, ABoughtCarSpinsItsRearWheelsInSmokeAsItsEngineStarts) {
    h.store.SetInt("NOVIG", 3);
    h.store.SetInt("RateUsFiveStarInteracted", 1);
    Enter(100000);
    ASSERT_TRUE(h.Tap("Canvas/Garage/RightArrow_Button"));  // car 1, locked
    h.Seconds(2);
    ASSERT_TRUE(h.Tap("Canvas/Garage/CarBuyPanel/carBuyButton"));
    h.Frames(2);
    ASSERT_EQ(GM().carLocked[1], 0);
    const char* paths[2] = {"CarPositionHolder/Car1/WheelBackParticles_Left/ParticleBurnoutSmoke",
                            "CarPositionHolder/Car1/WheelBackParticles_Right/ParticleBurnoutSmoke (1)"};
    engine::ParticleSystem* smoke[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* o = engine::SceneObject::Find(paths[i]);
        ASSERT_TRUE(o) << paths[i];
        EXPECT_EQ(o->transform().localPosition(), engine::Vector3(0, 0, 0)) << paths[i];
        smoke[i] = o->GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(smoke[i]);
        EXPECT_FLOAT_EQ(smoke[i]->duration, 3);
        EXPECT_FALSE(smoke[i]->loop);
    }
    h.Seconds(1.6f);
    for (auto* s : smoke) EXPECT_FALSE(s->isPlaying()) << "not before the engine starts";
    h.Seconds(0.3f);
    for (auto* s : smoke) EXPECT_TRUE(s->isPlaying());
}

// An upgrade's small flare flies from the buy button to the stat's icon in 0.6 s and fades in
// 0.1 s, home again; then the bar runs to the new value in 0.75 s and the flare effect plays:
// the large flare brightens and the two reflections sweep three times, then rest. The speed's
// large flare also shines and turns while the small one flies.
TEST_F(GarageTest, AnUpgradesFlaresFlyToTheStatThenTheBarRunsAndTheReflectionsSweep) {
    struct Stat {
        const char* button;
        engine::Ref<engine::Image> game::Garage::*large;
        engine::Ref<engine::Image> game::Garage::*flare;
        engine::Ref<engine::RectTransform> game::Garage::*flight, game::Garage::*origin, game::Garage::*icon,
            game::Garage::*iconSweep, game::Garage::*textSweep;
        engine::Ref<engine::Slider> game::Garage::*bar;
        game::GameManager::Floats<15> game::GameManager::*now;
        bool spins;
    };
    using game::Garage;
    const Stat stats[] = {
        {"upgrade_speed_Btn", &Garage::upgradeSpeedFlare, &Garage::speedIcon_Flare_Image, &Garage::speedIcon_Flare_Transform,
         &Garage::speedIcon_Flare_Transform_Origin, &Garage::speedIcon_Position, &Garage::speedIconReflectionImage_Transform,
         &Garage::speedTextReflectionImage_Transform, &Garage::carSpeedSlider, &game::GameManager::speedPercentage, true},
        {"upgrade_handling_Btn", &Garage::upgradeHandlingFlare, &Garage::handling_Flare_Image, &Garage::handling_Flare_Transform,
         &Garage::handling_Flare_Transform_Origin, &Garage::handlingIcon_Position, &Garage::handlingIconReflectionImage_Transform,
         &Garage::handlingTextReflectionImage_Transform, &Garage::carHandlingSlider, &game::GameManager::handlingPercentage, false},
        {"upgrade_brake_Btn", &Garage::upgradeBrakeFlare, &Garage::brake_Flare_Image, &Garage::brake_Flare_Transform,
         &Garage::brake_Flare_Transform_Origin, &Garage::brakeIcon_Position, &Garage::brakeIconReflectionImage_Transform,
         &Garage::brakeTextReflectionImage_Transform, &Garage::carBrakeSlider, &game::GameManager::brakePercentage, false},
    };
    h.store.SetInt("NOVIG", 3);
    h.store.SetInt("RateUsFiveStarInteracted", 1);
    Enter(100000);
    ASSERT_TRUE(h.Tap("Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/upgrade_Button"));
    h.Seconds(1);
    auto xy = [](const engine::RectTransform& r) { return engine::Vector2(r.localPosition().x, r.localPosition().y); };
    for (const Stat& s : stats) {
        SCOPED_TRACE(s.button);
        Garage& g = G();
        const engine::Vector2 home = xy(*(g.*s.origin)), target = xy(*(g.*s.icon));
        ASSERT_NE(home, target);
        EXPECT_FLOAT_EQ((g.*s.flare)->color.a, 0) << "hidden at rest";
        const float before = (g.*s.bar)->value();
        ASSERT_TRUE(h.Tap(s.button));
        const float after = (GM().*s.now)[0];
        ASSERT_GT(after, before);
        EXPECT_FLOAT_EQ((g.*s.flare)->color.a, 1) << "opaque at once";
        h.Seconds(0.63f);
        EXPECT_NEAR((g.*s.flight)->anchoredPosition().x, target.x, 1);
        EXPECT_NEAR((g.*s.flight)->anchoredPosition().y, target.y, 1);
        EXPECT_NEAR((g.*s.bar)->value(), before, 1e-3f) << "the bar waits for the flight";
        h.Seconds(0.12f);
        EXPECT_NEAR((g.*s.flare)->color.a, 0, 1e-3f);
        EXPECT_EQ((g.*s.flight)->anchoredPosition(), home);
        EXPECT_NEAR((g.*s.large)->color.a, s.spins ? 1 : 0, 0.05f) << "only the speed's large flare shines first";
        h.Seconds(0.8f);
        EXPECT_NEAR((g.*s.bar)->value(), after, 1e-3f);
        h.Seconds(0.6f);  // 0.6 s into the flare effect
        EXPECT_GT((g.*s.large)->color.a, 0.5f);
        const float sweep = (g.*s.iconSweep)->anchoredPosition().x;
        EXPECT_GT(sweep, -66);
        EXPECT_LT(sweep, 58);
        h.Seconds(3.5f);
        EXPECT_FLOAT_EQ((g.*s.iconSweep)->anchoredPosition().x, -66);
        EXPECT_FLOAT_EQ((g.*s.textSweep)->anchoredPosition().x, -86);
        EXPECT_NEAR((g.*s.large)->color.a, 0, 1e-3f);
    }
}
