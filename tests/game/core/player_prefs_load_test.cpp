// The start-up load's own rules: conditions, bounds, lists and derived values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/prefs/prefs.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/user_progress_saving_constant.h"

using namespace engine;
using namespace game;

namespace {

// The GameManager is created before the handler because the loads write their results into it. The
// runtime is declared first and so outlives the store reference taken from Prefs.
class PrefsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        prefs = &SceneObject::Create("PlayerPrefsHandler").AddComponent<PlayerPrefsHandler>();
    }
    // Runs the three separate loads: general progress, control positions and control opacities.
    // Tests that concern one of them call it alone.
    void LoadAll() {
        prefs->CheckAndLoadPlayerPrefs();
        prefs->ButtonControlsSetOnLoad();
        prefs->ButtonOpacityControlSetOnLoad();
    }

    EngineRuntime rt;
    PrefsStore& store = Prefs::Get().Store();
    GameManager* gm = nullptr;
    PlayerPrefsHandler* prefs = nullptr;
};

// Only location and mode differ from a default record, so when a load refuses the result, one of
// these two is the reason.
std::string RecordAt(int location, int mode) {
    UserProgressSavingConstant r;
    r.location = location;
    r.gameMode = mode;
    return r.ToJson();
}

}  // namespace

TEST_F(PrefsLoad, EmptyStoreKeepsEveryDefaultButTheAppliedLooks) {
    // Set to a value other than 0 so that the load's own reset of the applied looks can be seen.
    gm->appliedColorId[3] = 5;
    LoadAll();
    // A second manager outside any scene object, never loaded, which supplies the built-in values
    // to compare with.
    GameManager defaults;
    // The target is a variant of member pointers, so each branch picks the keys of one field type.
    // The absent value of an int key is also compared with the untouched manager: the two must
    // agree, or a first start would change the field.
    for (const PrefKey* key : keys::kScalarKeys) {
        if (auto f = std::get_if<int GameManager::*>(&key->target)) {
            EXPECT_EQ(gm->**f, std::get<int>(key->absent)) << key->key;
            EXPECT_EQ(gm->**f, defaults.**f) << key->key;
        } else if (auto g = std::get_if<float GameManager::*>(&key->target)) {
            EXPECT_EQ(gm->**g, std::get<float>(key->absent)) << key->key;
        } else if (auto s = std::get_if<std::string GameManager::*>(&key->target)) {
            EXPECT_EQ(gm->**s, std::get<std::string>(key->absent)) << key->key;
        }
    }
    // This value lives in CONTROLLER and not in GameManager, so the loop above does not reach it.
    EXPECT_EQ(CONTROLLER::Get().userCurrentXpLevelProgress, 1);
    EXPECT_EQ(gm->playerName, "TOVA NIX");
    EXPECT_EQ(gm->mostExpensiveCar, 0);
    for (int car = 0; car < kCarCount; ++car) {
        EXPECT_EQ(gm->appliedColorId[size_t(car)], 0) << car;
        EXPECT_EQ(gm->appliedWheelId[size_t(car)], 0) << car;
        EXPECT_EQ(gm->appliedLightId[size_t(car)], 0) << car;  // the table's -1 becomes "off"
        EXPECT_EQ(gm->unlockedColorId[size_t(car)], "0") << car;
    }
    EXPECT_EQ(gm->customiseControls_Manual_Button[0], Vector2());
    EXPECT_FLOAT_EQ(gm->controlsOpacityLevel_Auto_Steering[5], 0.7f);
    // Loading must not write: after a first start the store still holds no key.
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PrefsLoad, GettersOnAnEmptyStore) {
    EXPECT_EQ(prefs->GetCameraType(), 3);
    // The getter answers 0 on an empty store, while a fresh GameManager has mariaVoiceEnabled at
    // 1; a getter's fallback is not always the value the game starts with.
    EXPECT_EQ(prefs->GetMariaVoiceEnable(), 0);
    EXPECT_EQ(prefs->GetUserLanguage(), "");
    EXPECT_EQ(prefs->GetCarColors(4), "");
    EXPECT_EQ(prefs->GetLastSelectedCarWheel(4), 0);
    EXPECT_EQ(prefs->GetMultiplayerBestTimeCompleted(), 0.0f);
    prefs->SetCameraType(1);
    EXPECT_EQ(prefs->GetCameraType(), 1);
}

