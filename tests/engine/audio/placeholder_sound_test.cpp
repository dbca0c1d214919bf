// What a player hears from the placeholder clips: music that sounds like music at a bearable
// level, short shaped effects, and voice lines spoken from their names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_placeholders.h"
#include "engine/audio/placeholder_effects.h"
#include "engine/audio/spoken_words.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace engine;

namespace {

// n counts samples; an empty window gives 0 instead of dividing by zero.
float Rms(const float* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return n ? float(std::sqrt(sum / double(n))) : 0.0f;
}

// Full scale, an RMS of 1, is 0 dB, and an RMS of about 0.126 is -18 dB. Silence gives minus
// infinity.
float Dbfs(float rms) { return 20 * std::log10(rms); }

// Zero crossings a second over a window: the pitch a steady tone would hold.
float CrossingsPerSecond(const float* s, size_t n, int rate) {
    // A sine crosses twice a cycle, so 100 Hz reads as about 200. That is enough here, where only
    // ratios between windows matter. A sample of exactly 0 counts as positive.
    int crossings = 0;
    for (size_t i = 1; i < n; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return float(crossings) * float(rate) / float(n);
}

// Writes a minimal mono 16-bit PCM WAVE file: a 44-byte header, then the samples.
void WriteWav16(const std::filesystem::path& file, const std::vector<int16_t>& samples, int rate) {
    // Writes the low byte first whatever the host's byte order, as WAVE files require.
    auto le = [](std::ofstream& o, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) o.put(char((v >> (8 * i)) & 0xff));
    };
    std::ofstream o(file, std::ios::binary);
    const uint32_t data = uint32_t(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data. For
    // 11025 samples the data is 22050 bytes and this field 22086.
    le(o, 36 + data, 4);
    o.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes
    // per frame and bits per sample, in that order.
    le(o, 16, 4);
    le(o, 1, 2);
    le(o, 1, 2);
    le(o, uint32_t(rate), 4);
    le(o, uint32_t(rate * 2), 4);
    le(o, 2, 2);
    le(o, 16, 2);
    o.write("data", 4);
    le(o, data, 4);
    // Going through uint16_t keeps the two's complement bits, so -1 is written as ff ff.
    for (int16_t s : samples) le(o, uint16_t(s), 2);
}

}  // namespace

TEST(PlaceholderMusic, EachTrackIsALoopAtAboutMinus18DbfsThatIsNotOneSteadyTone) {
    const char* tracks[] = {"Sounds/BGM/Landing_Slide", "Sounds/BGM/GamePlayBGM/DoWhatYaLike",
                            "Sounds/BGM/GamePlayBGM/ForeverInstrumental_Artlist", "Sounds/BGM/GamePlayBGM/Inspirational_Beat"};
    // Whole sample vectors are the keys, so two tracks with identical sound would collapse into
    // one entry and fail the size check at the end.
    std::set<std::vector<float>> distinct;
    for (const char* path : tracks) {
        SCOPED_TRACE(path);
        auto clip = MakePlaceholderClip(path);
        const std::vector<float>& s = clip->samples();
        const int rate = clip->frequency();
        // Asserted rather than expected: the window loops below need sound to work on. Over 6
        // seconds there are about 60 level windows and 12 pitch windows.
        ASSERT_GT(clip->length(), 6.0f);
        EXPECT_NEAR(Dbfs(Rms(s.data(), s.size())), -18.0f, 1.0f);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 1.0f);
        // The loop joins up: its last sample leads into its first as neighbours do.
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.1f);
        // A beat: the level of tenth-second windows rises and falls.
        const size_t window = size_t(rate / 10);
        std::vector<float> levels;
        // Only whole windows are measured; a shorter tail is left out.
        for (size_t at = 0; at + window <= s.size(); at += window) levels.push_back(Rms(&s[at], window));
        const auto [quiet, loud] = std::minmax_element(levels.begin(), levels.end());
        EXPECT_GT(*loud, 2 * *quiet);
        // More than one pitch: half-second windows do not all cross zero at one rate.
        std::vector<float> pitches;
        // Five tenth-second windows make the half second, long enough for crossing counts to be
        // steady.
        for (size_t at = 0; at + 5 * window <= s.size(); at += 5 * window)
            pitches.push_back(CrossingsPerSecond(&s[at], 5 * window, rate));
        const auto [low, high] = std::minmax_element(pitches.begin(), pitches.end());
        EXPECT_GT(*high, *low * 1.1f);
        distinct.insert(s);
    }
    EXPECT_EQ(distinct.size(), std::size(tracks));
}

