/*
 * Fades an AudioSource's volume by tween, first with time frozen, then with its object destroyed
 * part way.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/tween/audio_tweens.h"

using namespace engine;

namespace {
constexpr float kDt = 0.25f;
}

TEST(AudioTweens, VolumeFadesAndStopsWithItsSource) {
    EngineRuntime rt;
    auto& o = SceneObject::Create("Speaker");
    AudioSource& source = o.AddComponent<AudioSource>();
    source.volume = 0;
    Tweens::Volume(source, 0.8f, 1).SetEase(Ease::Linear).SetUpdate(true);
    rt.SetTimeScale(0);  // music fades on while the game is paused
    rt.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    rt.StepFrames(2, kDt);
    EXPECT_EQ(source.volume, 0.8f);

    // This fade runs on scaled time, which is still frozen, so it cannot finish by itself; only
    // the destroyed speaker can make it inactive.
    Tween out = Tweens::Volume(source, 0, 1);
    SceneObject::Destroy(&o);
    rt.StepFrames(4, kDt);
    EXPECT_FALSE(out.IsActive());
}
