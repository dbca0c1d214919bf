#pragma once
#include <optional>

#include "game/core/indexed_pref_key.h"
#include "game/core/pref_key.h"

namespace game {

// The values a stored number may take when it indexes one of the game's tables (a level, a car,
// a paint, a location...), both ends included.
struct StoredIndexRange {
    int min;
    int max;
    bool Holds(int value) const { return value >= min && value <= max; }
};

// Nothing for a key whose value indexes no table.
std::optional<StoredIndexRange> IndexRangeOf(const PrefKey& key);
std::optional<StoredIndexRange> IndexRangeOf(const IndexedPrefKey& key);

// The stored value when its key's range holds it, otherwise the key's absent value; any value of
// a key without a range.
int CheckedIndex(const PrefKey& key, int value);

}  // namespace game
