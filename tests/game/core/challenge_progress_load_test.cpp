// The stored challenge statuses at start-up: whatever the stored text holds, every challenge
// ends with a valid status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"

using namespace engine;
using namespace game;

namespace {

// Puts the separator between entries and none at the end, so 96 copies after "0|0|0|1|" make
// exactly 100 entries.
std::string Repeat(const std::string& value, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "|" : "") + value;
    return out;
}

}  // namespace

// Unlike the career list, this one is taken entry by entry. The default is 1 for the first
// challenge and 2 for the others. An unreadable piece keeps its own default, while a number out of
// range is clamped: 5 becomes 2 and -3 becomes 0.
TEST(ChallengeProgressLoad, StoredStatusListsOfAnyShapeGiveValidStatuses) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<int> head;  // expected first entries
        int rest;               // expected value of every later entry
    };
    const std::vector<Case> cases = {
        {"empty text keeps the first launch", "", {1, 2}, 2},
        {"short list keeps defaults after it", "0|0|1", {0, 0, 1, 2}, 2},
        {"long list ignores the extra values", Repeat("0", 120), {0, 0}, 0},
        {"values out of range are clamped", "5|-3|1|7", {2, 0, 1, 2}, 2},
        {"unreadable pieces keep their defaults", "x|0||1.5|0", {1, 0, 2, 2, 0}, 2},
        {"exactly 100 values", "0|0|0|1|" + Repeat("2", 96), {0, 0, 0, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime for each case, so components of one case do not reach the next. The text
        // is stored before the load, which is what reads it.
        EngineRuntime rt;
        Prefs::Get().SetString("CMULI", c.stored);
        GameManager& gm = SceneObject::Create("GameManager").AddComponent<GameManager>();
        PlayerPrefsHandler& prefs = SceneObject::Create("PlayerPrefsHandler").AddComponent<PlayerPrefsHandler>();
        prefs.CheckAndLoadPlayerPrefs();
        for (size_t i = 0; i < 100; ++i) {
            const int expected = i < c.head.size() ? c.head[i] : c.rest;
            EXPECT_EQ(gm.careerStatusLocked[i], expected) << "entry " << i;
        }
    }
}
