/*
 * Lists the landing music first, then each race track prefixed with its folder, taking the track
 * names from a temporary GameManager.
 */
#include "game/core/music_clip_paths.h"

#include <memory>

#include "game/core/game_manager.h"

namespace game {

std::vector<std::string> MusicClipPaths() {
    const auto gm = std::make_unique<GameManager>();
    std::vector<std::string> paths{kLandingMusicPath};
    for (const auto& track : gm->bgMusicArrayList) paths.push_back(kRaceMusicFolder + std::string(track));
    return paths;
}

}  // namespace game
