#pragma once
// The real game booted headless and walked into the garage, from a store seeded by the test.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/garage/garage.h"
#include "game/garage/location.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"
#include "game/support/tap.h"

class GarageTest : public ::testing::Test {
public:
    // Seeds the store (before the game reads it), then boots and opens the garage; the player
    // is past the garage's first-run tips unless `newPlayer`.
    void Enter(int cash, bool newPlayer = false) {
        h.store.SetInt("userCoins", cash);
        if (!newPlayer) h.store.SetInt("OBS", 1);
        h.Boot();
        h.Seconds(3);
        game::GameManager::instance->currentScene = game::SceneName::Garage;
        engine::SceneObject::Find("LoadScene")->GetComponent<game::LoadSceneController>()->LoadLevel(game::kGarageScene);
        ASSERT_TRUE(h.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == game::kGarageScene &&
                   !engine::SceneObject::Find(game::kLoadingScreenPath);
        }));
        h.Seconds(0.5f);
        ASSERT_TRUE(game::Garage::instance);
    }
    game::Garage& G() { return *game::Garage::instance; }
    game::GameManager& GM() { return *game::GameManager::instance; }
    game::Location& L() { return *G().location; }
    // Taps a button where the garage draws it, as the player does: a hidden or covered one fails
    // the test, and one that takes no clicks ignores the tap.
    void Click(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b);
        TapControl(h, b->gameObject());
    }
    // Taps the shown object at `path`, then lets `wait` seconds pass.
    void TapThen(const std::string& path, float wait) {
        TapPath(h, path);
        h.Seconds(wait);
    }
    // Opens a panel of the car view's left column ("paint_Button", "upgrade_Button", ...).
    void OpenLooks(const char* button) { TapThen(std::string(kLooksColumn) + button, 1); }
    // From the car view onto the road's location panel: Next, the endless card (past the mode
    // panel's first-visit tip), Next.
    void OpenLocationPanel() {
        Click(G().nextButton);
        h.Seconds(0.5f);
        if (Shown(kChallengeTipGotIt)) TapThen(kChallengeTipGotIt, 0.3f);
        TapThen("endless_Button", 0.5f);
        Click(G().nextButton);
        h.Seconds(0.5f);
        ASSERT_EQ(G().nextClickCount, game::GarageStep::LocationPanel);
    }
    static constexpr const char* kLooksColumn =
        "Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/";
    static constexpr const char* kChallengeTipGotIt =
        "GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/"
        "OnboardingInstructionForChallengeMode_GotitButton";
    static float X(const engine::Ref<engine::RectTransform>& r) { return r->anchoredPosition().x; }
    GameHarness h;
};