TEST_F(PrefsLoad, KeysWrittenByOtherComponents) {
    keys::playerName.Store(std::string_view("NOVA"));
    keys::UEMA.Store(std::string_view("racer@example.org"));
    keys::QVID.Store(901);
    keys::VU.Store(1);
    keys::URC.Store(std::string_view("AB12"));
    keys::URB.Store(std::string_view("250"));
    keys::HUSP.Store(1);
    keys::LCCA.Store(19);
    keys::CLC.Store(20);
    keys::smVer.Store(3);
    keys::smTitle.Store(std::string_view("News"));
    keys::maxRAds.Store(12);
    keys::offerWall.Store(1);
    keys::GPGFN.Store(1);
    keys::CMULI.Store(std::string_view("0|0|1"));
    // Written out to its full 50 entries, "0|1" and then 48 times "|2", because this list is taken
    // whole and not entry by entry.
    std::string career = "0|1";
    for (int level = 2; level < 50; ++level) career += "|2";
    keys::CareerRaceModeNumberOfLevelCompleted.Store(std::string_view(career));
    keys::customisation_Controls_Order_Steering_Auto.Store(std::string_view("Brake|Horn|"));
    LoadAll();
    EXPECT_EQ(gm->playerName, "NOVA");
    EXPECT_EQ(gm->userMailAddress, "racer@example.org");
    EXPECT_EQ(gm->qvid, 901);
    EXPECT_EQ(gm->validated, 1);
    EXPECT_EQ(gm->yourReferalCode, "AB12");
    EXPECT_EQ(gm->referAndEarnAwardingBonus, "250");
    EXPECT_TRUE(gm->playerHasUnSyncedGameProgress);
    EXPECT_EQ(gm->challengeIncrementAchievementCompleted, 19);
    EXPECT_EQ(gm->careerBossLevelCompleted, 20);
    EXPECT_EQ(gm->smVersion, 3);
    EXPECT_EQ(gm->smTitle, "News");
    EXPECT_EQ(gm->maxRewardedVideoAds, 12);
    EXPECT_EQ(gm->offerWall, 1);
    EXPECT_EQ(gm->playGamesFileOpened, 1);
    // A short list changes only the entries it has; the career list is taken whole.
    EXPECT_EQ(gm->careerStatusLocked[2], 1);
    // Entry 2 came from the third stored piece; entry 3 has no piece and keeps its default of 2.
    EXPECT_EQ(gm->careerStatusLocked[3], 2);
    EXPECT_EQ(gm->careerRaceModeLocked[0], 0);
    EXPECT_EQ(gm->careerRaceModeLocked[1], 1);
    EXPECT_EQ(gm->careerRaceModeLocked[2], 2);
    const auto& order = gm->customisation_Controls_Order_Steering_Auto;
    EXPECT_EQ(order[0], "Brake");
    EXPECT_EQ(order[1], "Horn");
    EXPECT_EQ(order[2], "");
}

