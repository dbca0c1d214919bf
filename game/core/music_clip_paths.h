#pragma once
#include <string>
#include <vector>

namespace game {

// The landing screen's and garage's music.
inline constexpr const char* kLandingMusicPath = "Sounds/BGM/Landing_Slide";
// Folder of the race music, one track of GameManager's list per race.
inline constexpr const char* kRaceMusicFolder = "Sounds/BGM/GamePlayBGM/";

// Every music clip path the game plays, for the build to make their loops once.
std::vector<std::string> MusicClipPaths();

}  // namespace game
