// The vignette overlay: four soft dark edges on their own canvas, under the race screens.
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_build.h"
#include "game/world/lut_flare_controller.h"

namespace game {

void BuildVignette() {
    using namespace ui_build;
    engine::SceneObject& canvas = MakeCanvas("VignetteCanvas", -10);
    engine::SceneObject& vignette = MakeFullScreen("Vignette", &canvas.transform());
    const engine::Color shade{0, 0, 0, 0.16f};
    // Each edge hugs its side of the screen, whatever the screen's shape.
    struct Edge { const char* name; engine::Vector2 anchorMin, anchorMax, size; };
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, 80}}, {"Bottom", {0, 0}, {1, 0}, {0, 80}},
                          {"Left", {0, 0}, {0, 1}, {80, 0}}, {"Right", {1, 0}, {1, 1}, {80, 0}}};
    for (const Edge& e : edges) {
        engine::SceneObject& edge = engine::CreateUIObject(e.name, &vignette.transform());
        engine::RectTransform& r = *engine::GetRectTransform(edge);
        r.SetAnchorMin(e.anchorMin);
        r.SetAnchorMax(e.anchorMax);
        r.SetPivot(e.anchorMin);
        r.SetSizeDelta(e.size);
        r.SetAnchoredPosition({0, 0});
        AddImage(edge, shade, false);
    }
    auto& controller = canvas.AddComponent<LUT_FlareController>();
    controller.canvasVignite = &vignette.transform();
}

}  // namespace game
