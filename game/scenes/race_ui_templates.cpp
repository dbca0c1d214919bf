// Placeholder template "OppositeLane_Arrow": a flat chevron pointing to the opposite lane on
// the left, on its child "OppositeLane", which the pause layer swings back and forth.
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "game/driving/shape_build.h"
#include "game/scenes/game_scenes.h"

namespace game {

void RegisterRaceUiTemplates() {
    engine::Resources::Get().RegisterTemplate("OppositeLane_Arrow", {"OppositeLane_Arrow", [](engine::SceneObject& root) {
        using shape_build::Box;
        // A shaft along x and a head of three steps, all just above the road.
        auto mesh = shape_build::Boxes({Box{{0.6f, 0.02f, 0}, {1.6f, 0.04f, 0.3f}},
                                        Box{{-0.3f, 0.02f, 0}, {0.3f, 0.04f, 1.1f}},
                                        Box{{-0.55f, 0.02f, 0}, {0.3f, 0.04f, 0.7f}},
                                        Box{{-0.8f, 0.02f, 0}, {0.3f, 0.04f, 0.3f}}});
        shape_build::MeshChild("OppositeLane", root.transform(), {0, 0, 0}, mesh,
                               shape_build::Paint({1, 0.76f, 0.23f, 1}, "Unlit"));
    }});
}

}  // namespace game
