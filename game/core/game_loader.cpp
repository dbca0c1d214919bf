#include "game/core/game_loader.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"

namespace game {

void GameLoader::Awake() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    selectedCarIndex = gm->userLastSelectedCar;
    // A stored selection outside the garage, or a missing template, falls back to car 0 so
    // that the race always has a car.
    if (selectedCarIndex < 0 || selectedCarIndex >= kCarCount ||
        !engine::Resources::LoadTemplate("Cars/Car" + std::to_string(selectedCarIndex)))
        selectedCarIndex = 0;
    const engine::Template* car = engine::Resources::LoadTemplate("Cars/Car" + std::to_string(selectedCarIndex));
    if (!car) return;
    engine::Vector3 at{0, gm->carHeightAdjust[size_t(selectedCarIndex)], gm->gameStartInitialZPos};
    engine::SceneObject* made = engine::Instantiate(*car, at, transform().rotation());
    if (!made) return;
    made->SetName("Car" + std::to_string(selectedCarIndex));
    userCar = made;
}

}  // namespace game
