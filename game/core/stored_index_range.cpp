/*
 * Tells which values a stored index may take and replaces one that falls outside. Plain and
 * indexed keys have a table each and share one lookup; CheckedIndex works on plain keys only.
 */
#include "game/core/stored_index_range.h"

#include <utility>

#include "game/core/pref_keys.h"
#include "game/core/types.h"

namespace game {

namespace {

namespace k = keys;

// The upgrade levels run from 0 to 5, the top one; the five prices are for levels 0 to 4.
constexpr int kTopUpgradeLevel = 5;

// Tables are indexed from zero and Holds includes both ends, hence count minus one as the maximum.
const std::pair<const PrefKey*, StoredIndexRange> kScalarRanges[] = {
    {&k::LogoIndex, {0, kAvatarCount - 1}},
    {&k::ULSC, {0, kCarCount - 1}},
    {&k::ULSL, {0, kLocationCount - 1}},
    {&k::ULSGM, {0, kGameModeCount - 1}},
    {&k::LCCIC, {0, kChallengeCount - 1}},
    {&k::LUCID, {0, kChallengeCount - 1}},
    {&k::CameraType, {FirstPerson, ThirdPerson}},
};

const std::pair<const IndexedPrefKey*, StoredIndexRange> kIndexedRanges[] = {
    {&k::CarLSP, {0, kPaintCount - 1}},
    {&k::CarLSW, {0, kWheelCount - 1}},
    {&k::CarLSL, {0, kLightCount - 1}},
    {&k::CarSUL, {0, kTopUpgradeLevel}},
    {&k::CarHUL, {0, kTopUpgradeLevel}},
    {&k::CarBUL, {0, kTopUpgradeLevel}},
    {&k::LSWOT, {OneWay, TwoWay}},
};

template <class Key, size_t N>
std::optional<StoredIndexRange> Find(const std::pair<const Key*, StoredIndexRange> (&table)[N], const Key& key) {
    // Keys are matched by address, not content, so only the very objects listed in the table are
    // found; a copy of a key counts as having no range.
    for (const auto& [k, range] : table)
        if (k == &key) return range;
    return std::nullopt;
}

}  // namespace

std::optional<StoredIndexRange> IndexRangeOf(const PrefKey& key) { return Find(kScalarRanges, key); }
std::optional<StoredIndexRange> IndexRangeOf(const IndexedPrefKey& key) { return Find(kIndexedRanges, key); }

int CheckedIndex(const PrefKey& key, int value) {
    const std::optional<StoredIndexRange> range = IndexRangeOf(key);
    if (!range || range->Holds(value)) return value;
    // The key's absent value need not be an int; when it holds another type, the fallback is 0.
    const int* absent = std::get_if<int>(&key.absent);
    return absent ? *absent : 0;
}

}  // namespace game
