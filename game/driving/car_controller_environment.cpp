// The location's light at the race start: ambient, sky, fog and sun from the chosen preset.
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"

namespace game {

void CarController::SetEnvironmentSettings() {
    const GameManager& gm = *GameManager::instance;
    engine::RenderSettings& rs = engine::RenderSettings::Get();
    const int location = gm.userLastSelectedLocation;
    if (location != LocationId::Green) rs.ambientMode = engine::RenderSettings::AmbientMode::Flat;
    // The ambient colour lights the scene only in flat mode; in sky mode the sky does.
    if (rs.ambientMode == engine::RenderSettings::AmbientMode::Flat) rs.ambientLight = gm.ambientColor;
    rs.ambientIntensity = 1;
    if (rs.skybox) {
        rs.skybox->SetColor("_Tint", gm.skyboxColor);
        // The mountains and Snow keep their sky's own turn and exposure.
        if (location == LocationId::Green || location == LocationId::City) {
            rs.skybox->SetFloat("_Rotation", gm.skyboxRotation);
            rs.skybox->SetFloat("_Exposure", gm.skyboxExposure);
        }
    }
    rs.fogColor = gm.environmentFog;
    switch (location) {
        case LocationId::Green:
            rs.fogStartDistance = gm.environmentFogStartDistance_Green;
            rs.fogEndDistance = gm.environmentFogEndDistance_Green;
            break;
        case LocationId::City:
            rs.fogStartDistance = gm.environmentFogStartDistance_City;
            rs.fogEndDistance = gm.environmentFogEndDistance_City;
            break;
        case LocationId::Snow:
            rs.fogStartDistance = gm.environmentFogStartDistance_Snow;
            rs.fogEndDistance = gm.environmentFogEndDistance_Snow;
            break;
        default: break;  // the mountains keep the scene's distances
    }
    engine::SceneObject* sun = engine::SceneObject::Find("Directional Light");
    engine::Light* light = sun ? sun->GetComponent<engine::Light>() : nullptr;
    if (!light) return;
    light->color = gm.directionalLightColor;
    light->intensity = gm.directionalLightIntensity;
    sun->transform().SetEulerAngles(gm.directionalLightRotation);
    if (gm.nightMode == 1 && !gm.nightModeDirectionalLight) light->SetEnabled(false);
}

}  // namespace game
