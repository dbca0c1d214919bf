// The career's level table, written as its rules, and the progress rule after a race.
#include "game/core/career_table.h"

#include <algorithm>
#include <charconv>

#include "engine/prefs/prefs.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/saturating_sum.h"
#include "game/core/stored_lists.h"

namespace game {

namespace {

using P = PortraitList;
using S = RivalStyle;

// Each id is the index of its row in kCatalogue, so a rival must be added at the same position in
// both.
enum RivalId {
    LionHeart, BirdMan, TheRhino, BladeRunner, MrBigshot, CaptainSpeed, TheMaestro,
    Mamba, WhiteChocolate, PinkPanther, Suga, Nelly,
    BlackSmoke, Flash, WildRabbit, AsphaltMonster, TheLegend, kRivalCount
};

constexpr CareerRival kCatalogue[kRivalCount] = {
    {"lion_heart", P::Male, 0, S::Male},       {"bird_man", P::Male, 1, S::Male},
    {"the_rhino", P::Male, 2, S::Male},        {"blade_runner", P::Male, 3, S::Male},
    {"mr_bigshot", P::Male, 4, S::Male},       {"captain_speed", P::Male, 5, S::Male},
    {"the_maestro", P::Male, 6, S::Male},      {"mamba", P::Female, 0, S::Female},
    {"white_chocolate", P::Female, 1, S::Female}, {"pink_panther", P::Female, 2, S::Female},
    {"suga", P::Female, 3, S::Female},         {"nelly", P::Female, 4, S::Female},
    {"black_smoke", P::Boss, 0, S::Male},      {"flash", P::Boss, 1, S::Male},
    {"wild_rabbit", P::Boss, 2, S::Female},    {"asphalt_monster", P::Boss, 3, S::Male},
    {"the_legend", P::Boss, 4, S::Male},
};

// Rivals by slot for each level; unused slots are -1.
using Roster = std::array<int, kMaxCareerRivals>;
// Stands for an empty slot in the rosters; the Rivals constructor skips negative ids.
constexpr int _ = -1;
// Rows are in level order, starting at 0. Write out all five slots: a short row would be filled
// with 0, which is LionHeart and not an empty slot.
constexpr Roster kRosters[kCareerLevelCount] = {
    {Mamba, _, _, _, _}, {Mamba, _, _, _, _}, {LionHeart, _, _, _, _}, {LionHeart, _, _, _, _},
    {BirdMan, _, _, _, _},
    {Mamba, LionHeart, _, _, _}, {Mamba, LionHeart, _, _, _}, {Mamba, LionHeart, _, _, _},
    {LionHeart, BirdMan, _, _, _}, {BlackSmoke, _, _, _, _},
    {TheRhino, BladeRunner, _, _, _}, {TheRhino, BladeRunner, _, _, _}, {WhiteChocolate, TheRhino, _, _, _},
    {WhiteChocolate, TheRhino, _, _, _}, {BladeRunner, WhiteChocolate, _, _, _},
    {MrBigshot, WhiteChocolate, TheRhino, _, _}, {MrBigshot, WhiteChocolate, TheRhino, _, _},
    {MrBigshot, WhiteChocolate, TheRhino, _, _}, {MrBigshot, TheRhino, BladeRunner, _, _},
    {BlackSmoke, Flash, _, _, _},
    {CaptainSpeed, BirdMan, PinkPanther, _, _}, {CaptainSpeed, BirdMan, PinkPanther, _, _},
    {TheRhino, WhiteChocolate, BirdMan, _, _}, {TheRhino, WhiteChocolate, BirdMan, _, _},
    {CaptainSpeed, WhiteChocolate, PinkPanther, _, _},
    {Suga, TheRhino, BladeRunner, Nelly, _}, {Suga, TheRhino, BladeRunner, Nelly, _},
    {Suga, TheRhino, BladeRunner, Nelly, _}, {PinkPanther, WhiteChocolate, Suga, Nelly, _},
    {BlackSmoke, Flash, WildRabbit, _, _},
    {TheMaestro, Nelly, BladeRunner, Suga, _}, {TheMaestro, Nelly, BladeRunner, Suga, _},
    {MrBigshot, CaptainSpeed, BladeRunner, WhiteChocolate, _}, {MrBigshot, CaptainSpeed, BladeRunner, WhiteChocolate, _},
    {Mamba, Nelly, Suga, BladeRunner, _},
    {LionHeart, MrBigshot, CaptainSpeed, WhiteChocolate, Mamba}, {LionHeart, MrBigshot, CaptainSpeed, WhiteChocolate, Mamba},
    {LionHeart, MrBigshot, CaptainSpeed, WhiteChocolate, Mamba}, {LionHeart, BirdMan, TheMaestro, BladeRunner, CaptainSpeed},
    {BlackSmoke, Flash, WildRabbit, AsphaltMonster, _},
    {TheRhino, BladeRunner, Mamba, WhiteChocolate, Nelly}, {MrBigshot, CaptainSpeed, TheMaestro, Nelly, PinkPanther},
    {MrBigshot, CaptainSpeed, TheMaestro, Nelly, PinkPanther}, {MrBigshot, CaptainSpeed, TheMaestro, Nelly, PinkPanther},
    {Suga, BirdMan, WhiteChocolate, LionHeart, Mamba},
    {BlackSmoke, Flash, _, _, _}, {BlackSmoke, Flash, _, _, _}, {WildRabbit, AsphaltMonster, _, _, _},
    {WildRabbit, AsphaltMonster, _, _, _}, {BlackSmoke, Flash, WildRabbit, AsphaltMonster, TheLegend},
};

// The rivals of each level, resolved from the rosters once.
struct Rivals {
    std::array<std::array<CareerRival, kMaxCareerRivals>, kCareerLevelCount> rows{};
    std::array<int, kCareerLevelCount> counts{};
    // Packs each level's rivals to the front of its row and counts them: level 5 gets Mamba,
    // LionHeart and a count of 2. As kRivals is constexpr, an index out of range here fails the
    // build.
    constexpr Rivals() {
        for (int level = 0; level < kCareerLevelCount; ++level)
            for (int id : kRosters[level])
                if (id >= 0) rows[size_t(level)][size_t(counts[size_t(level)]++)] = kCatalogue[id];
    }
};
constexpr Rivals kRivals;

}  // namespace

bool IsCareerLevel(int level) { return level >= 0 && level < kCareerLevelCount; }

// Levels count from 0, so the bosses are 9, 19, 29 and 39, and then all of 45 to 49.
bool IsCareerBossLevel(int level) {
    return IsCareerLevel(level) && ((level + 1) % 10 == 0 || level >= 45);
}

// Bands of ten levels without a range check: a negative level gives City and anything above 39
// gives Snow.
int CareerLevelLocation(int level) {
    if (level <= 9) return City;
    if (level <= 19) return Green;
    if (level <= 29) return MountainDay;
    if (level <= 39) return MountainNight;
    return Snow;
}

// Levels 0 to 3 are 2 km, 4 to 19 are 3, 20 to 29 are 4 and later ones 5.
float CareerLevelDistance(int level) {
    if (level <= 3) return 2;
    if (level <= 19) return 3;
    if (level <= 29) return 4;
    return 5;
}

int CareerRivalCount(int level) { return IsCareerLevel(level) ? kRivals.counts[size_t(level)] : 0; }

// The span points into the constant table, so it stays valid for the whole program, and it ends at
// the level's count, leaving out the unused slots.
std::span<const CareerRival> CareerRivals(int level) {
    if (!IsCareerLevel(level)) return {};
    return {kRivals.rows[size_t(level)].data(), size_t(kRivals.counts[size_t(level)])};
}

const char* CareerHeaderKey(int level) {
    // Tested first so that level 49, which also ends a block of ten, gets the wave header.
    if (level >= 45) return "race_bosswave";
    return (level + 1) % 10 == 0 ? "race_boss" : "race";
}

std::optional<float> CareerListGap(int level) {
    if (!IsCareerLevel(level)) return std::nullopt;
    if (level == 28) return 0.0f;
    // The table starts at two racers, the player and one rival, so the index is the rival count
    // less 1: level 0 has one rival and gets -220. Each roster must keep at least one rival, or
    // the index would wrap round.
    return kSlotSortingSpace[size_t(CareerRivalCount(level) - 1)];
}

// Rises by 1 every five levels, with 1 more at the end of each ten: level 0 gives 4, level 9 gives
// 1 + 4 + 1 = 6.
int CareerStarBase(int level) { return level / 5 + 4 + ((level + 1) % 10 == 0 ? 1 : 0); }

int CareerStars(int level, int car) {
    // Cars 13 and 14 have their own tiers; for the others the tier is the index plus 1. A higher
    // tier means fewer stars: on level 9, car 0 gets 6 - 1 = 5 and car 4 gets 6 - 5 = 1.
    const int tier = car == 13 ? 5 : car == 14 ? 3 : car + 1;
    return std::clamp(CareerStarBase(level) - tier, 1, 5);
}

int CareerFirstWinCash(const GameManager& gm, int level) { return gm.careerRaceModePrice * (level + 1); }

// Splits on '|' and gives up at the first bad piece. Empty text, a trailing bar, spaces and 49 or
// 51 entries all yield nothing, so a caller never sees a partly filled list.
std::optional<std::array<int, kCareerLevelCount>> ParseCareerList(std::string_view text) {
    std::array<int, kCareerLevelCount> list{};
    size_t count = 0;
    while (true) {
        const size_t bar = text.find('|');
        const std::string_view piece = text.substr(0, bar);
        int value = -1;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The end check refuses pieces such as "1x", which from_chars would accept as 1. The count
        // check comes before the write below, so a 51st entry cannot land outside the array.
        if (error != std::errc{} || end != piece.data() + piece.size() || value < 0 || value > 2 ||
            count == list.size())
            return std::nullopt;
        list[count++] = value;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    if (count != list.size()) return std::nullopt;
    return list;
}

// Credits cash on each call, so it must run once per race. A level out of range returns 0 and
// changes nothing.
int ApplyCareerProgress(GameManager& gm, bool won) {
    const int level = gm.careerRaceModeLevelNumber;
    if (!IsCareerLevel(level)) return 0;
    // The level's new state and its cash reach the store together.
    engine::PrefsGroup group;
    auto& status = gm.careerRaceModeLocked;
    auto store = [&] { keys::CareerRaceModeNumberOfLevelCompleted.Store(std::string_view(JoinIntList(status))); };
    int cash = gm.careerRaceFailedCash;
    if (won) {
        // Only the current level pays the first-win reward; it then becomes Completed, so the next
        // win on it pays the replay cash.
        if (status[size_t(level)] == int(PinStatus::Current)) {
            status[size_t(level)] = int(PinStatus::Completed);
            store();
            cash = CareerFirstWinCash(gm, level);
        } else {
            cash = gm.careerRaceModeReplayedCash;
        }
        // Only a locked successor is opened, so replaying an old level cannot turn a completed one
        // back to Current. The last level has no successor.
        if (level < kCareerLevelCount - 1 && status[size_t(level) + 1] == int(PinStatus::Locked)) {
            status[size_t(level) + 1] = int(PinStatus::Current);
            store();
        }
        // The counter holds the 1-based number of the next boss level. With 10 stored, winning
        // level 9 matches and moves it to 20; winning level 9 again no longer matches.
        if ((level + 1) % 10 == 0 && level + 1 == gm.careerBossLevelCompleted) {
            gm.careerBossLevelCompleted = level + 11;
            keys::CLC.Store(gm.careerBossLevelCompleted);
        }
    }
    // Reached after a loss too, which credits careerRaceFailedCash and also marks the progress as
    // unsynced.
    gm.userCoins = SaturatingAdd(gm.userCoins, cash);
    keys::userCoins.Store(gm.userCoins);
    gm.totalCashEarnedInThisRace = cash;
    gm.SetPlayerHasUnSyncedProgress(1);
    return cash;
}

}  // namespace game
