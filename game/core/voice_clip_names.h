#pragma once
#include <string>
#include <vector>

namespace game {

// Every voice-over clip name the game plays, once each, sorted: the entries of GameManager's
// voice lists and the lines that screens name directly.
std::vector<std::string> VoiceClipNames();

}  // namespace game
