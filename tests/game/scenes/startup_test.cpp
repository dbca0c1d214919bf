/*
 * Boots the game through GameHarness and checks what its first seconds leave behind: the device
 * tier, the switch to the landing screen, the single copy of persistent components and the loading
 * screen's timing. The plain tests boot for themselves and step from the first frame; the
 * LoadingScreen tests begin with the first switch already finished. Those request a switch by
 * setting GameManager's currentScene and calling LoadLevel, then mostly step frames until the
 * active scene's name changes. Times are game time, in steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/itch_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/look_for_retention.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/core/text_writing_file.h"
#include "game/online/network_client.h"
#include "game/online/remote_config.h"
#include "game/results/ads_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

using namespace engine;
using namespace game;

namespace {

// Looked up anew at each call and dereferenced unchecked, so call it only after Boot has loaded
// the scene that holds LoadScene.
LoadSceneController& Loader() {
    return *SceneObject::Find("LoadScene")->GetComponent<LoadSceneController>();
}

}  // namespace

TEST(Startup, DeviceTierArrivesAfterThreeTenthsOfASecondAndTheLandingScreenFollows) {
    GameHarness h;
    h.Boot();
    EXPECT_EQ(SceneManager::ActiveSceneName(), kFirstScene);
    // The two steps straddle the 0.3 second mark: 0.25 is too early for the stored value, 0.35 is
    // past it.
    h.Seconds(0.25f);
    EXPECT_FALSE(Prefs::Get().HasKey("BC"));
    h.Seconds(0.1f);
    EXPECT_EQ(Prefs::Get().GetString("BC"), "161");
    EXPECT_EQ(GameManager::instance->platform, GameManager::Platform::Android);
    EXPECT_EQ(GameManager::instance->systemMemory, 8192);
    EXPECT_EQ(QualitySettings::Get().level(), 1);
    // By now the loading screen covers the switch to the landing screen.
    EXPECT_EQ(SceneManager::ActiveSceneName(), kLandingScene);
    EXPECT_TRUE(Loader().loadingScreen->activeSelf());
    h.Seconds(1.5f);
    EXPECT_FALSE(Loader().loadingScreen->activeSelf());
    EXPECT_EQ(GameManager::instance->currentScene, SceneName::LandingScreen);
}

TEST(Startup, LandingLoadStartsOnTheSecondFrame) {
    GameHarness h;
    h.Boot();
    h.Frames(1);
    EXPECT_FALSE(Loader().switching());
    h.Frames(1);
    EXPECT_TRUE(Loader().switching());
}

// The kind is changed before any frame is stepped, and 30 frames go well beyond the second one, on
// which the landing load would otherwise start.
TEST(Startup, NoLandingLoadWhenTheFirstFrameChangedTheSceneKind) {
    GameHarness h;
    h.Boot();
    GameManager::instance->currentScene = SceneName::Garage;
    h.Frames(30);
    EXPECT_FALSE(Loader().switching());
    EXPECT_EQ(SceneManager::ActiveSceneName(), kFirstScene);
}

TEST(Startup, DeviceTierByMemory) {
    struct Case { int memory; float scale; bool fireEffect, nightLight; };
    // The rows sit in pairs on either side of a limit: at 3072 MB the scale rises from 0.6 to 0.7
    // and the fire effect comes on, at 6144 MB it rises to 0.8 and the night light follows.
    for (Case c : {Case{3071, 0.6f, false, false}, Case{3072, 0.7f, true, false}, Case{6143, 0.7f, true, false},
                   Case{6144, 0.8f, true, true}}) {
        GameHarness h({.memoryMb = c.memory});
        h.Boot();
        h.Seconds(0.4f);
        EXPECT_FLOAT_EQ(QualitySettings::Get().renderScale, c.scale) << c.memory;
        EXPECT_EQ(GameManager::instance->userCarNameFireEffect, c.fireEffect) << c.memory;
        EXPECT_EQ(GameManager::instance->nightModeDirectionalLight, c.nightLight) << c.memory;
        EXPECT_FALSE(GameManager::instance->lowEndDevice);
    }
}

TEST(Startup, EveryPersistentComponentKeepsItsFirstInstance) {
    GameHarness h;
    h.Boot();
    h.Frames(1);
    Component* first[] = {GameManager::instance.get(), PlayerPrefsHandler::instance.get(),
                          NetworkClient::instance.get(), SoundManager::instance.get(),
                          ItchManager::instance.get(),   AdsManager::instance.get(),
                          RemoteConfig::instance.get(),  LookForRetention::instance.get(),
                          TextWritingFile::instance.get()};
    for (Component* c : first) ASSERT_NE(c, nullptr);
    // A marker value: if a second copy took over or reset the state, the coins would no longer
    // read 777.
    GameManager::instance->userCoins = 777;
    // Loading the first scene again makes second copies, which must remove themselves.
    h.runtime->LoadSceneImmediate(kFirstScene);
    h.Frames(2);
    Component* after[] = {GameManager::instance.get(), PlayerPrefsHandler::instance.get(),
                          NetworkClient::instance.get(), SoundManager::instance.get(),
                          ItchManager::instance.get(),   AdsManager::instance.get(),
                          RemoteConfig::instance.get(),  LookForRetention::instance.get(),
                          TextWritingFile::instance.get()};
    for (size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(first[i], after[i]) << i;
    EXPECT_EQ(GameManager::instance->userCoins, 777);
    // The instance pointers alone would not show a duplicate that stayed in the scene, so the live
    // objects are counted too.
    EXPECT_EQ(SceneObject::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(SceneObject::FindObjectsOfType<ItchManager>().size(), 1u);
}

// Starts each test with an idle loader. A request made during a switch is held back until it ends,
// so without the three seconds in SetUp a test's own LoadLevel could be queued behind the landing
// load. A failed assertion in SetUp skips the test body.
class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        h.Boot();
        h.Seconds(3);  // first switch to the landing screen done
        ASSERT_FALSE(Loader().switching());
    }
    GameHarness h;
};

TEST_F(LoadingScreen, GarageHoldsOneAndAHalfSecondsThenStartsTheIntro) {
    GameManager::instance->currentScene = SceneName::Garage;
    Loader().LoadLevel(kGarageScene);
    EXPECT_TRUE(h.RunUntil([] { return SceneManager::ActiveSceneName() == kGarageScene; }));
    // 1.4 seconds fall just short of the 1.5 second hold and the further 0.2 pass it, so the
    // screen must come down between 1.4 and 1.6.
    h.Seconds(1.4f);
    EXPECT_TRUE(Loader().loadingScreen->activeSelf());
    // The flag reads false both here and after the hold, so it cannot prove that the intro ran;
    // the tween on the camera pivot does.
    EXPECT_FALSE(GameManager::instance->garageIntro);
    h.Seconds(0.2f);
    EXPECT_FALSE(Loader().loadingScreen->activeSelf());
    // The orbit view takes the flag at once: its intro turn of the camera pivot is under way.
    SceneObject* pivot = SceneObject::Find("CameraHolder");
    ASSERT_NE(pivot, nullptr);
    EXPECT_FALSE(GameManager::instance->garageIntro);
    EXPECT_TRUE(engine::Tweens::IsTweening(&pivot->transform())) << "the intro turn runs";
    EXPECT_EQ(Loader().dynamicKeyLocationText->stringRef.key(), "empty_tips");
}

TEST_F(LoadingScreen, RaceSceneIsUncoveredTheFrameItIsActiveAndHasTheSelectedCar) {
    GameManager::instance->currentScene = SceneName::GameScene;
    GameManager::instance->userLastSelectedCar = 7;
    Loader().LoadLevel(kRaceScenes[0]);
    EXPECT_TRUE(h.RunUntil([] { return SceneManager::ActiveSceneName() == kRaceScenes[0]; }));
    h.Frames(1);
    EXPECT_FALSE(Loader().loadingScreen->activeSelf());
    EXPECT_FALSE(GameManager::instance->garageIntro);
    SceneObject* car = SceneObject::Find("Car7");
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->transform().position().y, 0.33f);
}

TEST_F(LoadingScreen, SliderNeverPassesOneAndTipStaysInRange) {
    GameManager::instance->currentScene = SceneName::Garage;
    Loader().LoadLevel(kGarageScene);
    float highest = 0;
    for (int i = 0; i < 10; ++i) {
        h.Frames(1);
        highest = std::max(highest, Loader().slider->value());
    }
    // EXPECT_FLOAT_EQ lets a tiny excess through, so the upper bound is checked separately.
    EXPECT_LE(highest, 1.0f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
    std::set<int> drawn;
    // With 52 keys, 3000 draws give each about 58 chances, so both ends, 0 and 51, should turn up;
    // the ordered set has them first and last.
    for (int i = 0; i < 3000; ++i) {
        Loader().GameTips();
        drawn.insert(Loader().gameTipsRandomNumber);
        EXPECT_EQ(Loader().tipsKeys.size(), 52u);
    }
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 51);
    EXPECT_EQ(Loader().dynamicKeyLocationText->stringRef.key(),
              "tips_" + std::to_string(Loader().gameTipsRandomNumber));
}

TEST_F(LoadingScreen, TimeScaleZeroHoldsTheWaitButNotTheLoad) {
    GameManager::instance->currentScene = SceneName::Garage;
    Loader().LoadLevel(kGarageScene);
    Time::SetTimeScale(0);
    EXPECT_TRUE(h.RunUntil([] { return SceneManager::ActiveSceneName() == kGarageScene; }));
    // The garage starts at time scale 1, as every screen outside a race does; stop it again.
    h.Frames(2);
    Time::SetTimeScale(0);
    // Frames still step, but scaled time stands still, so these five seconds use up none of the
    // 1.5 second hold.
    h.Seconds(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), kGarageScene);
    EXPECT_TRUE(Loader().loadingScreen->activeSelf());
    Time::SetTimeScale(1);
    h.Seconds(1.6f);
    EXPECT_FALSE(Loader().loadingScreen->activeSelf());
}

TEST_F(LoadingScreen, RequestsDuringASwitchWaitAndOnlyTheLastRunsWhenItEnds) {
    // Each caller sets currentScene before it asks, so the scene that ends up loaded must be
    // the one named by the last request.
    GameManager::instance->currentScene = SceneName::Garage;
    const int loadsBefore = h.runtime->sceneLoadCount();
    Loader().LoadLevel(kGarageScene);
    h.Frames(1);
    GameManager::instance->currentScene = SceneName::LandingScreen;
    Loader().LoadLevel(kLandingScene);
    GameManager::instance->currentScene = SceneName::GameScene;
    Loader().LoadLevel(kRaceScenes[1]);
    EXPECT_TRUE(h.RunUntil([] { return SceneManager::ActiveSceneName() == kGarageScene; }));
    EXPECT_TRUE(h.RunUntil([] { return SceneManager::ActiveSceneName() == kRaceScenes[1]; }));
    h.Seconds(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), kRaceScenes[1]);
    // Three requests, two loads: the garage already under way and then the race. A third load
    // would mean the landing request had run as well.
    EXPECT_EQ(h.runtime->sceneLoadCount(), loadsBefore + 2);
    EXPECT_FALSE(Loader().switching());
    EXPECT_FALSE(Loader().loadingScreen->activeSelf());
}
