/*
 * Reads and writes families of numbered prefs and hands stored values to the game manager at load.
 * Every access builds its key from the index through Key. LoadInto first requires a value of the
 * family's kind, then calls the setter whose signature the target holds.
 */
#include "game/core/indexed_pref_key.h"

#include "engine/prefs/prefs.h"
#include "game/core/game_manager.h"
#include "game/core/stored_index_range.h"

namespace game {

std::string IndexedPrefKey::Key(int index) const { return prefix + std::to_string(index) + suffix; }
bool IndexedPrefKey::Exists(int index) const { return engine::Prefs::Get().TypeOf(Key(index)) == StoredType(kind); }
void IndexedPrefKey::Store(int index, int value) const { engine::Prefs::Get().SetInt(Key(index), value); }
void IndexedPrefKey::Store(int index, float value) const { engine::Prefs::Get().SetFloat(Key(index), value); }
void IndexedPrefKey::Store(int index, std::string_view value) const { engine::Prefs::Get().SetString(Key(index), value); }
int IndexedPrefKey::GetInt(int index, int absent) const {
    const int value = engine::Prefs::Get().GetInt(Key(index), absent);
    const std::optional<StoredIndexRange> range = IndexRangeOf(*this);
    // A stored number outside the family's range counts as absent, so a bad index never reaches
    // the caller; families without a range pass unchanged.
    return !range || range->Holds(value) ? value : absent;
}
float IndexedPrefKey::GetFloat(int index) const { return engine::Prefs::Get().GetFloat(Key(index)); }
std::string IndexedPrefKey::GetString(int index) const { return engine::Prefs::Get().GetString(Key(index)); }

bool IndexedPrefKey::LoadInto(GameManager& gm, int index) const {
    const std::string key = Key(index);
    if (!Exists(index)) return false;
    if (auto f = std::get_if<void (GameManager::*)(int, int)>(&target)) {
        (gm.**f)(index, GetInt(index));
    } else if (auto g = std::get_if<void (GameManager::*)(int, float)>(&target)) {
        (gm.**g)(index, engine::Prefs::Get().GetFloat(key));
    } else if (auto h = std::get_if<void (GameManager::*)(int, const std::string&)>(&target)) {
        (gm.**h)(index, engine::Prefs::Get().GetString(key));
    } else {
        // An OwnStep target has no setter here, so even an existing key reports false.
        return false;
    }
    return true;
}

}  // namespace game
