/*
 * Two seconds after Start, parses GameManager's baseTimeInString into firstOpenTime. Without a
 * GameManager or with an empty text nothing is parsed and firstOpenTimeRead stays false, so test
 * that flag before using the time.
 */
#include "game/core/look_for_retention.h"

#include "engine/core/singleton.h"
#include "game/core/clock_text.h"
#include "game/core/game_manager.h"

namespace game {

void LookForRetention::Awake() { engine::ClaimSingleton(instance, this); }

void LookForRetention::Start() { StartRoutine(ReadFirstOpenTime()); }

engine::Routine LookForRetention::ReadFirstOpenTime() {
    co_await engine::WaitForSeconds{2};
    GameManager* gm = GameManager::instance.get();
    if (gm && !gm->baseTimeInString.empty())
        firstOpenTimeRead = engine::DateTime::Parse(gm->baseTimeInString, kClockTextPattern, firstOpenTime);
}

}  // namespace game