// A loop made once reads back sample for sample; a damaged or missing one is synthesised again.
TEST(PlaceholderMusic, ALoopMadeOnceIsTheSynthesisedLoopAndADamagedOneIsMadeAgain) {
    const std::string path = "Sounds/BGM/GamePlayBGM/DoWhatYaLike";
    // The second argument is the folder for voice files and the third the folder for ready-made
    // loops. With both empty this is the reference that the other results are compared with.
    const std::vector<float> synthesised = MakePlaceholderClip(path, {}, {})->samples();
    // The build's own loops, when it made them, are the same too.
    EXPECT_EQ(MakePlaceholderClip(path)->samples(), synthesised);

    TempDir dir;
    ASSERT_TRUE(WriteMusicLoop(path, dir.path()));
    const auto made = MakePlaceholderClip(path, {}, dir.path());
    EXPECT_EQ(made->name, "DoWhatYaLike");
    EXPECT_EQ(made->frequency(), 22050);
    // Exact equality holds because the file stores raw 32-bit floats, so nothing is rounded on the
    // way through.
    EXPECT_EQ(made->samples(), synthesised);

    // The loop's file name is its whole path with the slashes turned into underscores, so tracks
    // in different folders can share one directory.
    const std::filesystem::path file = dir / "Sounds_BGM_GamePlayBGM_DoWhatYaLike.f32";
    ASSERT_TRUE(std::filesystem::exists(file));
    // A good file holds exactly 4 bytes for each sample. These miss that size by everything, by 4
    // bytes too few and by 1 too many. The zero bytes would read as silence, so a wrongly accepted
    // file could not match the synthesised loop.
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {{"empty", ""}, {"one sample short", std::string((synthesised.size() - 1) * 4, '\0')},
                   {"one byte long", std::string(synthesised.size() * 4 + 1, '\0')}};
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        WriteBytes(file, d.bytes);
        EXPECT_EQ(MakePlaceholderClip(path, {}, dir.path())->samples(), synthesised);
    }
}

