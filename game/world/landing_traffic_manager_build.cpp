// The backdrop road: four lanes along z through the origin, with grass either side.
#include "engine/core/resources.h"
#include "engine/render/mesh.h"
#include "game/world/landing_traffic_manager.h"
#include "game/world/prop_build.h"
#include "game/world/traffic_template_paths.h"

namespace game {

using namespace prop_build;

// The road group and the manager's holder are separate root objects, so both get the same position
// and yaw; change one without the other and the cars leave their lanes.
void BuildLandingTraffic(engine::Vector3 at, float yaw) {
    engine::SceneObject& road = AddGroup("BackdropRoad", nullptr);
    road.transform().SetPosition(at);
    road.transform().SetEulerAngles({0, yaw, 0});
    AddMesh("Asphalt", &road.transform(), engine::Mesh::Plane(14, 2400), Paint(Hex("#2E3138")), {0, 0, 0});
    auto white = Paint(Hex("#F4F6F8"));
    for (float x : {-3.5f, 0.0f, 3.5f, -6.7f, 6.7f})
        AddBox("Line", &road.transform(), {x == 0 || x == 3.5f || x == -3.5f ? 0.12f : 0.2f, 0.02f, 2400}, {x, 0.01f, 0}, white);
    // Each grass plane is 400 wide and centred 207 out, so it starts at 207 - 200 = 7, the edge of
    // the 14-wide asphalt.
    for (float side : {-1.0f, 1.0f})
        AddMesh("Grass", &road.transform(), engine::Mesh::Plane(400, 2400), Paint(Hex("#4C8C3A")), {side * 207, -0.02f, 0});
    engine::SceneObject& holder = AddGroup("LandingTrafficManager", nullptr);
    holder.transform().SetPosition(at);
    holder.transform().SetEulerAngles({0, yaw, 0});
    auto& manager = holder.AddComponent<LandingTrafficManager>();
    // A car whose template fails to load is skipped, so the list can be shorter than
    // kLandingCarCount.
    for (int i = 0; i < kLandingCarCount; ++i)
        if (const engine::Template* t = engine::Resources::LoadTemplate(LandingCarPath(i))) manager.trafficVehicles.push_back(*t);
}

}  // namespace game
