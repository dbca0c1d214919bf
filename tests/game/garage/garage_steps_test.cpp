// The garage's Next/Back walk: lock pop-ups, the road-race walk and its launch, and Back.
#include <climits>

#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "game/driving/car_settings.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/garage/garage_fixture.h"

using namespace game;

namespace {

// The stored choices of a player past the first-run tip who last raced Endless.
void SeedEndlessPlayer(GarageTest& t, int mode = Endless) {
    t.h.store.SetInt("OnboardingForChallengeMode", 1);
    t.h.store.SetInt("ULSGM", mode);
}

std::string PopupKey(GarageTest& t) { return t.G().carLockPopup_TextKey->stringRef.key(); }

}  // namespace

TEST_F(GarageTest, NextOnALockedCarSlidesTheLockPopUpInAfterAPauseAndStays) {
    Enter(0);
    G().selectedCarIndex = 1;  // browsed to, not owned
    Click(G().nextButton);
    EXPECT_EQ(PopupKey(*this), "buy_car");
    EXPECT_TRUE(GM().popUp);
    h.Seconds(0.25f);
    EXPECT_FLOAT_EQ(X(G().carLockPopup_Transform), 2000);
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(G().carLockPopup_Transform), 0);
    EXPECT_NEAR(G().garageBG_Image->color.a, 0.6f, 1e-4f);
    EXPECT_TRUE(G().garageBG_Image->raycastTarget);
    EXPECT_EQ(G().nextClickCount, GarageStep::CarView);
    Click(G().lockPopUpCancel_Button);
    EXPECT_FALSE(GM().popUp);
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(G().carLockPopup_Transform), 2000);
    EXPECT_FALSE(G().garageBG_Image->raycastTarget);
}

TEST_F(GarageTest, NextNamesTheLockedPaintThenTheLockedRimOfAnOwnedCar) {
    Enter(0);
    G().selectedColorIndex = 4;
    Click(G().nextButton);
    EXPECT_EQ(PopupKey(*this), "buy_paint");
    h.Seconds(0.75f);  // the pop-up slides in after a pause
    Click(G().lockPopUpCancel_Button);
    h.Seconds(0.5f);
    G().selectedColorIndex = 0;
    G().selectedWheelIndex = 2;
    Click(G().nextButton);
    EXPECT_EQ(PopupKey(*this), "buy_wheel");
    EXPECT_EQ(G().nextClickCount, GarageStep::CarView);
}

TEST_F(GarageTest, RoadWalkOpensTheLocationPanelThenLaunchesTheChosenLocation) {
    SeedEndlessPlayer(*this);
    h.store.SetString("PUFP", "{\"userScore\":5}");
    h.store.SetInt("UHPDG", 1);
    Enter(0);
    Click(G().nextButton);
    EXPECT_EQ(G().nextClickCount, GarageStep::RoadModeSelected);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::ModePanel));
    EXPECT_EQ(GM().userLastSelectedGameMode, Endless);
    Click(G().nextButton);
    EXPECT_EQ(G().nextClickCount, GarageStep::LocationPanel);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::LocationPanel));
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(G().locationPanel_Transform), 0);
    // No stored location preselects Green.
    EXPECT_EQ(GM().userLastSelectedLocation, Green);
    Click(G().nextButton);
    EXPECT_EQ(GM().currentScene, SceneName::GameScene);
    EXPECT_EQ(engine::Prefs::Get().GetString("PUFP", "x"), "");
    EXPECT_EQ(engine::Prefs::Get().GetInt("UHPDG", -1), 0);
    EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == std::string("Green_Highway"); }));
}

TEST_F(GarageTest, AStoredLockedLocationPreselectsGreenAndAnOpenOneItself) {
    SeedEndlessPlayer(*this);
    h.store.SetInt("ULSL", Snow);
    Enter(0);
    Click(G().nextButton);
    Click(G().nextButton);
    EXPECT_EQ(GM().userLastSelectedLocation, Green);
    h.Seconds(0.5f);
    Click(G().backButton);
    h.Seconds(0.5f);
    GM().locationLocked[Snow] = 0;
    engine::Prefs::Get().SetInt("ULSL", Snow);
    Click(G().nextButton);
    EXPECT_EQ(GM().userLastSelectedLocation, Snow);
}

TEST_F(GarageTest, MultiplayerLeftStoredAfterAFailedCheckRacesEndlessOnTheRoad) {
    SeedEndlessPlayer(*this, Multiplayer);
    Enter(0);
    Click(G().nextButton);
    // The card's network check holds the screen until it fails.
    ASSERT_TRUE(h.RunUntil([] { return !Shown("Multiplayer_NetworkClient/Toast_Canvas/Blocker"); }, 12));
    // The multiplayer card selects nothing while its check fails; Next at step 1 is still
    // offered, and the race it leads to must not be a multiplayer one.
    G().nextClickCount = GarageStep::RoadModeSelected;
    Click(G().nextButton);
    EXPECT_EQ(GM().userLastSelectedGameMode, Endless);
    EXPECT_EQ(engine::Prefs::Get().GetInt("ULSGM", -1), Endless);
    EXPECT_EQ(G().nextClickCount, GarageStep::LocationPanel);
}

