/*
 * Checks the list of voice line names, and that a build which made the recordings has a usable wav
 * file for each name. The second test is skipped where the recordings were not made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_placeholders.h"
#include "game/core/voice_clip_names.h"

TEST(VoiceClipNames, HoldEveryListedLineOnceAndTheLinesNamedByPath) {
    const std::vector<std::string> names = game::VoiceClipNames();
    // The order matters twice: equal names must be neighbours for adjacent_find to see a
    // duplicate, and binary_search needs a sorted range.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* name : {"3_2_1 _GO", "Amazing", "YouWon", "TimesUp",
                             "CanYouCompleteTheNextChallengeAsWell", "NewRecord", "LetsChase", "JustMiss",
                             "YouAreAnAchiever"})
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name;
}

TEST(VoiceClipNames, TheBuildSpokeEachOne) {
    // The marker file tells whether the build produced the voice lines at all.
    if (!std::filesystem::exists(engine::kVoiceLineDir / ".made")) GTEST_SKIP() << "built without espeak-ng";
    for (const std::string& name : game::VoiceClipNames()) {
        const std::filesystem::path wav = engine::kVoiceLineDir / (name + ".wav");
        EXPECT_TRUE(std::filesystem::exists(wav)) << name;
        auto clip = engine::MakePlaceholderClip("Sounds/VoiceOver/General/" + name);
        // A file that merely exists could still be empty or cut short, so the loaded clip must
        // have some length.
        EXPECT_GT(clip->length(), 0.2f) << name;
    }
}
