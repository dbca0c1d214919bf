/*
 * Gathers voice clip names from ten lists of a GameManager and from three fixed lines, then sorts
 * them and drops repeats.
 */
#include "game/core/voice_clip_names.h"

#include <algorithm>
#include <memory>

#include "game/core/game_manager.h"

namespace game {

namespace {

// Lines loaded by their full path rather than from a list.
constexpr const char* kNamedLines[] = {"JustMiss", "YouAreAnAchiever", "Oooohhhh"};

template <class List>
void Append(std::vector<std::string>& names, const List& list) {
    names.insert(names.end(), list.begin(), list.end());
}

}  // namespace

std::vector<std::string> VoiceClipNames() {
    // The lists are read from a manager made for this call, so they hold what construction gives
    // them, not the state of GameManager::instance. It is freed on return.
    const auto gm = std::make_unique<GameManager>();
    std::vector<std::string> names(std::begin(kNamedLines), std::end(kNamedLines));
    Append(names, gm->voiceOverArrayForApreciating);
    Append(names, gm->comboOvertakeApreciateVoiceOver);
    Append(names, gm->chaseModeStartingVoiceOver);
    Append(names, gm->chaseEndScreenVoiceOver);
    Append(names, gm->challengeModeStartVoice);
    Append(names, gm->voiceOverArrayForLoosing);
    Append(names, gm->voiceOverForHighScore);
    Append(names, gm->failed);
    Append(names, gm->generalVoiceOver);
    Append(names, gm->onBoardingVoiceOver);
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring repeats, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace game
