// A generated panel drawn sliced in the window: round corners of the same radius at any size,
// the lighter border along the edges and the panel colour inside.
#include "backends/sdl/window_test_support.h"
#include "engine/core/resources.h"
#include "engine/render/render_placeholders.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace sdl_test {
namespace {

class SlicedPanel : public WindowTest {};

TEST_F(SlicedPanel, KeepsItsCornersAtEverySize) {
    RegisterRenderPlaceholders(Resources::Get());
    MakeCamera();
    SceneObject& canvas = MakeCanvas();
    const Rect wide{20, 20, 400, 160}, narrow{600, 20, 60, 300};
    for (Rect r : {wide, narrow}) {
        auto& image = MakeRect("Panel", canvas, r).AddComponent<Image>();
        image.sprite = Resources::Load<Sprite>("UI/Shop_Panel");
        image.type = ImageType::Sliced;
    }
    ReadFrame();
    // Over black: the panel #18233A at 90 %, its border 15 % lighter and opaque.
    const Rgb fill{22, 32, 52}, border{59, 68, 88}, black{0, 0, 0};
    for (Rect r : {wide, narrow}) {
        SCOPED_TRACE(r.width);
        const int x0 = int(r.x), y0 = int(r.y), x1 = int(r.xMax()) - 1, y1 = int(r.yMax()) - 1;
        const int mx = int(r.Center().x), my = int(r.Center().y);
        EXPECT_TRUE(Near(At(mx, my), fill, 4));
        EXPECT_TRUE(Near(At(mx, y0), border, 6));
        EXPECT_TRUE(Near(At(x0, my), border, 6));
        EXPECT_TRUE(Near(At(x1, my), border, 6));
        EXPECT_TRUE(Near(At(mx, y1), border, 6));
        // The corners round off with a 16-unit radius whatever the panel's size.
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) EXPECT_TRUE(Near(At(x, y), black, 2));
        EXPECT_TRUE(Near(At(x0 + 8, y0 + 8), fill, 4));
        EXPECT_TRUE(Near(At(x1 - 8, y1 - 8), fill, 4));
    }
}

}  // namespace
}  // namespace sdl_test
