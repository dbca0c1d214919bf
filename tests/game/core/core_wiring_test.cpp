// The core components are in place once the first scene has started.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/core/audio_object.h"
#include "game/core/game_manager.h"
#include "game/core/preloading_canvas.h"
#include "game/core/sound_manager.h"
#include "game/core/toast_message.h"
#include "game/online/network_client.h"
#include "game/support/game_harness.h"

using namespace game;

// Seeds the store, boots the game and runs one frame, then reads the core singletons to see that
// the stored values arrived and that the sound, popup and toast objects exist with their parts.
// The store must be written before Boot, because the checks expect the loaded fields to hold those
// values after the first frame.
TEST(CoreWiring, FirstSceneLoadsTheStoreAndBuildsSoundPopupsAndToasts) {
    GameHarness h;
    h.store.SetInt("userCoins", 4200);
    h.store.SetString("C3CNB", "PLATE");
    h.Boot();
    h.Frames(1);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->userCoins, 4200);
    // The 3 in the key C3CNB is the car index, so the text lands in slot 3 of namePlate.
    EXPECT_EQ(GameManager::instance->namePlate[3], "PLATE");
    ASSERT_TRUE(SoundManager::instance);
    EXPECT_TRUE(SoundManager::instance->sfxAudioMixer);
    EXPECT_TRUE(SoundManager::instance->onBoardingVoiceOverAudioSource);
    ASSERT_TRUE(AudioObject::instance);
    EXPECT_TRUE(AudioObject::instance->landingBGMusic->isPlaying());
    ASSERT_TRUE(PreloadingCanvas::instance);
    EXPECT_TRUE(PreloadingCanvas::instance->rewardClaim_Button);
    ASSERT_TRUE(ToastMessage::instance);
    NetworkClient::instance->ToastMessage_String = "Hello";
    ToastMessage::instance->ToastMessagePass();
    h.Frames(1);
    EXPECT_NE(engine::SceneObject::Find("ToastTesting(Clone)"), nullptr);
}
