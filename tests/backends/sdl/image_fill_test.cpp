// The share of an image's rectangle that a fill shows, and where it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/backends/sdl/image_fill.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

float Area(const std::vector<Vector2>& tris) {
    float area = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

bool Covers(const std::vector<Vector2>& tris, Vector2 p) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        const auto side = [&](Vector2 u, Vector2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0, hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 shown;   // a point the fill covers
    Vector2 hidden;  // a point it leaves out
};
// The test log names the case.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// Points in the unit square, y up.
const FillCase kCases[] = {
    {"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
    {"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
    {"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
    {"VerticalFromTop", FillMethod::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
    // Radial 360 from the bottom, clockwise: the bottom-left quarter first.
    {"Radial360BottomClockwise", FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.3f}, {0.8f, 0.3f}},
    {"Radial360BottomCounterClockwise", FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.3f}, {0.2f, 0.3f}},
    {"Radial360TopClockwise", FillMethod::Radial360, 2, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
    {"Radial360ThreeQuarters", FillMethod::Radial360, 0, true, 0.75f, {0.8f, 0.9f}, {0.8f, 0.1f}},
    // Radial 180 from the bottom edge, clockwise: from the left side over the top.
    {"Radial180BottomClockwise", FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.4f}, {0.8f, 0.4f}},
    {"Radial180LeftCounterClockwise", FillMethod::Radial180, 1, false, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
    // Radial 90 from the bottom-left corner, clockwise: from the top edge towards the right one.
    {"Radial90BottomLeftClockwise", FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
    {"Radial90TopRightCounterClockwise", FillMethod::Radial90, 2, false, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
};

class ImageFill : public ::testing::TestWithParam<FillCase> {
protected:
    Image& MakeImage() {
        SceneObject& o = CreateUIObject("Image");
        return o.AddComponent<Image>();
    }
    EngineRuntime rt;
};

TEST_P(ImageFill, ShowsItsShareFromItsOrigin) {
    const FillCase& c = GetParam();
    Image& image = MakeImage();
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    std::vector<Vector2> tris;
    ImageFillTriangles(image, tris);
    const bool linear = c.method == FillMethod::Horizontal || c.method == FillMethod::Vertical;
    // A radial share is of the angle; it equals the share of the area at the quarters used here.
    if (linear || c.amount == 0.25f || c.amount == 0.5f || c.amount == 0.75f) {
        EXPECT_NEAR(Area(tris), c.amount, 1e-4f);
    }
    EXPECT_TRUE(Covers(tris, c.shown));
    EXPECT_FALSE(Covers(tris, c.hidden));
}

INSTANTIATE_TEST_SUITE_P(Methods, ImageFill, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.name);
});

TEST(ImageFillEnds, UnfilledTypesAndFullFillsShowAllAndAnEmptyFillNothing) {
    EngineRuntime rt;
    Image& image = CreateUIObject("Image").AddComponent<Image>();
    std::vector<Vector2> tris;
    image.SetFillAmount(0.3f);  // ignored unless the type is Filled
    ImageFillTriangles(image, tris);
    EXPECT_NEAR(Area(tris), 1, 1e-6f);
    image.type = ImageType::Filled;
    image.SetFillAmount(1);
    ImageFillTriangles(image, tris);
    EXPECT_NEAR(Area(tris), 1, 1e-6f);
    image.SetFillAmount(0);
    ImageFillTriangles(image, tris);
    EXPECT_TRUE(tris.empty());
}

}  // namespace