// Pairs the last valid value with the first invalid one: cars run from 0 to 14, locations from 0
// to 4, modes from 0 to 6 and pictures from 0 to 5. Whatever lies outside becomes 0.
TEST_F(PrefsLoad, StoredSelectionsOutOfRangeFallBack) {
    struct Case { const PrefKey* key; int stored; int GameManager::*field; int expected; };
    const Case cases[] = {
        {&keys::ULSC, 14, &GameManager::userLastSelectedCar, 14},
        {&keys::ULSC, 15, &GameManager::userLastSelectedCar, 0},
        {&keys::ULSC, -1, &GameManager::userLastSelectedCar, 0},
        {&keys::ULSL, 4, &GameManager::userLastSelectedLocation, 4},
        {&keys::ULSL, 5, &GameManager::userLastSelectedLocation, 0},
        {&keys::ULSL, -3, &GameManager::userLastSelectedLocation, 0},
        {&keys::ULSGM, 6, &GameManager::userLastSelectedGameMode, 6},
        {&keys::ULSGM, 7, &GameManager::userLastSelectedGameMode, 0},
        {&keys::LogoIndex, 3, &GameManager::avatarLogo_Index, 3},
        {&keys::LogoIndex, 5, &GameManager::avatarLogo_Index, 5},  // the last of the six pictures
        {&keys::LogoIndex, 6, &GameManager::avatarLogo_Index, 0},
        {&keys::LogoIndex, -1, &GameManager::avatarLogo_Index, 0},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        // Cleared so that a value accepted in one case, such as car 14, cannot carry over into the
        // next.
        gm->*c.field = 0;
        c.key->Store(c.stored);
        prefs->CheckAndLoadPlayerPrefs();
        EXPECT_EQ(gm->*c.field, c.expected) << c.key->key << " " << c.stored;
    }
    // Only the selected car is written back.
    store.DeleteAll();
    // Both values are out of range: the car key is corrected to 0 in the store, while the location
    // keeps its 9 there.
    keys::ULSC.Store(20);
    keys::ULSL.Store(9);
    prefs->CheckAndLoadPlayerPrefs();
    EXPECT_EQ(keys::ULSC.GetInt(), 0);
    EXPECT_EQ(store.GetInt("ULSL"), 9);
}

// Paints and lights accept 0 to 11 and wheels 0 to 14. A value outside gives 0, and the value is
// not clamped to the nearest end: wheel 15 becomes 0, not 14.
TEST_F(PrefsLoad, StoredCarLooksOutOfRangeAreTheFirstChoice) {
    struct Case { const IndexedPrefKey* key; int car, stored; std::array<int, 15> GameManager::*field; int expected; };
    const Case cases[] = {
        {&keys::CarLSP, 0, 11, &GameManager::appliedColorId, 11}, {&keys::CarLSP, 1, 12, &GameManager::appliedColorId, 0},
        {&keys::CarLSP, 2, -1, &GameManager::appliedColorId, 0},  {&keys::CarLSW, 3, 14, &GameManager::appliedWheelId, 14},
        {&keys::CarLSW, 4, 15, &GameManager::appliedWheelId, 0},  {&keys::CarLSL, 5, 11, &GameManager::appliedLightId, 11},
        {&keys::CarLSL, 6, 12, &GameManager::appliedLightId, 0},  {&keys::CarLSL, 7, -1, &GameManager::appliedLightId, 0},
    };
    // The cases use different cars, so their keys do not collide and a single load covers them.
    for (const Case& c : cases) c.key->Store(c.car, c.stored);
    prefs->CheckAndLoadPlayerPrefs();
    for (const Case& c : cases) EXPECT_EQ((gm->*c.field)[size_t(c.car)], c.expected) << c.key->Key(c.car);
}

TEST_F(PrefsLoad, ListPiecesThatAreMissingOrNotNumbersKeepTheirDefaults) {
    // Filled with a marker so that an entry the load skipped can be told from one it wrote.
    gm->newHighScoreForChallengeMode.fill(9);
    // Position matters in this list: "x", the empty piece and "2.5" leave their slots at 9, and 7
    // still lands in slot 3. ParseIntList differs, since there bad pieces vanish and the rest move
    // up.
    keys::CMHS.Store(std::string_view("5|x||7|2.5"));
    std::string longList = "1";
    // Builds 40 entries for a table of 33; the surplus has to be ignored and not written past its
    // end.
    for (int i = 1; i < 40; ++i) longList += "|1";
    keys::ALS.Store(std::string_view(longList));
    prefs->CheckAndLoadPlayerPrefs();
    const auto& scores = gm->newHighScoreForChallengeMode;
    EXPECT_EQ(scores[0], 5);
    EXPECT_EQ(scores[1], 9);
    EXPECT_EQ(scores[2], 9);
    EXPECT_EQ(scores[3], 7);
    EXPECT_EQ(scores[4], 9);
    EXPECT_EQ(scores[99], 9);
    for (int v : gm->achievementLockStatusArray) EXPECT_EQ(v, 1);
}

