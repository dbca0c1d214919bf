// The landing music: a short component with its builder, tested in the real first scene.
// New components can follow this trio: audio_object.{h,cpp}, audio_object_build.cpp, this test.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/core/audio_object.h"
#include "game/core/sound_manager.h"
#include "game/support/game_harness.h"

using namespace game;

TEST(AudioObject, PlaysTheLandingMusicOnItsSourceThroughTheMusicBus) {
    GameHarness h;
    h.Boot();
    h.Frames(1);
    ASSERT_TRUE(AudioObject::instance);
    engine::SceneObject* holder = engine::SceneObject::Find("Audios/LandingBG");
    ASSERT_NE(holder, nullptr);
    engine::AudioSource* source = holder->GetComponent<engine::AudioSource>();
    EXPECT_EQ(AudioObject::instance->landingBGMusic.get(), source);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip, engine::Resources::Load<engine::AudioClip>("Sounds/BGM/Landing_Slide"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    // The music fades with the background mixer, not with the effects.
    ASSERT_TRUE(source->outputAudioMixerGroup);
    EXPECT_EQ(&source->outputAudioMixerGroup->audioMixer(), SoundManager::instance->bgAudioMixer.get());
}

TEST(AudioObject, ASecondCopyRemovesItselfAndTheFirstKeepsPlaying) {
    GameHarness h;
    h.Boot();
    h.Frames(1);
    AudioObject* first = AudioObject::instance.get();
    engine::Ref<engine::SceneObject> copy = &BuildAudioObject(SoundManager::instance.get());
    h.Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AudioObject::instance.get(), first);
    EXPECT_TRUE(first->landingBGMusic->isPlaying());
    EXPECT_TRUE(first->gameObject().IsPersistent());
}
