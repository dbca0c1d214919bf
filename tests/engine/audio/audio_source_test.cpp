/*
 * Follows a source's own idea of playback, its position, its playing state and its gain, without
 * rendering sound. Stepping the runtime moves the position on real time, so a time scale of zero
 * does not hold it; 64 steps of kDt make one second. Tests step to just before a clip's end and
 * then once more, which pins the ending to a single frame. A source counts as playing while its
 * main clip, a pending delay or a one-shot is active, and pausing suspends that.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "audio_test_support.h"

using namespace engine;
using audio_test::ConstantClip;
using audio_test::kDt;

namespace {

struct SourceFixture : ::testing::Test {
    EngineRuntime rt;

    // Built in one batch so the clip is set before the source wakes.
    AudioSource& MakeSource(float clipSeconds, bool playOnAwake = false) {
        rt.BeginBuild();
        auto& s = SceneObject::Create("Speaker").AddComponent<AudioSource>();
        s.clip = ConstantClip(clipSeconds);
        s.playOnAwake = playOnAwake;
        rt.EndBuild();
        return s;
    }
};

// Plays from its Update, as game code does.
struct PlaysInUpdate : Component {
    // Has to be set before the first step, since Update uses it without a check.
    AudioSource* source = nullptr;
    bool played = false;
    void Update() override {
        // Plays once only; calling Play in every Update would keep sending the clip back to its
        // start.
        if (!played) source->Play();
        played = true;
    }
};

}  // namespace

TEST_F(SourceFixture, PlaysOnAwakeOnlyWhenAskedAndAgainWhenReEnabled) {
    AudioSource& awake = MakeSource(1.0f, true);
    AudioSource& quiet = MakeSource(1.0f, false);
    EXPECT_TRUE(awake.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());

    // Moves the position to 0.25 s first, so that the zero after re-enabling shows a real restart.
    rt.StepFrames(16, kDt);
    awake.gameObject().SetActive(false);
    EXPECT_FALSE(awake.isPlaying());
    awake.gameObject().SetActive(true);
    EXPECT_TRUE(awake.isPlaying());
    EXPECT_EQ(awake.time(), 0.0f);  // starts over
}

TEST_F(SourceFixture, NonLoopingClipEndsOnRealTimeEvenWithTheGamePaused) {
    AudioSource& s = MakeSource(1.0f);
    Time::SetTimeScale(0);
    s.Play();
    rt.StepFrames(32, kDt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.5f);
    // 32 + 31 steps are one short of a second, so the clip still plays; the next step ends it and
    // sets the position back to 0.
    rt.StepFrames(31, kDt);
    EXPECT_TRUE(s.isPlaying());
    rt.Step(kDt);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(SourceFixture, PitchScalesHowFastTheClipRuns) {
    struct Case { float pitch; int framesToEnd; };
    // The number of frames is 64 / pitch for a clip of one second.
    for (Case c : {Case{2.0f, 32}, Case{0.5f, 128}, Case{1.0f, 64}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& s = MakeSource(1.0f);
        s.pitch = c.pitch;
        s.Play();
        rt.StepFrames(c.framesToEnd - 1, kDt);
        EXPECT_TRUE(s.isPlaying());
        rt.Step(kDt);
        EXPECT_FALSE(s.isPlaying());
    }
}

TEST_F(SourceFixture, LoopingClipWrapsAndPlaysOn) {
    AudioSource& s = MakeSource(1.0f);
    s.loop = true;
    s.Play();
    // 80 steps are 1.25 s, which wraps to 0.25 in a clip of one second.
    rt.StepFrames(64 + 16, kDt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
}

TEST_F(SourceFixture, PlayDelayedWaitsOnRealTimeAndCountsAsPlaying) {
    AudioSource& s = MakeSource(1.0f);
    Time::SetTimeScale(0);
    s.PlayDelayed(0.5f);
    EXPECT_TRUE(s.isPlaying());
    // The steps that use up the delay do not also move the clip. It then needs its own 64 steps,
    // given below as 16 and 48.
    rt.StepFrames(32, kDt);
    EXPECT_EQ(s.time(), 0.0f);  // the wait just ended
    rt.StepFrames(16, kDt);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    rt.StepFrames(48, kDt);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SourceFixture, PlayDuringAFrameFirstMovesInTheNextFrame) {
    AudioSource& s = MakeSource(1.0f);
    auto& driver = SceneObject::Create("Driver").AddComponent<PlaysInUpdate>();
    driver.source = &s;
    // The step in which Play is called does not move the position, so the clip still gets its 64
    // full steps: 63 leave it playing and one more ends it.
    rt.Step(kDt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    rt.StepFrames(63, kDt);
    EXPECT_TRUE(s.isPlaying());
    rt.Step(kDt);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SourceFixture, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    rt.StepFrames(32, kDt);
    s.PlayOneShot(ConstantClip(1.0f), 0.5f);
    s.PlayOneShot(ConstantClip(0.25f));
    EXPECT_FLOAT_EQ(s.time(), 0.5f);  // one-shots leave the main clip alone

    rt.StepFrames(32, kDt);  // main clip ends, first one-shot still half way
    // isPlaying covers one-shots too, while time() describes the main clip alone and is back at 0.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    rt.StepFrames(32, kDt);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SourceFixture, PauseHoldsPositionAndStopEndsEverything) {
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    s.PlayOneShot(ConstantClip(1.0f));
    rt.StepFrames(16, kDt);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // 100 steps are over 1.5 s, longer than either clip has left, so both would have ended had the
    // pause not held them.
    rt.StepFrames(100, kDt);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);

    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(SourceFixture, IgnoresPlayWithoutClipOrWhileDisabledAndStopsWhenDisabled) {
    AudioSource& s = MakeSource(1.0f);
    // Keeps the clip alive while the field is set to null, so it can be put back.
    auto clip = s.clip;
    s.clip = nullptr;
    s.Play();
    EXPECT_FALSE(s.isPlaying());

    s.clip = clip;
    s.SetEnabled(false);
    s.Play();
    s.PlayOneShot(clip);
    EXPECT_FALSE(s.isPlaying());

    s.SetEnabled(true);
    s.Play();
    s.PlayOneShot(clip);
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // Enabling again does not resume what disabling ended; the main clip and the one-shot are both
    // gone.
    s.SetEnabled(true);
    EXPECT_FALSE(s.isPlaying());  // not playOnAwake
}

TEST_F(SourceFixture, ClipChangedWhilePlayingTakesEffectOnTheNextPlay) {
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    s.clip = ConstantClip(0.25f);
    rt.StepFrames(32, kDt);
    // A position of 0.5 s is beyond the new clip's 0.25 s, so the source is still running the old
    // one. After the next Play, 16 steps are enough to end it.
    EXPECT_FLOAT_EQ(s.time(), 0.5f);
    s.Play();
    rt.StepFrames(16, kDt);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourceFalloff, LinearBetweenMinAndMaxDistance) {
    struct Case { float distance, expected; };
    // At distance 6 the result is (10 - 6) / (10 - 2) = 0.5.
    for (Case c : {Case{0, 1}, Case{2, 1}, Case{6, 0.5f}, Case{10, 0}, Case{50, 0}}) {
        EXPECT_FLOAT_EQ(AudioSource::DistanceFalloff(c.distance, 2, 10), c.expected) << c.distance;
    }
    // A range that is empty or upside down: full inside minDistance, silent outside.
    EXPECT_EQ(AudioSource::DistanceFalloff(5, 5, 5), 1.0f);
    EXPECT_EQ(AudioSource::DistanceFalloff(5.5f, 5, 5), 0.0f);
    EXPECT_EQ(AudioSource::DistanceFalloff(4, 5, 2), 1.0f);
    EXPECT_EQ(AudioSource::DistanceFalloff(6, 5, 2), 0.0f);
}

TEST_F(SourceFixture, EffectiveGainBlendsFalloffBySpatialBlendAndHonoursMute) {
    AudioSource& s = MakeSource(1.0f);
    s.volume = 0.8f;
    s.minDistance = 2;
    s.maxDistance = 10;
    s.transform().SetPosition({0, 0, 6});
    s.spatialBlend = 1;
    EXPECT_FLOAT_EQ(s.EffectiveGain(), 0.8f);  // no listener: no fall-off

    auto& ears = SceneObject::Create("Ears").AddComponent<AudioListener>();
    struct Case { float z, blend, expected; };
    // The blend mixes full level with the fall-off before the volume applies. At z = 20 the
    // fall-off is 0, so a blend of 0.5 gives 0.5 * 0.8 = 0.4, the same as a full blend at z = 6,
    // where the fall-off is 0.5.
    for (Case c : {Case{6, 1, 0.4f}, Case{6, 0, 0.8f}, Case{20, 0.5f, 0.4f}, Case{1, 1, 0.8f}, Case{20, 1, 0}}) {
        s.transform().SetPosition({0, 0, c.z});
        s.spatialBlend = c.blend;
        EXPECT_FLOAT_EQ(s.EffectiveGain(), c.expected) << c.z << " blend " << c.blend;
    }
    s.spatialBlend = 1;
    s.transform().SetPosition({0, 0, 6});
    // The listener now stands at the source, which brings back the full volume: what counts is the
    // distance between them, not from the origin.
    ears.transform().SetPosition({0, 0, 6});
    EXPECT_FLOAT_EQ(s.EffectiveGain(), 0.8f);
    s.mute = true;
    EXPECT_EQ(s.EffectiveGain(), 0.0f);
}
