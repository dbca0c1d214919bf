#include "game/core/look_for_retention.h"

#include <charconv>

#include "engine/core/singleton.h"
#include "game/core/game_manager.h"

namespace game {

bool ParseStoredTime(const std::string& text, engine::DateTime& out) {
    int parts[6] = {};
    size_t pos = 0;
    for (int i = 0; i < 6; ++i) {
        size_t end = text.find(':', pos);
        if ((i < 5) == (end == std::string::npos)) return false;
        if (end == std::string::npos) end = text.size();
        auto [p, ec] = std::from_chars(text.data() + pos, text.data() + end, parts[i]);
        if (ec != std::errc() || p != text.data() + end || end - pos != 2) return false;
        pos = end + 1;
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31 || parts[3] > 23 || parts[4] > 59 || parts[5] > 59)
        return false;
    out = {2000 + parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0};
    return true;
}

void LookForRetention::Awake() { engine::ClaimSingleton(instance, this); }

void LookForRetention::Start() { StartRoutine(ReadFirstOpenTime()); }

engine::Routine LookForRetention::ReadFirstOpenTime() {
    co_await engine::WaitForSeconds{2};
    GameManager* gm = GameManager::instance.get();
    if (gm && !gm->baseTimeInString.empty()) firstOpenTimeRead = ParseStoredTime(gm->baseTimeInString, firstOpenTime);
}

}  // namespace game