TEST_F(GarageTest, ALockedLocationStopsNextAndItsPopUpBuysIt) {
    SeedEndlessPlayer(*this);
    Enter(19000);
    Click(G().nextButton);
    Click(G().nextButton);
    h.Seconds(0.5f);  // the location panel slides in
    Click(L().city_Button);
    Click(G().nextButton);
    EXPECT_EQ(PopupKey(*this), "buy_location");
    EXPECT_EQ(GM().currentScene, SceneName::Garage);
    h.Seconds(0.5f);  // the pop-up slides in
    Click(G().lockPopUpOk_Button);
    EXPECT_EQ(GM().userCoins, 0);
    EXPECT_EQ(GM().locationLocked[City], 0);
    EXPECT_EQ(GM().achievementLockStatusArray[3], 1);
    Click(G().nextButton);
    EXPECT_EQ(GM().currentScene, SceneName::GameScene);
}

TEST_F(GarageTest, BackStepsFromTheLocationPanelToTheModePanelToTheCarView) {
    SeedEndlessPlayer(*this);
    Enter(0);
    Click(G().nextButton);
    Click(G().nextButton);
    Click(G().backButton);
    EXPECT_EQ(G().nextClickCount, GarageStep::RoadModeSelected);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::ModePanel));
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(G().locationPanel_Transform), 3000);
    Click(G().backButton);
    EXPECT_EQ(G().nextClickCount, GarageStep::CarView);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::CarView));
    EXPECT_TRUE(GM().garageSceneFarClip_DotweenControl);
    Click(G().backButton);
    EXPECT_EQ(GM().currentScene, SceneName::LandingScreen);
    EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == std::string(kLandingScene); }));
}

TEST_F(GarageTest, TheFirstNextEverChoosesChallengesWhateverWasStored) {
    h.store.SetInt("ULSGM", Endless);
    Enter(0);
    Click(G().nextButton);
    EXPECT_EQ(GM().userLastSelectedGameMode, Challenge);
    EXPECT_EQ(G().nextClickCount, GarageStep::ChallengeSelected);
}

// The back key over the settings, profile or credits panel closes that panel and stays in the
// garage; only the next back key steps back.
TEST_F(GarageTest, TheBackKeyOverTheSettingsProfileOrCreditsPanelClosesItAndDoesNotStep) {
    h.store.SetInt("NOVIG", 3);  // a later visit: no welcome tip holds the header
    Enter(0);
    auto escape = [this] {
        engine::Input::Get().InjectKey(engine::KeyCode::Escape, true);
        h.Frames(1);
        engine::Input::Get().InjectKey(engine::KeyCode::Escape, false);
        h.Frames(1);
    };
    struct Case {
        const char* opener;
        const char* title;  // shown while its panel is open
    };
    for (const Case& c : {Case{"HeaderpanelCanvas/Header_Panel/SettingsButton", "Settings_Canvas/SettingsPanel/Title"},
                          Case{"HeaderpanelCanvas/Header_Panel/PlayerProfile_Button", "HeaderpanelCanvas/PlayerProfilePanel/Profile_Title"},
                          Case{"HeaderpanelCanvas/Header_Panel/GameLogo_Button", "HeaderpanelCanvas/GameLogoPanel/GameCreditsMask/Credits_Title"}}) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(h.Tap(c.opener));
        h.Seconds(1);
        ASSERT_TRUE(GM().popUp);
        ASSERT_TRUE(GameHarness::Shown(c.title));
        escape();
        h.Seconds(1);
        EXPECT_FALSE(GM().popUp);
        EXPECT_FALSE(GameHarness::Shown(c.title));
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::kGarageScene);
    }
    escape();
    EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == game::kLandingScene; }, 5))
        << "with no panel open the back key steps back";
}

// The 3D texts start hidden; the game's name shows faintly while the camera looks at the car
// from its side (yaw 31 to 115) and goes again elsewhere.
TEST_F(GarageTest, TheGameNameShowsFaintlyOnlyFromTheCarsSide) {
    Enter(0);
    // The camera's intro turn to the front view has ended, so the yaws set below hold.
    ASSERT_TRUE(h.RunUntil([this] { return !GM().garageIntro; }, 5));
    h.Seconds(1.5f);
    engine::SceneObject* name = G().carSettings ? G().carSettings->gameName_TextMesh_GO.get() : nullptr;
    ASSERT_NE(name, nullptr);
    const engine::TextMesh& text = *name->GetComponent<engine::TextMesh>();
    struct Case {
        float yaw, alpha;
    };
    for (const Case c : {Case{200, 0}, Case{60, 0.1f}, Case{115, 0.1f}, Case{130, 0}, Case{31, 0.1f}}) {
        G().cameraHolder->SetLocalEulerAngles({0, c.yaw, 0});
        h.Seconds(0.6f);
        EXPECT_NEAR(text.color.a, c.alpha, 1e-3f) << "yaw " << c.yaw;
    }
}

// A stored last location out of range is a new player's: Green is chosen and Next races there.
class GarageStoredLocationTest : public GarageTest, public ::testing::WithParamInterface<int> {};

TEST_P(GarageStoredLocationTest, OutOfRangeRacesAtGreenAsANewPlayer) {
    SeedEndlessPlayer(*this);
    h.store.SetInt("ULSL", GetParam());
    Enter(0);
    Click(G().nextButton);
    Click(G().nextButton);
    EXPECT_EQ(GM().userLastSelectedLocation, Green);
    Click(G().nextButton);
    EXPECT_EQ(GM().currentScene, SceneName::GameScene);
    EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == std::string("Green_Highway"); }));
}

INSTANTIATE_TEST_SUITE_P(Values, GarageStoredLocationTest, ::testing::Values(-1, 5, INT_MIN, INT_MAX),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const int v = info.param;
                             return v == -1 ? std::string("MinusOne") : v == 5 ? std::string("TableSize")
                                    : v == INT_MIN ? std::string("IntMin") : std::string("IntMax");
                         });
