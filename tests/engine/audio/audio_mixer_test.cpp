/*
 * Checks the mixer's arithmetic without rendering any sound. Snapshots hold a decibel level per
 * group, transitions blend those levels, and an exposed parameter is added on top. A group's
 * effective gain multiplies the linear gains from itself up to the master, so a change high in the
 * tree reaches everything below it. Most transitions are driven by stepping the runtime, where 64
 * steps of kDt make one second; the last test calls Advance itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/decibels.h"
#include "engine/core/runtime.h"
#include "engine/host/engine_runtime.h"
#include "audio_test_support.h"

using namespace engine;
using audio_test::kDt;

namespace {

// Master -> SFX -> Engine, Master -> Music; snapshots "Play" (all 0 dB) and "Quiet".
struct MixerFixture : ::testing::Test {
    // Stepping this runtime is what moves the fixture's mixer through a transition.
    EngineRuntime rt;
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Sfx");
    std::shared_ptr<AudioMixerGroup> master = mixer->master();
    std::shared_ptr<AudioMixerGroup> sfx = mixer->AddGroup("SFX");
    // A group added without a parent goes under the master, as SFX and Music do; this one is
    // placed below SFX.
    std::shared_ptr<AudioMixerGroup> engineGroup = mixer->AddGroup("Engine", sfx.get());
    std::shared_ptr<AudioMixerGroup> music = mixer->AddGroup("Music");
    // Added first, so its levels apply until a transition is made.
    std::shared_ptr<AudioMixerSnapshot> play = mixer->AddSnapshot("Play");
    std::shared_ptr<AudioMixerSnapshot> quiet = mixer->AddSnapshot("Quiet");

    // Gives the target the full weight and the other snapshot none. Weights are matched to
    // snapshots by position, so both arrays have to keep the same order.
    void TransitionTo(const std::shared_ptr<AudioMixerSnapshot>& to, float seconds) {
        const std::array snaps{play, quiet};
        const std::array weights{to == play ? 1.0f : 0.0f, to == quiet ? 1.0f : 0.0f};
        mixer->TransitionToSnapshots(snaps, weights, seconds);
    }
};

}  // namespace

TEST(Decibels, MapToLinearGainWithMinus80AsSilence) {
    struct Case { float dB, gain; };
    // Gain is 10^(dB/20), so -6.0206 dB is 0.5. By that formula -80 dB would be 0.0001, but it is
    // cut to 0, while -79.9 dB still gives a small gain; the tolerance is tight enough to tell
    // them apart.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-79.9f, 1.0115e-4f}, Case{-80, 0},
                   Case{-200, 0}, Case{6.0206f, 2}}) {
        EXPECT_NEAR(DecibelsToGain(c.dB), c.gain, 1e-5f) << c.dB;
    }
}

TEST_F(MixerFixture, GroupsFormPathsUnderMasterAndAreFoundByPath) {
    EXPECT_EQ(engineGroup->path(), "Master/SFX/Engine");
    EXPECT_EQ(engineGroup->parent(), sfx.get());

    // A query may leave out the leading "Master" or end in a slash, and a match brings the groups
    // below it, parent first. Names match as whole path parts, which is why "SF" finds nothing.
    struct Case { const char* query; std::vector<AudioMixerGroup*> expected; };
    const Case cases[] = {
        {"", {master.get(), sfx.get(), engineGroup.get(), music.get()}},
        {"Master", {master.get(), sfx.get(), engineGroup.get(), music.get()}},
        {"SFX", {sfx.get(), engineGroup.get()}},
        {"Master/SFX/", {sfx.get(), engineGroup.get()}},
        {"SFX/Engine", {engineGroup.get()}},
        {"Music", {music.get()}},
        {"SF", {}},
        {"Voice", {}},
    };
    for (const Case& c : cases) {
        std::vector<AudioMixerGroup*> got;
        for (auto& g : mixer->FindMatchingGroups(c.query)) got.push_back(g.get());
        EXPECT_EQ(got, c.expected) << "query '" << c.query << "'";
    }
    EXPECT_EQ(mixer->FindSnapshot("Quiet"), quiet);
    EXPECT_EQ(mixer->FindSnapshot("Loud"), nullptr);
}

TEST_F(MixerFixture, HandedOutGroupsKeepTheirMixerAlive) {
    std::weak_ptr<AudioMixer> weak = mixer;
    auto group = engineGroup;
    mixer.reset();
    // Drops the fixture's own handles so that the local group is the last one. The mixer must then
    // live through it, and go away with it, which a reference cycle would prevent.
    master.reset(); sfx.reset(); engineGroup.reset(); music.reset(); play.reset(); quiet.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_FLOAT_EQ(group->EffectiveGain(), 1.0f);
    group.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(MixerFixture, EffectiveGainIsTheProductOfTheChainAndSilenceAtMinus80) {
    play->SetVolume(*sfx, -6.0206f);
    play->SetVolume(*engineGroup, -6.0206f);
    // Engine and SFX are at half gain each, so the chain gives 0.5 * 0.5.
    EXPECT_NEAR(engineGroup->EffectiveGain(), 0.25f, 1e-5f);  // first snapshot rules before any transition
    EXPECT_NEAR(sfx->EffectiveGain(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(music->EffectiveGain(), 1.0f);

    play->SetVolume(*master, -80);
    for (auto& g : {master, sfx, engineGroup, music}) EXPECT_EQ(g->EffectiveGain(), 0.0f) << g->path();
}

TEST_F(MixerFixture, ExposedParameterScalesItsGroupOnTopOfTheSnapshot) {
    mixer->ExposeVolume("MainSFXVolume", *sfx);
    // A value no parameter has, so the 0 read next shows that GetFloat wrote it. For an unknown
    // name GetFloat returns false and leaves the variable alone.
    float dB = 123;
    EXPECT_TRUE(mixer->GetFloat("MainSFXVolume", dB));
    EXPECT_EQ(dB, 0.0f);
    EXPECT_FALSE(mixer->SetFloat("MusicVol", -80));
    EXPECT_FALSE(mixer->GetFloat("MusicVol", dB));
    EXPECT_EQ(dB, 0.0f);

    play->SetVolume(*sfx, -6.0206f);
    ASSERT_TRUE(mixer->SetFloat("MainSFXVolume", -6.0206f));
    EXPECT_TRUE(mixer->GetFloat("MainSFXVolume", dB));
    EXPECT_FLOAT_EQ(dB, -6.0206f);
    // The snapshot and the parameter take off about 6 dB each, which makes a quarter. Engine
    // inherits this from SFX, while Music is outside that branch.
    EXPECT_NEAR(sfx->EffectiveGain(), 0.25f, 1e-5f);
    EXPECT_NEAR(engineGroup->EffectiveGain(), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(music->EffectiveGain(), 1.0f);

    mixer->SetFloat("MainSFXVolume", -80);
    EXPECT_EQ(engineGroup->EffectiveGain(), 0.0f);
    EXPECT_FLOAT_EQ(mixer->GroupVolumeDb(*sfx), -6.0206f);  // the snapshot level is untouched
}

TEST_F(MixerFixture, TransitionMovesInDecibelsOnRealTimeAndReachesTheTarget) {
    quiet->SetVolume(*sfx, -80);
    quiet->SetVolume(*music, -20);
    Time::SetTimeScale(0);  // a paused game still fades
    TransitionTo(quiet, 1.0f);
    EXPECT_TRUE(mixer->inTransition());
    EXPECT_EQ(mixer->GroupVolumeDb(*sfx), 0.0f);

    rt.StepFrames(32, kDt);
    // Half of the way from 0 to -80 dB is -40 dB, a gain of 0.01. Music covers its 20 dB in the
    // same time, so both arrive together.
    EXPECT_FLOAT_EQ(mixer->GroupVolumeDb(*sfx), -40.0f);
    EXPECT_FLOAT_EQ(mixer->GroupVolumeDb(*music), -10.0f);
    EXPECT_NEAR(sfx->EffectiveGain(), 0.01f, 1e-5f);

    rt.StepFrames(32, kDt);
    EXPECT_FALSE(mixer->inTransition());
    EXPECT_EQ(mixer->GroupVolumeDb(*sfx), -80.0f);
    EXPECT_EQ(sfx->EffectiveGain(), 0.0f);
    EXPECT_NEAR(music->EffectiveGain(), 0.1f, 1e-5f);
    // Steps after the end must not carry the level past its target.
    rt.StepFrames(10, kDt);
    EXPECT_EQ(mixer->GroupVolumeDb(*sfx), -80.0f);
}

TEST_F(MixerFixture, ZeroSecondsAppliesAtOnceAndANewTransitionStartsFromWhereItIs) {
    quiet->SetVolume(*sfx, -80);
    TransitionTo(quiet, 0);
    EXPECT_FALSE(mixer->inTransition());
    EXPECT_EQ(mixer->GroupVolumeDb(*sfx), -80.0f);

    TransitionTo(play, 1.0f);
    rt.StepFrames(16, kDt);
    // A quarter of the second has passed, so the level has risen 20 of the 80 dB.
    EXPECT_FLOAT_EQ(mixer->GroupVolumeDb(*sfx), -60.0f);
    TransitionTo(quiet, 1.0f);  // interrupted: heads back from -60
    rt.StepFrames(32, kDt);
    // The new fade covers the 20 dB from -60 to -80 in its own full second, so half of it gives
    // -70. Starting again from the Play level would give -40.
    EXPECT_FLOAT_EQ(mixer->GroupVolumeDb(*sfx), -70.0f);
}

TEST_F(MixerFixture, WeightsBlendSnapshotsAndAreNormalised) {
    quiet->SetVolume(*sfx, -80);
    const std::array snaps{play, quiet};
    struct Case { std::array<float, 2> weights; float expectedDb; };
    // Weights are divided by their sum and the levels blended in decibels: {3, 1} becomes 0.75 and
    // 0.25, so 0.25 * -80 = -20 dB.
    for (Case c : {Case{{1, 0}, 0}, Case{{0, 1}, -80}, Case{{0.5f, 0.5f}, -40}, Case{{3, 1}, -20}}) {
        mixer->TransitionToSnapshots(snaps, c.weights, 0);
        EXPECT_FLOAT_EQ(mixer->GroupVolumeDb(*sfx), c.expectedDb) << c.weights[0] << "," << c.weights[1];
    }
}

TEST_F(MixerFixture, CallsWithoutAnyUsableSnapshotChangeNothing) {
    quiet->SetVolume(*sfx, -30);
    TransitionTo(quiet, 0);
    auto other = AudioMixer::Create("Bg");
    auto foreign = other->AddSnapshot("Silent");
    foreign->SetVolume(*other->master(), -80);

    // Three calls that give nothing to blend: a snapshot of another mixer, weights that add up to
    // zero and so cannot be normalised, and no weights at all. With zero seconds, any effect would
    // show at once.
    const std::array foreignOnly{foreign};
    mixer->TransitionToSnapshots(foreignOnly, std::array{1.0f}, 0);
    const std::array snaps{play, quiet};
    mixer->TransitionToSnapshots(snaps, std::array{0.0f, 0.0f}, 0);
    mixer->TransitionToSnapshots(snaps, std::array<float, 0>{}, 0);
    EXPECT_EQ(mixer->GroupVolumeDb(*sfx), -30.0f);
    EXPECT_EQ(mixer->GroupVolumeDb(*master), 0.0f);

    foreign->SetVolume(*sfx, -80);  // a group of another mixer is ignored
    EXPECT_EQ(foreign->Volume(*sfx), 0.0f);
}

TEST(AudioMixerWithoutRuntime, TransitionsAdvanceByHand) {
    auto mixer = AudioMixer::Create("M");
    auto group = mixer->AddGroup("G");
    auto a = mixer->AddSnapshot("A");
    auto b = mixer->AddSnapshot("B");
    b->SetVolume(*group, -10);
    mixer->TransitionToSnapshots(std::array{a, b}, std::array{0.0f, 1.0f}, 2.0f);
    // A quarter of the two seconds takes the level to -2.5 dB. The next call goes far past the
    // end, and the level stops at the target.
    mixer->Advance(0.5f);
    EXPECT_FLOAT_EQ(mixer->GroupVolumeDb(*group), -2.5f);
    mixer->Advance(5.0f);
    EXPECT_FLOAT_EQ(mixer->GroupVolumeDb(*group), -10.0f);
    EXPECT_FALSE(mixer->inTransition());
}
