// The first scene's objects: those named by a path keep it, and those known only by a
// component field carry that field's name, so tests and tools find them by name.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/preloading_canvas.h"
#include "game/core/sound_manager.h"
#include "game/core/toast_message.h"
#include "game/support/game_harness.h"

using namespace engine;
using namespace game;

namespace {

const SceneObject* At(const char* path) { return SceneObject::Find(path); }

// An unset reference gives nullptr instead of being dereferenced, so a field can be compared
// directly with the result of a lookup, pointer against pointer.
template <class T>
const SceneObject* OwnerOf(const Ref<T>& ref) {
    return ref ? &ref->gameObject() : nullptr;
}

}  // namespace

TEST(FirstSceneObjects, FieldObjectsCarryTheFieldsNames) {
    GameHarness h;
    h.Boot();
    // One frame and no more: the loader begins its switch to the landing screen on the second, and
    // this test looks at the first scene at rest.
    h.Frames(1);
    const SceneObject* loadScene = At("Preloading Canvas/LoadScene");
    ASSERT_NE(loadScene, nullptr);
    const auto& loader = *loadScene->GetComponent<LoadSceneController>();
    // The panel is hidden until a switch, so it is looked up below its parent.
    auto child = [&](const char* path) {
        // The search starts at LoadScene, so paths are relative to it; a missing child gives
        // nullptr, which fails against a field that is set.
        const Transform* t = loadScene->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    EXPECT_EQ(loader.loadingScreen.get(), child("loadingScreen"));
    EXPECT_EQ(OwnerOf(loader.slider), child("loadingScreen/slider"));
    EXPECT_EQ(OwnerOf(loader.gamesTips_Text), child("loadingScreen/gamesTips_Text"));
    // The comparison above would also hold if both sides were null; this rules that out for the
    // panel.
    EXPECT_NE(loader.loadingScreen.get(), nullptr);

    ASSERT_TRUE(PreloadingCanvas::instance);
    const PreloadingCanvas& popups = *PreloadingCanvas::instance;
    // Equal pointers show that the field is wired to the object at that path. The popups keep path
    // names of their own, such as Reward_Popup, while bg_Image below has the field's name.
    EXPECT_EQ(OwnerOf(popups.rewardsPopup_Transform), At("Preloading Canvas/Reward_Popup"));
    EXPECT_EQ(OwnerOf(popups.reward_Text), At("Preloading Canvas/Reward_Popup/RewardMessage_Text"));
    EXPECT_EQ(OwnerOf(popups.rewardClaim_Button), At("Preloading Canvas/Reward_Popup/Claim_Button"));
    EXPECT_EQ(OwnerOf(popups.continueGamePopup_Transform), At("Preloading Canvas/RewardGranted_Popup"));
    EXPECT_EQ(OwnerOf(popups.continueGameButton), At("Preloading Canvas/RewardGranted_Popup/Continue_Button"));
    EXPECT_EQ(OwnerOf(popups.bg_Image), At("Preloading Canvas/bg_Image"));

    ASSERT_TRUE(ToastMessage::instance);
    EXPECT_EQ(OwnerOf(ToastMessage::instance->toast_InstantiateReference),
              At("Preloading Canvas/toast_InstantiateReference"));

    ASSERT_TRUE(SoundManager::instance);
    const SoundManager& hub = *SoundManager::instance;
    // Each row holds a reference into the SoundManager, not a copy, and its path is printed when
    // the row fails.
    struct Named { const char* path; const SoundManager::Source& source; };
    for (const Named& n : {Named{"SoundManager/musicSource", hub.musicSource},
                           Named{"SoundManager/crashSource", hub.crashSource},
                           Named{"SoundManager/onBoardingVoiceOverAudioSource", hub.onBoardingVoiceOverAudioSource},
                           Named{"SoundManager/carEngineStartSound_Multiplayer", hub.carEngineStartSound_Multiplayer}})
        EXPECT_EQ(OwnerOf(n.source), At(n.path)) << n.path;
    EXPECT_NE(At("Audios/LandingBG"), nullptr);
}

TEST(FirstSceneObjects, RewardPopupsWithoutTheirCanvasDoNothing) {
    GameHarness h;  // not booted: no "Preloading Canvas" exists
    SceneObject::Create("GameManager").AddComponent<GameManager>().rvRewardType = 1;
    auto& popups = SceneObject::Create("Stray").AddComponent<PreloadingCanvas>();
    h.Frames(1);
    EXPECT_FALSE(popups.rewardsPopup_Transform);
    EXPECT_FALSE(popups.continueGamePopup_Transform);
    // There is nothing to compare afterwards: the test passes when these calls return with both
    // popups unset and the two frames after them run through.
    popups.RewardsPopupAnimation();
    popups.RewardsForWatchingRewardedVideoAd();
    popups.ContinueAfterLifeReward();
    h.Frames(2);
}
