// What the landing screen sounds like: its mix, rendered as the sound device would pull it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_world.h"
#include "engine/core/scene_object.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

float Rms(const float* s, size_t n, size_t stride) {
    double sum = 0;
    size_t count = 0;
    for (size_t i = 0; i < n; i += stride, ++count) sum += double(s[i]) * s[i];
    return count ? float(std::sqrt(sum / double(count))) : 0.0f;
}

}  // namespace

TEST(LandingSound, AFewSecondsOfTheMixAreMusicAtABearableLevel) {
    GameHarness h;
    h.Boot();
    ASSERT_TRUE(h.RunUntil([] {
        return SceneManager::ActiveSceneName() == game::kLandingScene && !SceneObject::Find(game::kLoadingScreenPath);
    }));
    AudioMixerRenderer& renderer = AudioWorld::Get().renderer();
    renderer.SetSampleRate(kRate);
    // Three seconds, one game frame's worth of sound after each frame.
    const int perFrame = kRate / 60;
    std::vector<float> left;
    std::vector<float> block(size_t(2 * perFrame));
    for (int frame = 0; frame < 180; ++frame) {
        h.Frames(1);
        renderer.Render(block.data(), perFrame);
        for (int i = 0; i < perFrame; ++i) left.push_back(block[size_t(2 * i)]);
    }
    const float level = 20 * std::log10(Rms(left.data(), left.size(), 1));
    EXPECT_GT(level, -26.0f);
    EXPECT_LT(level, -14.0f);
    float peak = 0;
    for (float v : left) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1.0f);

    // Not one steady tone: the level of 50 ms windows moves with a beat, and the rate at which
    // half-second windows cross zero (the pitch a lone tone would hold) changes.
    const size_t window = kRate / 20;
    std::vector<float> levels, crossings;
    for (size_t at = 0; at + window <= left.size(); at += window) levels.push_back(Rms(&left[at], window, 1));
    for (size_t at = 0; at + 10 * window <= left.size(); at += 10 * window) {
        int n = 0;
        for (size_t i = at + 1; i < at + 10 * window; ++i) n += (left[i - 1] < 0) != (left[i] < 0);
        crossings.push_back(float(n));
    }
    const auto [quiet, loud] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_GT(*loud, 2 * *quiet);
    const auto [low, high] = std::minmax_element(crossings.begin(), crossings.end());
    EXPECT_GT(*high, *low * 1.1f);
}
