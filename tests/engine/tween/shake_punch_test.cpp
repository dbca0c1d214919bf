/*
 * Checks shakes and punches on two levels: as tweens sampled frame by frame on a transform, and as
 * the bare offset lists from ShakePath and PunchPath. The paths begin and end at zero offset,
 * which is what brings the transform back to where it started. Randomness comes from the runtime's
 * seed or from an explicit RandomSource, so a run can be repeated. A table pairs each tween with
 * the value it writes, letting the same sampling code serve all of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/tween/offset_path.h"
#include "engine/tween/transform_tweens.h"

using namespace engine;

namespace {

// A power of two, so frame times add up without rounding and 32 frames are exactly 0.5 s.
constexpr float kDt = 1.0f / 64;

// `read` must return the same value that `start` animates, or the comparison with the start would
// look at something that never moves.
struct PathCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<Vector3(const Transform&)> read;
};

Vector3 World(const Transform& t) { return t.position(); }
Vector3 Local(const Transform& t) { return t.localPosition(); }
Vector3 LocalScale(const Transform& t) { return t.localScale(); }

const PathCase kPaths[] = {
    {"shake position", [](Transform& t) { return Tweens::ShakePosition(t, 0.5f, 2); }, World},
    {"shake local flat", [](Transform& t) { return Tweens::ShakeLocalPosition(t, 0.5f, {6, 6, 0}, 20, 8); }, Local},
    {"shake scale", [](Transform& t) { return Tweens::ShakeScale(t, 0.5f, 0.3f); }, LocalScale},
    {"shake snapped", [](Transform& t) { return Tweens::ShakePosition(t, 0.5f, {10, 10, 0}, 14, 10, true); }, World},
    {"punch position", [](Transform& t) { return Tweens::PunchPosition(t, {0, 9, 0}, 0.5f, 1, 1, true); }, World},
    {"punch local", [](Transform& t) { return Tweens::PunchLocalPosition(t, {2, 2, 0}, 0.5f, 10, 1); }, Local},
    {"punch scale", [](Transform& t) { return Tweens::PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.5f, 1, 0.1f); }, LocalScale},
};

// Samples a path tween on a child placed at awkward values, every frame to its end.
std::vector<Vector3> Sample(const PathCase& c, Vector3& start, uint64_t seed = 1) {
    // A fresh runtime for each call, so the seed alone decides the shake and earlier samples
    // cannot disturb it.
    EngineRuntime rt(RuntimeConfig{.seed = seed});
    auto& parent = SceneObject::Create("P");
    // Fractions like these are not exact in floating point. A tween that merely added and removed
    // offsets could come back slightly off.
    parent.transform().SetPosition({0.3f, -1.7f, 2.1f});
    auto& o = SceneObject::Create("O", &parent.transform());
    o.transform().SetLocalPosition({0.35f, 0.6f, -0.2f});
    o.transform().SetLocalScale({1.25f, 0.75f, 1});
    // Read before the tween is created, since this is the value it has to restore.
    start = c.read(o.transform());
    c.start(o.transform());
    std::vector<Vector3> samples;
    // 40 frames are 0.625 s, which leaves 8 frames after the end to show that the value stays
    // there.
    for (int i = 0; i < 40; ++i) {
        rt.Step(kDt);
        samples.push_back(c.read(o.transform()));
    }
    return samples;
}

}  // namespace

TEST(ShakeAndPunch, MoveAwayAndEndExactlyOnTheStart) {
    for (const PathCase& c : kPaths) {
        SCOPED_TRACE(c.name);
        Vector3 start;
        std::vector<Vector3> samples = Sample(c, start);
        float farthest = 0;
        for (Vector3 s : samples) farthest = std::max(farthest, Vector3::Distance(s, start));
        EXPECT_GT(farthest, 0.05f);
        // Index 31 is the 32nd frame, at 32 / 64 = 0.5 s. The comparison is exact on purpose:
        // repeated effects would otherwise let an object drift.
        EXPECT_EQ(samples[31], start);  // 0.5 s
        EXPECT_EQ(samples.back(), start);
    }
}

TEST(ShakeAndPunch, SameSeedSameShakeOtherSeedOtherShake) {
    Vector3 start;
    const PathCase& shake = kPaths[0];
    EXPECT_EQ(Sample(shake, start, 5), Sample(shake, start, 5));
    // Without this half, a shake that ignored the seed would pass as well.
    EXPECT_NE(Sample(shake, start, 5), Sample(shake, start, 6));
}

TEST(ShakeAndPunch, ShakesStayWithinStrengthAndSnapsToWholeOffsets) {
    EngineRuntime rt;
    auto& o = SceneObject::Create("O");
    // The start has fractions, so the checks below show that the offset is rounded to whole units
    // and not the position itself.
    o.transform().SetPosition({0.5f, 0.25f, 3});
    Tweens::ShakePosition(o.transform(), 1, {10, 4, 0}, 20, 30, true);
    // 70 frames run past the 64 of the shake, so the resting offset of zero is checked too.
    for (int i = 0; i < 70; ++i) {
        rt.Step(kDt);
        const Vector3 offset = o.transform().position() - Vector3(0.5f, 0.25f, 3);
        EXPECT_LE(std::abs(offset.x), 10.0f);
        EXPECT_LE(std::abs(offset.y), 4.0f);
        EXPECT_EQ(offset.z, 0);
        EXPECT_EQ(offset.x, std::round(offset.x));
        EXPECT_EQ(offset.y, std::round(offset.y));
    }
}

TEST(ShakeAndPunch, EndlessShakeComesBackAtEveryLoop) {
    EngineRuntime rt;
    auto& o = SceneObject::Create("O");
    o.transform().SetLocalPosition({1, 2, 0});
    int loops = 0;
    Tweens::ShakeLocalPosition(o.transform(), 0.25f, {2, 2, 0}, 20, 5, false, false).SetLoops(-1).OnStepComplete([&] {
        ++loops;
        // The start is restored at each loop end, before the step callback, even though these
        // swings do not fade.
        EXPECT_EQ(o.transform().localPosition(), Vector3(1, 2, 0));
    });
    rt.StepFrames(64, kDt);
    // Each loop takes 0.25 s or 16 frames, so 64 frames hold 4.
    EXPECT_EQ(loops, 4);
}

TEST(ShakePath, SwingsBackAndForthFadingOut) {
    RandomSource random(3);
    const std::vector<Vector3> path = ShakePath(random, 0.5f, {10, 10, 0}, 16, 0, true);
    // 0.5 s at 16 swings a second gives the 8 in the middle.
    ASSERT_EQ(path.size(), 10u);  // zero, 8 swings, zero
    EXPECT_EQ(path.front(), Vector3::Zero());
    EXPECT_EQ(path.back(), Vector3::Zero());
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        // The fade is linear over the swings: the first has length 10 * 8 / 8 = 10, the last 10 *
        // 1 / 8 = 1.25. Strength limits the length of the offset, so {10, 10, 0} gives 10 and not
        // 14.1.
        EXPECT_NEAR(path[i].Magnitude(), 10.0f * float(9 - i) / 8, 1e-4f);
        EXPECT_EQ(path[i].z, 0);
        if (i > 1) {
            EXPECT_NEAR(Vector3::Angle(path[i], path[i - 1]), 180, 0.1f);  // no randomness: straight back
        }
    }
}

TEST(ShakePath, WithoutFadeEverySwingIsFullAndThereIsAlwaysOne) {
    RandomSource random(3);
    const std::vector<Vector3> full = ShakePath(random, 1, {3, 3, 3}, 6, 90, false);
    ASSERT_EQ(full.size(), 8u);
    for (size_t i = 1; i + 1 < full.size(); ++i) EXPECT_NEAR(full[i].Magnitude(), 3, 1e-4f);
    // 0.05 s at 5 a second is only a quarter of a swing, yet one is still made between the two
    // zeros.
    EXPECT_EQ(ShakePath(random, 0.05f, {1, 1, 1}, 5, 90, true).size(), 3u);
}

TEST(PunchPath, HitsTheFullPunchThenReboundsDyingAway) {
    const std::vector<Vector3> path = PunchPath({0, 9, 0}, 1, 3, 0.5f);
    // After the full hit, each rebound changes side and is scaled by the elasticity of 0.5 and by
    // a fade of 3/4, 2/4 and 1/4: -3.375, 2.25, -1.125.
    const std::vector<Vector3> expected = {
        {0, 0, 0}, {0, 9, 0}, {0, -9 * 0.5f * 0.75f, 0}, {0, 9 * 0.5f * 0.5f, 0}, {0, -9 * 0.5f * 0.25f, 0}, {0, 0, 0}};
    ASSERT_EQ(path.size(), expected.size());
    for (size_t i = 0; i < path.size(); ++i) EXPECT_NEAR(path[i].y, expected[i].y, 1e-5f);
    for (Vector3 p : PunchPath({1, 0, 0}, 1, 3, 0)) EXPECT_GE(p.x, 0);  // no elasticity: no swing past the start
}

TEST(ShakeAndPunch, RotationShakeTurnsWithinItsAnglesAndEndsOnTheStartRotation) {
    EngineRuntime rt;
    auto& camera = SceneObject::Create("Camera");
    const Quaternion start = Quaternion::Euler({12, -30, 0});
    camera.transform().SetRotation(start);
    // The race camera's knock: 0.3 s, (0.8, 1, 0) degrees, 20 swings a second, straight, no fade.
    Tweens::ShakeRotation(camera.transform(), 0.3f, {0.8f, 1, 0}, 20, 0, false);
    // The longest combined turn is the length of (0.8, 1, 0), about 1.28 degrees; the small extra
    // absorbs rounding.
    const float limit = Vector3(0.8f, 1, 0).Magnitude() + 1e-3f;
    float farthest = 0;
    // 18 frames are about 0.28 s, still inside the 0.3 s shake. The four frames further down carry
    // it past the end.
    for (int i = 0; i < 18; ++i) {
        rt.Step(kDt);
        const Quaternion now = camera.transform().rotation();
        farthest = std::max(farthest, Quaternion::Angle(start, now));
        EXPECT_LE(Quaternion::Angle(start, now), limit);
        // No strength about z: the view never rolls.
        EXPECT_NEAR((Quaternion::Inverse(start) * now).EulerAngles().z, 0, 1e-3f);
    }
    EXPECT_GT(farthest, 0.5f);
    rt.StepFrames(4, kDt);
    EXPECT_EQ(camera.transform().rotation(), start);
}
