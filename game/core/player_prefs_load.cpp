// The start-up load: every stored key that exists goes into the global state, in one fixed
// order; an absent key leaves its field as it is.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>

#include "engine/math/vector.h"
#include "engine/prefs/prefs.h"
#include "game/core/career_table.h"
#include "game/core/control_layout_keys.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/stored_list_pieces.h"
#include "game/core/stored_lists.h"
#include "game/core/user_progress_saving_constant.h"

namespace game {

namespace k = keys;

namespace {

// Loads the keys in the order of the braces. Both state objects are passed along because some
// values belong to GameManager and others to CONTROLLER.
void Load(GameManager& gm, CONTROLLER& xp, std::initializer_list<const PrefKey*> keys) {
    for (const PrefKey* key : keys) key->LoadInto(gm, xp);
}

// Reading the key brings a value outside its table's range to the key's absent value.
void LoadIndex(const PrefKey& key, int& field) {
    // The Exists check separates two cases: with no row the field keeps its current value, while a
    // row with a bad index overwrites the field with the absent value.
    if (key.Exists()) field = key.GetInt();
}

template <size_t N>
void LoadIntList(const PrefKey& key, std::array<int, N>& field) {
    // The fill works on the existing array, so a short stored list changes the front entries and
    // leaves the rest as they were.
    if (key.Exists()) FillIntList(key.GetString(), field);
}

// A stored status list: missing or unreadable entries keep their defaults, and a value
// outside Completed..Locked is brought to the nearer end.
template <size_t N>
void LoadPinStatusList(const PrefKey& key, std::array<int, N>& field) {
    // The clamp below runs even when the key is absent, so the values already in the field are
    // brought into range too. It relies on Completed not being greater than Locked.
    LoadIntList(key, field);
    for (int& status : field) status = std::clamp(status, int(PinStatus::Completed), int(PinStatus::Locked));
}

// Split at every "|", empty pieces kept; entries past the pieces become empty.
template <size_t N>
void LoadTextList(const PrefKey& key, std::array<std::string, N>& field) {
    // Without a stored row the whole array stays as it is; with one, every entry is rewritten, as
    // the next steps show.
    if (!key.Exists()) return;
    const std::vector<std::string> pieces = SplitPieces(key.GetString());
    // With four entries, the text "a||b" gives "a", "", "b" and "". Pieces beyond the array's
    // length are dropped.
    for (size_t i = 0; i < N; ++i) field[i] = i < pieces.size() ? pieces[i] : std::string();
}

// A stored float taken only when it is a float row, finite and within [lo, hi]; otherwise the
// field keeps its default.
std::optional<float> StoredFloat(const std::string& key, float lo = std::numeric_limits<float>::lowest(),
                                 float hi = std::numeric_limits<float>::max()) {
    const engine::Prefs& prefs = engine::Prefs::Get();
    // TypeOf gives an empty optional for an absent key, which also differs from Float, so this one
    // test covers both a missing row and a row of another type.
    if (prefs.TypeOf(key) != engine::PrefType::Float) return std::nullopt;
    const float value = prefs.GetFloat(key);
    // The finite check is needed for NaN, which compares false with both bounds and would
    // otherwise pass. The bounds themselves are accepted.
    if (!std::isfinite(value) || value < lo || value > hi) return std::nullopt;
    return value;
}

// The float keys of the custom control layouts: each slot's x and y, then each opacity.
const char* const kLayoutFloatKeys[] = {
#define LAYOUT_POSITION_NAMES(field, slot, setX, keyX, setY, keyY) #keyX, #keyY,
    CONTROL_POSITION_KEYS(LAYOUT_POSITION_NAMES)
#undef LAYOUT_POSITION_NAMES
#define LAYOUT_OPACITY_NAME(field, slot, setter, key) #key,
    CONTROL_OPACITY_KEYS(LAYOUT_OPACITY_NAME)
#undef LAYOUT_OPACITY_NAME
};

// Gives the words for the report line. The String case leaves the switch and shares the final
// return, so the function has a result on every path.
const char* KindName(engine::PrefType type) {
    switch (type) {
        case engine::PrefType::Int: return "an int";
        case engine::PrefType::Float: return "a float";
        case engine::PrefType::String: break;
    }
    return "a text";
}

void ReportIfMistyped(const std::string& key, PrefKind kind) {
    // An absent key gives an empty optional and is not reported, since most rows may simply not
    // have been written yet.
    const std::optional<engine::PrefType> stored = engine::Prefs::Get().TypeOf(key);
    if (!stored || *stored == StoredType(kind)) return;
    // Names the key and the two kinds but not the stored value, for example "an int where the game
    // keeps a float".
    std::fprintf(stderr, "overlane: prefs: skipped the stored key %s (%s where the game keeps %s)\n", key.c_str(),
                 KindName(*stored), KindName(StoredType(kind)));
}

}  // namespace

// Checks the three sources of keys in turn: single keys, indexed families and the control layout
// floats. It changes no row and does not need GameManager.
void PlayerPrefsHandler::ReportMistypedRows() {
    for (const PrefKey* key : k::kScalarKeys) ReportIfMistyped(key->key, key->kind);
    // A family's indices start at its own first value: with first 2 and count 3 the rows checked
    // are 2, 3 and 4.
    for (const IndexedPrefKey* family : k::kIndexedKeys)
        for (int i = family->first; i < family->first + family->count; ++i) ReportIfMistyped(family->Key(i), family->kind);
    // The layout keys come from the macro tables and carry no PrefKey of their own, so their kind
    // is given here.
    for (const char* key : kLayoutFloatKeys) ReportIfMistyped(key, PrefKind::Float);
}

void PlayerPrefsHandler::CheckAndLoadPlayerPrefs() {
    // Leaves without reading anything when there is no game state to fill.
    if (!GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
    CONTROLLER& xp = CONTROLLER::Get();

    Load(gm, xp, {&k::smVer, &k::sm_Url, &k::smContent, &k::smTitle, &k::smExternalBtn_Txt, &k::RBV, &k::TilesColor});
    Load(gm, xp, {&k::HUSP});
    // A stored but empty name does not replace the name the game already has.
    if (const std::string name = k::playerName.GetString(); !name.empty()) gm.playerName = name;
    Load(gm, xp, {&k::URC, &k::URB, &k::UEMA, &k::QVID, &k::VU, &k::GU});
    // A waiting run whose record cannot be resumed is not offered.
    if (k::UHPDG.GetInt() == 1 && UserProgressSavingConstant::Parse(k::PUFP.GetString()))
        gm.userHadPreviousDiscontinuedGame = true;
    Load(gm, xp, {&k::IACUL});
    LoadIndex(k::LogoIndex, gm.avatarLogo_Index);
    Load(gm, xp, {&k::LCCA, &k::CLC, &k::PUFP});
    Load(gm, xp, {&k::maxRAds, &k::maxIAds, &k::minAdDuration, &k::mediation, &k::SCDTS, &k::quiz, &k::offerWall});
    Load(gm, xp, {&k::MVE, &k::ACXV, &k::GPGFN});
    LoadAchievements(gm);
    // Challenge high scores are plain numbers, so they are not clamped as the statuses on the next
    // line are.
    LoadIntList(k::CMHS, gm.newHighScoreForChallengeMode);
    LoadPinStatusList(k::CMULI, gm.careerStatusLocked);
    // The career list is taken whole or not at all: when ParseCareerList rejects the text, the
    // current list stays, unlike the entry-by-entry fill used for the other lists.
    if (k::CareerRaceModeNumberOfLevelCompleted.Exists())
        if (auto list = ParseCareerList(k::CareerRaceModeNumberOfLevelCompleted.GetString())) gm.careerRaceModeLocked = *list;
    LoadControlOrders(gm);
    Load(gm, xp, {&k::CMSCC, &k::CMLN, &k::MOATCC, &k::RUL, &k::LANG, &k::PPO, &k::OnboardingNewUpdateInformation,
                  &k::GlobalRulesShowed, &k::PrivateRulesShowed});
    Load(gm, xp, {&k::BTFDR, &k::BTIS, &k::RateUsFiveStarInteracted, &k::UTDFDR, &k::DRLVD, &k::DRAFCCD, &k::PDFDRS,
                  &k::DRC, &k::DRPCC, &k::CSTD});
    Load(gm, xp, {&k::PGMC, &k::TNLU, &k::NOGL, &k::OBIHSS, &k::OBIOTC, &k::OBIHOS, &k::NHSC, &k::ACC, &k::NOVIG,
                  &k::ULSCMA, &k::GBGC});
    // The game's car count has to be in place by now, because the stored selection is tested
    // against it.
    LoadSelectedCar(gm);
    LoadIndex(k::ULSGM, gm.userLastSelectedGameMode);
    Load(gm, xp, {&k::OBS, &k::OnboardingForChallengeMode, &k::OBIMC, &k::OBICILS, &k::OBSG, &k::OBGBP});
    Load(gm, xp, {&k::UCXPL, &k::MCSR, &k::TNOT, &k::LCCIC, &k::TDT, &k::HDTISR, &k::MST, &k::LUCID, &k::UTS, &k::UOAS,
                  &k::UMS});
    LoadIndex(k::ULSL, gm.userLastSelectedLocation);
    Load(gm, xp, {&k::OnboardingCustomisationControls, &k::Gender, &k::GenderPopup});
    // A car without a stored count keeps the count in memory; the Exists test stops an absent row
    // from writing 0 over it.
    for (int car = 0; car < kCarCount; ++car)
        if (k::ULCC.Exists(car)) gm.carUnlockedItemsCount[size_t(car)] = k::ULCC.GetInt(car);
    for (int l = 0; l < kLocationCount; ++l) k::LIOWHS.LoadInto(gm, l);
    for (int l = 0; l < kLocationCount; ++l) k::LITWHS.LoadInto(gm, l);
    for (int m = 0; m < kGameModeCount; ++m) {
        // Guarded in the same way: a mode without a row keeps its played flag.
        if (k::AGMPA.Exists(m)) gm.isAllGameModesPlayedInArray[size_t(m)] = k::AGMPA.GetInt(m);
        // Trial rows exist for these two modes alone. Without the test, mode 1 would ask for row
        // -1.
        if (m == Chase || m == TimeTrial) GameModeTrialStatus(m);
    }
    Load(gm, xp, {&k::userCoins, &k::TotalNumberOfRacesPlayedInMultiplayerTips, &k::ABCFOBI, &k::TAFOBI, &k::TNOR,
                  &k::BBCOI, &k::CLOI, &k::OnboardingForDailyRewards, &k::NumberOfChallengeModePlayed,
                  &k::VolumeMuted});
    for (int l = 0; l < kLocationCount; ++l) LoadLocation(gm, l);
    // Runs over the family's own index range instead of starting from 0 like the loops around it.
    for (int m = k::LSWOT.first; m < k::LSWOT.first + k::LSWOT.count; ++m) k::LSWOT.LoadInto(gm, m);
    // The ascending order matters, since LoadCar overwrites mostExpensiveCar for each car with a
    // stored lock row: rows for cars 0, 2 and 5 leave it at 5.
    for (int car = 0; car < kCarCount; ++car) LoadCar(gm, car);
    Load(gm, xp, {&k::controls, &k::MultiplayerBestTimeCompleted});
}

void PlayerPrefsHandler::LoadAchievements(GameManager& gm) {
    // Unlock states are loaded separately from the claims below, which decide only what is still
    // waiting to be collected.
    LoadIntList(k::ALS, gm.achievementLockStatusArray);
    if (k::UCCFA.Exists()) {
        FillIntList(k::UCCFA.GetString(), gm.userClaimedCashForAchievements);
        auto& pending = gm.achievementsForCashList;
        // Takes achievements with claim value 1 off the pending list, which holds achievement
        // numbers and not flags. With {2, 5, 7} pending and 5 claimed, {2, 7} is left.
        for (int i = 0; i < kAchievementCount; ++i) {
            if (gm.userClaimedCashForAchievements[size_t(i)] != 1) continue;
            // The list is searched by value, because an achievement's number says nothing about
            // its place in the list.
            auto it = std::find(pending.begin(), pending.end(), i);
            if (it != pending.end()) pending.erase(it);
        }
        // The filter works on the list in memory, before ACFC is read. An empty result deletes the
        // row instead of storing an empty text.
        if (pending.empty()) k::ACFC.Delete();
        else k::ACFC.Store(std::string_view(JoinIntList(pending)));
    }
    // After a filter this reads back what was just stored; when no claims are stored it takes the
    // saved list as it stands.
    if (k::ACFC.Exists()) gm.achievementsForCashList = ParseIntList(k::ACFC.GetString());
}

// The six lists are independent: an absent order leaves its own array alone and has no effect on
// the others.
void PlayerPrefsHandler::LoadControlOrders(GameManager& gm) {
    LoadTextList(k::customisation_Controls_Order_Tilt_Manual, gm.customisation_Controls_Order_Tilt_Manual);
    LoadTextList(k::customisation_Controls_Order_Tilt_Auto, gm.customisation_Controls_Order_Tilt_Auto);
    LoadTextList(k::customisation_Controls_Order_Button_Manual, gm.customisation_Controls_Order_Button_Manual);
    LoadTextList(k::customisation_Controls_Order_Button_Auto, gm.customisation_Controls_Order_Button_Auto);
    LoadTextList(k::customisation_Controls_Order_Steering_Manual, gm.customisation_Controls_Order_Steering_Manual);
    LoadTextList(k::customisation_Controls_Order_Steering_Auto, gm.customisation_Controls_Order_Steering_Auto);
}

void PlayerPrefsHandler::LoadSelectedCar(GameManager& gm) {
    if (!k::ULSC.Exists()) return;
    // The stored number itself: the key's own range check would read 15 as 0 and leave it stored.
    const int car = engine::Prefs::Get().GetInt(k::ULSC.key);
    // The number must fit both the count the game reports and the size of the compiled table, as
    // arrays indexed by car depend on the latter.
    if (car >= 0 && car < gm.totalNumberOfCars && car < kCarCount) {
        gm.userLastSelectedCar = car;
    } else {
        // The correction goes to the live field and to the store, so the next load finds a valid
        // selection.
        gm.userLastSelectedCar = 0;
        k::ULSC.Store(0);
    }
}

void PlayerPrefsHandler::LoadLocation(GameManager& gm, int l) {
    k::LocationLockStatus.LoadInto(gm, l);
    // Goes through the public method so that one location can also be reloaded on its own with the
    // same result.
    LocationTrialStatus(l);
    k::GameModeLockStatus.LoadInto(gm, l);
    k::UTDIOW.LoadInto(gm, l);
    k::UTDITW.LoadInto(gm, l);
    k::UTMDIOW.LoadInto(gm, l);
    k::UTMDITW.LoadInto(gm, l);
}

// A stored paint, rim or light out of its table, or absent, is the first entry.
void PlayerPrefsHandler::LoadCar(GameManager& gm, int car) {
    // The lock row is tested first because mostExpensiveCar must change only for a car that has
    // one.
    if (k::CarL.Exists(car)) {
        gm.SetCarLockStatus(car, k::CarL.GetInt(car));
        gm.mostExpensiveCar = car;
    }
    if (const auto stance = StoredFloat(k::CarStance.Key(car), 0, kStanceMax)) gm.SetStanceSliderValue(car, *stance);
    gm.SetCarAppliedColor(car, k::CarLSP.GetInt(car));
    gm.SetCarAppliedWheelId(car, k::CarLSW.GetInt(car));
    // These keys know their own target fields, so one loop serves them; paint, wheel and light are
    // set by hand because they need a value even without a row.
    for (const IndexedPrefKey* key : {&k::CarSP, &k::CarHP, &k::CarBP, &k::CarSUL, &k::CarHUL, &k::CarBUL, &k::CarSFU,
                                      &k::CarHFU, &k::CarBFU, &k::CarTD, &k::CarCNB})
        key->LoadInto(gm, car);
    k::CarC.LoadInto(gm, car);
    k::CarW.LoadInto(gm, car);
    gm.SetLightAppliedColor(car, k::CarLSL.GetInt(car));
}

void PlayerPrefsHandler::LocationTrialStatus(int location) {
    if (GameManager::instance) k::LocationTrialStatus.LoadInto(*GameManager::instance, location);
}

// Subtracting Chase maps mode 2 to row 0 and mode 3 to row 1. The method does not check the mode,
// so the caller must.
void PlayerPrefsHandler::GameModeTrialStatus(int mode) {
    if (GameManager::instance) k::GameModeTrialStatus.LoadInto(*GameManager::instance, mode - Chase);
}

void PlayerPrefsHandler::ButtonControlsSetOnLoad() {
    if (!GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
// Expands to one test per slot. Both halves are required, so that a stored x is not combined with
// a y from the default layout.
#define CONTROL_POSITION_LOAD(field, slot, setX, keyX, setY, keyY)    \
    if (const auto x = StoredFloat(#keyX), y = StoredFloat(#keyY); x && y) \
        gm.field[slot] = engine::Vector2(*x, *y);
    CONTROL_POSITION_KEYS(CONTROL_POSITION_LOAD)
#undef CONTROL_POSITION_LOAD
}

void PlayerPrefsHandler::ButtonOpacityControlSetOnLoad() {
    if (!GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
// A stored 0.4 is applied, while 1.2 leaves the slot's current opacity. The slots are independent
// of each other.
#define CONTROL_OPACITY_LOAD(field, slot, setter, key) \
    if (const auto opacity = StoredFloat(#key, 0, 1)) gm.field[slot] = *opacity;
    CONTROL_OPACITY_KEYS(CONTROL_OPACITY_LOAD)
#undef CONTROL_OPACITY_LOAD
}

}  // namespace game
