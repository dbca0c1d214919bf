/*
 * Ties each scene name to the function that builds it, then fills the shared resources with the
 * templates and placeholders.
 */
#include "game/scenes/game_scenes.h"

#include "engine/audio/audio_placeholders.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/render_placeholders.h"

namespace game {

void RegisterGame(engine::Runtime& runtime) {
    runtime.RegisterScene(kFirstScene, BuildFirstScene);
    runtime.RegisterScene(kLandingScene, BuildLandingScene);
    runtime.RegisterScene(kGarageScene, BuildGarageScene);
    // The lambda copies location, as the loop variable is gone when the scene loads; index 3 gives
    // "MountainNight_Highway" and BuildRaceScene(3).
    for (int location = 0; location < int(kRaceScenes.size()); ++location)
        runtime.RegisterScene(kRaceScenes[size_t(location)], [location] { BuildRaceScene(location); });
    RegisterCarTemplates();
    RegisterRoadTemplates();
    RegisterTrafficTemplates();
    RegisterRaceUiTemplates();
    RegisterUiEffectTemplates();
    engine::RegisterRenderPlaceholders(engine::Resources::Get());
    engine::RegisterAudioPlaceholders(engine::Resources::Get());
}

}  // namespace game
