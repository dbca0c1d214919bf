/*
 * Checks vector scaling and addition together: {1, 2, 3} + {2, 2, 2}.
 */
#include <gtest/gtest.h>
#include "engine/math/vector.h"

TEST(Smoke, VectorArithmetic) {
    engine::Vector3 v = engine::Vector3{1, 2, 3} + engine::Vector3{1, 1, 1} * 2.0f;
    EXPECT_EQ(v, (engine::Vector3{3, 4, 5}));
}
