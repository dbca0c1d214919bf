/*
 * Builds clips from a shape, from given samples and from a resource path, then checks their
 * length, frame count, loudness and names. The placeholder tests lean on generation being
 * repeatable: a path decides the samples, so two calls can be compared value by value. The last
 * test goes through Resources, where the generator has to be registered before a load can reach
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_placeholders.h"
#include "engine/core/runtime.h"
#include "engine/host/engine_runtime.h"

using namespace engine;

namespace {

// Sums in double so that tens of thousands of small squares keep their precision. An empty clip
// gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

}  // namespace

TEST(AudioClip, CreateMakesMonoPlaceholderSamplesOfEachShape) {
    struct Case { ClipShape shape; bool hasSamples; };
    for (Case c : {Case{ClipShape::Silent, false}, Case{ClipShape::Tone, true}, Case{ClipShape::NoiseBurst, true},
                   Case{ClipShape::Chirp, true}}) {
        SCOPED_TRACE(int(c.shape));
        auto clip = AudioClip::Create("Beep", 1.5f, c.shape);
        EXPECT_EQ(clip->name, "Beep");
        EXPECT_FLOAT_EQ(clip->length(), 1.5f);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->hasSamples(), c.hasSamples);
        // A silent clip still has a length but no samples, so the front() and back() reads below
        // would be undefined for it.
        if (!c.hasSamples) continue;
        EXPECT_EQ(clip->frames(), size_t(1.5 * 22050));
        EXPECT_GT(Rms(clip->samples()), 0.05f);
        for (float s : clip->samples()) ASSERT_LE(std::fabs(s), 1.0f);
        // Faded at both ends so a clip never starts or stops with a click.
        EXPECT_NEAR(clip->samples().front(), 0.0f, 1e-3f);
        EXPECT_NEAR(clip->samples().back(), 0.0f, 1e-3f);
    }
}

// 2001 samples over two channels are 1000 whole frames and one sample left over, which is dropped;
// 1000 frames at 1000 Hz last one second.
TEST(AudioClip, FromSamplesDerivesLengthAndDropsPartialFrames) {
    auto clip = AudioClip::FromSamples("st", std::vector<float>(2001, 0.25f), 1000, 2);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 1000u);
    EXPECT_EQ(clip->samples().size(), 2000u);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

TEST(AudioPlaceholders, SamePathGivesTheSameClipOnEveryRun) {
    auto a = MakePlaceholderClip("Sounds/Horn");
    auto b = MakePlaceholderClip("Sounds/Horn");
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_EQ(a->length(), b->length());
    EXPECT_EQ(a->name, "Horn");
}

TEST(AudioPlaceholders, LengthsStayInRangeAndLongClipsAreLonger) {
    struct Case { const char* path; float minSeconds, maxSeconds; };
    const Case cases[] = {
        {"Sounds/Horn", 0.5f, 3.0f},
        {"Sounds/NearMiss", 0.5f, 3.0f},
        {"Sounds/EmojiSounds/Emoji_3", 0.5f, 3.0f},
        {"Sounds/CarSkidSounds/AsphaltSkid", 0.5f, 3.0f},
        {"Sounds/BGM/Landing_Slide", 8.0f, 16.0f},
        {"Sounds/RaceMusic/Track2", 8.0f, 16.0f},
        {"Sounds/EngineLoop", 8.0f, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = MakePlaceholderClip(c.path);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        EXPECT_EQ(clip->frequency(), 22050);
        // The length is a float, so the product can land just below a whole number; rounding finds
        // the frame count where a plain cast could lose one.
        EXPECT_EQ(clip->frames(), size_t(std::lround(double(clip->length()) * 22050)));
        EXPECT_GT(Rms(clip->samples()), 0.01f);
    }
}

// The two paths differ in their last character only, so the whole path has to count.
TEST(AudioPlaceholders, DifferentPathsSoundDifferent) {
    auto a = MakePlaceholderClip("Sounds/EmojiSounds/Emoji_0");
    auto b = MakePlaceholderClip("Sounds/EmojiSounds/Emoji_1");
    EXPECT_NE(a->samples(), b->samples());
}

TEST(AudioPlaceholders, ResourcesGenerateClipsOnlyUnderSounds) {
    EngineRuntime rt;
    RegisterAudioPlaceholders(Resources::Get());
    auto clip = Resources::Load<AudioClip>("Sounds/CarPurchaseEngineSound/3");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "3");
    // The pointers are compared: a second load hands back the same clip and does not generate
    // another.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/CarPurchaseEngineSound/3"), clip);
    EXPECT_FALSE(Resources::Load<AudioClip>("Cars/Car3"));

    // An asset registered under Sounds wins over the generator.
    auto real = AudioClip::FromSamples("", {0.1f, 0.2f}, 8000);
    Resources::Get().RegisterAsset("Sounds/Recorded", real);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Recorded"), real);
}