// The key exists here, so the load has to look at the text and not just at whether something is
// stored.
TEST_F(PrefsLoad, EmptyStoredNameKeepsTheDefault) {
    keys::playerName.Store(std::string_view(""));
    prefs->CheckAndLoadPlayerPrefs();
    EXPECT_EQ(gm->playerName, "TOVA NIX");
}

// An offer needs a flag of exactly 1, a record that parses, a location from 0 to 4 and a mode from
// 0 to 6. A flag of 2 is refused even with a good record.
TEST_F(PrefsLoad, InterruptedRunIsOfferedOnlyWithItsFlagAndAUsableRecord) {
    struct Case { int flag; std::string record; bool offered; };
    const Case cases[] = {
        {1, RecordAt(2, 1), true}, {0, RecordAt(2, 1), false}, {2, RecordAt(2, 1), false},
        {1, RecordAt(5, 1), false}, {1, RecordAt(2, 7), false}, {1, RecordAt(-1, 1), false},
        {1, "not json", false},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        // The load can raise this flag but does not lower it, so each case has to clear it first.
        gm->userHadPreviousDiscontinuedGame = false;
        keys::UHPDG.Store(c.flag);
        keys::PUFP.Store(std::string_view(c.record));
        prefs->CheckAndLoadPlayerPrefs();
        EXPECT_EQ(gm->userHadPreviousDiscontinuedGame, c.offered) << c.flag << " " << c.record;
        // The text is copied whether or not it is usable, so a filled string is no sign that a run
        // can be resumed; only the flag above says so.
        EXPECT_EQ(gm->playerUnFinishedProgressString, c.record);
    }
    // A later load that finds the flag cleared keeps what the first one found.
    keys::UHPDG.Store(1);
    keys::PUFP.Store(std::string_view(RecordAt(0, 1)));
    prefs->CheckAndLoadPlayerPrefs();
    keys::UHPDG.Store(0);
    prefs->CheckAndLoadPlayerPrefs();
    EXPECT_TRUE(gm->userHadPreviousDiscontinuedGame);
}

TEST_F(PrefsLoad, ClaimedAchievementsLeaveThePendingCashList) {
    // At start-up the pending list is empty, so a stored claim list deletes the stored one.
    keys::UCCFA.Store(std::string_view("0|0|1"));
    // Neither 4 nor 6 is claimed, yet the key goes: the live list is what gets filtered and
    // stored, and an empty result removes the key.
    keys::ACFC.Store(std::string_view("4|6"));
    prefs->CheckAndLoadPlayerPrefs();
    EXPECT_FALSE(keys::ACFC.Exists());
    EXPECT_TRUE(gm->achievementsForCashList.empty());
    // Later in the run the live list holds entries; the claimed ones leave it.
    gm->achievementsForCashList = {3, 5, 7, 5};
    // Slot 5 is the claimed one. A claim takes out one matching entry, the first, so 3, 5, 7, 5
    // becomes 3, 7, 5 and the second 5 stays pending.
    keys::UCCFA.Store(std::string_view("0|0|0|0|0|1"));
    prefs->CheckAndLoadPlayerPrefs();
    EXPECT_EQ(keys::ACFC.GetString(), "3|7|5");
    EXPECT_EQ(gm->achievementsForCashList, (std::vector<int>{3, 7, 5}));
    EXPECT_EQ(gm->userClaimedCashForAchievements[5], 1);
}

// What counts is that a lock key exists, not what it says: car 7 is stored as locked and still
// wins over the open car 3.
TEST_F(PrefsLoad, MostExpensiveCarIsTheHighestStoredLockKey) {
    keys::CarL.Store(3, 0);
    keys::CarL.Store(7, 1);
    prefs->CheckAndLoadPlayerPrefs();
    EXPECT_EQ(gm->mostExpensiveCar, 7);
    EXPECT_EQ(gm->carLocked[3], 0);
    EXPECT_EQ(gm->carLocked[7], 1);
}