TEST(PlaceholderEffects, PathsPickShapesThatAreShortAndStartAndEndInSilence) {
    struct Case {
        const char* path;
        EffectShape shape;
        bool decays;  // a one-off hit, louder at its start than at its end
    };
    // The shape may come from a folder as well as from the clip's own name: the clip called 3 is a
    // Rumble because of the folder it is in.
    const Case cases[] = {
        {"Sounds/Crash/MojorCrash1", EffectShape::Crash, true},
        {"Sounds/Crash/Small_Hit", EffectShape::Crash, true},
        {"Sounds/CarSkidSounds/AsphaltSkid", EffectShape::Skid, false},
        {"Sounds/CarSkidSounds/LeftRight/Skid2", EffectShape::Skid, false},
        {"Sounds/GameTimer/TimerTickA_10Sec", EffectShape::Tick, false},
        {"Sounds/ElectricFence", EffectShape::Crackle, false},
        {"Sounds/NearMiss", EffectShape::Whoosh, false},
        {"Sounds/TunnelTravellingSound", EffectShape::Rumble, false},
        {"Sounds/CarPurchaseEngineSound/3", EffectShape::Rumble, false},
        {"Sounds/Horn", EffectShape::Horn, false},
        {"Sounds/UI/ButtonClick", EffectShape::Click, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(EffectShapeFor(c.path, 0), c.shape);
        auto clip = MakePlaceholderClip(c.path);
        const std::vector<float>& s = clip->samples();
        // Stops here on an empty clip, because front and back need at least one sample.
        ASSERT_FALSE(s.empty());
        EXPECT_GE(clip->length(), 0.5f);
        EXPECT_LE(clip->length(), 3.0f);
        // A clip that began or ended away from zero would click when played.
        EXPECT_NEAR(s.front(), 0.0f, 1e-3f);
        EXPECT_NEAR(s.back(), 0.0f, 1e-3f);
        for (float v : s) ASSERT_LE(std::fabs(v), 1.0f);
        EXPECT_GT(Rms(s.data(), s.size()), 0.005f);
        if (c.decays) {
            const size_t quarter = s.size() / 4;
            // The first quarter must have more than four times the RMS of the last, a drop of
            // about 12 dB.
            EXPECT_GT(Rms(s.data(), quarter), 4 * Rms(&s[3 * quarter], quarter));
        }
    }
}

TEST(VoiceLines, WordsComeFromTheClipName) {
    // A new word starts at a capital and where letters meet digits, and a run of underscores and
    // spaces makes one gap. A lone capital is a word of its own, so IAm gives "i am". Spelling is
    // left as it stands, as in "assistent".
    const std::pair<const char*, const char*> names[] = {
        {"JustMiss", "just miss"},
        {"IAmMariaYourAssistent", "i am maria your assistent"},
        {"3_2_1 _GO", "3 2 1 go"},
        {"Small_Hit1", "small hit 1"},
        {"ASmoothRaceNeverMadeASkillfulRacer", "a smooth race never made a skillful racer"},
        {"FewSecondsAwayV2", "few seconds away v 2"},
        {"Oooohhhh", "oooohhhh"},
    };
    for (const auto& [name, words] : names) EXPECT_EQ(SpokenWords(name), words) << name;
}

TEST(VoiceLines, ASpokenClipIsLoadedAndAMissingOneFallsBackToATone) {
    TempDir dir;
    std::vector<int16_t> spoken(11025);
    // Half a second of a sine that is switched on for 150 samples and off for the next 150. The
    // gaps give the clip a shape that can be recognised after its level changes.
    for (size_t i = 0; i < spoken.size(); ++i) spoken[i] = int16_t(8000 * std::sin(double(i) * 0.05) * (i % 300 < 150));
    WriteWav16(dir / "JustMiss.wav", spoken, 22050);

    auto clip = MakePlaceholderClip("Sounds/VoiceOver/Failed/JustMiss", dir.path());
    EXPECT_EQ(clip->name, "JustMiss");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->frames(), spoken.size());
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
    // The line keeps its shape, brought to the level of the effects.
    float peak = 0;
    for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
    // The file peaks at 8000 of 32768, about 0.24, so loading it scales it up by nearly 2.9.
    EXPECT_NEAR(peak, 0.7f, 0.01f);
    // Sample 200 lies in the first gap, where 200 % 300 is not below 150, so it is zero in the
    // file and must still be exactly zero after scaling.
    EXPECT_EQ(clip->samples()[200] == 0.0f, spoken[200] == 0);

    auto fallback = MakePlaceholderClip("Sounds/VoiceOver/Failed/TimesUp", dir.path());
    EXPECT_TRUE(fallback->hasSamples());
    EXPECT_GE(fallback->length(), 0.5f);
    EXPECT_LE(fallback->length(), 1.5f);

    // A file that is not a WAVE file is no voice either.
    WriteBytes(dir / "Crashed.wav", "RIFF\x10\0\0\0WAVEjunk");
    EXPECT_TRUE(MakePlaceholderClip("Sounds/VoiceOver/Crashed/Crashed", dir.path())->hasSamples());
}
