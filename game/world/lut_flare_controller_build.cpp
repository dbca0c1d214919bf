// The vignette overlay: four soft dark edges on their own canvas, under the race screens.
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/core/ui_build.h"
#include "game/world/lut_flare_controller.h"

namespace game {

void BuildVignette() {
    using namespace ui_build;
    engine::SceneObject& canvas = MakeCanvas("VignetteCanvas", -10);
    engine::SceneObject& vignette = MakeFullScreen("Vignette", &canvas.transform());
    const engine::Color shade{0, 0, 0, 0.16f};
    struct Edge { const char* name; engine::Vector2 at, size; };
    const Edge edges[] = {{"Top", {0, 500}, {1920, 80}}, {"Bottom", {0, -500}, {1920, 80}},
                          {"Left", {-920, 0}, {80, 1080}}, {"Right", {920, 0}, {80, 1080}}};
    for (const Edge& e : edges) AddImage(MakeBox(e.name, &vignette.transform(), e.at, e.size), shade, false);
    auto& controller = canvas.AddComponent<LUT_FlareController>();
    controller.canvasVignite = &vignette.transform();
}

}  // namespace game
