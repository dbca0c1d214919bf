#include "game/support/steady_race.h"

#include "game/core/game_manager.h"
#include "game/scenes/game_scenes.h"

SteadyRace::SteadyRace(const std::function<void()>& afterLoad) {
    h.Boot();
    game::GameManager& gm = *game::GameManager::instance;
    gm.currentScene = game::SceneName::GameScene;  // straight into the race, no landing screen
    h.Seconds(0.4f);                               // device tier: the phone platform
    gm.userLastSelectedCar = 3;
    gm.userLastSelectedLocation = game::Green;
    gm.userLastSelectedGameMode = game::GameModeId::FreeRide;
    gm.oneWay = true;
    gm.autoAcceleration = game::AccelerationMode::Automatic;
    h.runtime->LoadSceneImmediate(game::kRaceScenes[game::Green]);
    if (afterLoad) afterLoad();
    h.Seconds(150);  // countdown, top speed, contacts, and a whole loop of the road built
}