TEST_F(PrefsLoad, SpecialCarTwelveAlwaysHasItsTopSpeedRating) {
    // A stored rating far below the top; the load has to replace it with the maximum and not take
    // it over.
    keys::CarSP.Store(12, 10.0f);
    prefs->CheckAndLoadPlayerPrefs();
    EXPECT_FLOAT_EQ(gm->speedPercentage[12], gm->maxSpeedPercentage[12]);
}

// Placing the control keeps it on the canvas; the load itself changes no finite value, so a
// window that grows again shows the control where the player left it. A position that is no
// number leaves the control unplaced.
TEST_F(PrefsLoad, ControlPositionsLoadAsStored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float x, y; };
    // Covers a normal place, one too far right, one above or below the canvas edge, a tiny value
    // that must survive storage, and pairs in which one coordinate is no finite number.
    const Case cases[] = {{640, 360}, {5000, 100}, {100, -20}, {0.000001f, 0}, {nan, 100}, {100, -inf}};
    for (const Case& c : cases) {
        // Emptied in each round, since the zero vector stands for a control that has not been
        // placed.
        gm->customiseControls_Manual_Tilt[1] = {};
        prefs->SetBrakeTilt_X(c.x);
        prefs->SetBrakeTilt_Y(c.y);
        prefs->ButtonControlsSetOnLoad();
        const Vector2 p = gm->customiseControls_Manual_Tilt[1];
        // One bad coordinate discards the pair: NaN with 100 gives the zero vector, not a
        // half-filled position.
        const bool finite = std::isfinite(c.x) && std::isfinite(c.y);
        EXPECT_EQ(p, finite ? Vector2(c.x, c.y) : Vector2()) << c.x << "," << c.y;
    }
    // One of the two keys alone leaves the slot as it is.
    gm->customiseControls_Manual_Tilt[2] = {};
    // Only X is stored, so there is no complete position to apply.
    prefs->SetHornTilt_X(300);
    prefs->ButtonControlsSetOnLoad();
    EXPECT_EQ(gm->customiseControls_Manual_Tilt[2], Vector2());
}

TEST(PrefKeyTable, KeysAreUniqueAndLayoutSlotsDistinct) {
    // One set for every kind of key, because they share a single store; insert reports false when
    // a name is already taken, which fails the check.
    std::set<std::string> names;
    for (const PrefKey* key : keys::kScalarKeys) EXPECT_TRUE(names.insert(key->key).second) << key->key;
    // Indexed keys are spelled out one by one, from first up to but not including first + count,
    // so a clash with a scalar key shows up as well.
    for (const IndexedPrefKey* key : keys::kIndexedKeys)
        for (int i = key->first; i < key->first + key->count; ++i)
            EXPECT_TRUE(names.insert(key->Key(i)).second) << key->Key(i);
    // Pairs of field name and slot: two rows that name the same pair would overwrite each other's
    // value at load.
    std::set<std::pair<std::string, int>> slots;
// Applied to every row of the key table. The # turns the row's names into text for the two sets,
// and a temporary GameManager supplies the size of the array the slot must fit. An unsigned cast
// makes a negative slot fail too.
#define CHECK_POSITION(field, slot, setX, keyX, setY, keyY) \
    EXPECT_TRUE(names.insert(#keyX).second && names.insert(#keyY).second) << #keyX; \
    EXPECT_TRUE(slots.emplace(#field, slot).second) << #field << slot; \
    EXPECT_LT(size_t(slot), GameManager().field.size()) << #field;
    // The sets are not cleared before the opacity rows that follow, so those are checked against
    // the position rows as well.
    CONTROL_POSITION_KEYS(CHECK_POSITION)
#undef CHECK_POSITION
#define CHECK_OPACITY(field, slot, setter, key) \
    EXPECT_TRUE(names.insert(#key).second) << #key; \
    EXPECT_TRUE(slots.emplace(#field, slot).second) << #field << slot; \
    EXPECT_LT(size_t(slot), GameManager().field.size()) << #field;
    CONTROL_OPACITY_KEYS(CHECK_OPACITY)
#undef CHECK_OPACITY
}
