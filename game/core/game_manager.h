/*
 * Declares the game's shared state together with its starting values and the operations that
 * change it. Scalars come from a macro list, and the rest are tables whose position is the key:
 * one index picks the matching entry in several parallel arrays, so a new car, paint or location
 * means extending each table of its group. Awake publishes the object through instance, and other
 * code then reads the public members directly, as GameLoader does with the spawn height. Direct
 * indexing has no range check, so the reader must test the index first. Small helpers at the end
 * fill arrays and build texts for the member initialisers.
 */
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/locale/field_source.h"
#include "engine/locale/localized_string.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/core/game_manager_fields.h"
#include "game/core/server_response.h"
#include "game/core/types.h"

namespace engine { class Transform; }

namespace game {

class CareerRaceModeUi;

// The global game state: one persistent record that every screen and race component reads
// and writes directly. Scalar fields come from GAME_MANAGER_FIELDS; tables follow below.
class GameManager : public engine::Component, public engine::FieldSource {
public:
    enum class Platform { Computer = 0, Android = 1, iOS = 2 };
    static inline const std::string kNoMailAddress = "Enter your e-mail";

    // Set through the claim in Awake and cleared in OnDestroy, so it can be empty outside that
    // span; GameLoader tests it before use.
    static inline engine::Ref<GameManager> instance;

    // These aliases fix the length at compile time. Too many initialisers are an error, but too
    // few compile and leave default values at the end, so a forgotten entry in a price table would
    // silently become 0.
    template <size_t N> using Ints = std::array<int, N>;
    template <size_t N> using Floats = std::array<float, N>;
    template <size_t N> using Texts = std::array<std::string, N>;
    template <size_t N> using Colors = std::array<engine::Color, N>;
    template <size_t N> using Vec3s = std::array<engine::Vector3, N>;
    template <size_t N> using Vec2s = std::array<engine::Vector2, N>;
    using C = engine::Color;
    using V = engine::Vector3;

// Turns each list entry into a public member with its default value. The same list feeds GetField
// and FieldNames, so adding a scalar there declares it and makes it known by name in one step,
// while the tables below stay out of reach of GetField.
#define GAME_MANAGER_DECLARE(type, name, value) type name = value;
    GAME_MANAGER_FIELDS(GAME_MANAGER_DECLARE)
#undef GAME_MANAGER_DECLARE

    // Scalar field by its exact name, for localised-text placeholders; empty when unknown.
    std::optional<engine::FieldValue> GetField(std::string_view name) const override;
    static const std::vector<std::string_view>& FieldNames();

    // References the scenes assign; the shared localised string is the game's own.
    engine::LocalizedString* stringReference = &sharedString_;
    // Empty until someone assigns it, and calling an empty std::function throws, so test it before
    // the call.
    std::function<void()> OnAdsResponse;
    engine::Ref<CareerRaceModeUi> careerRaceModeUi;
    engine::Ref<engine::Transform> gameCameraTransform;
    engine::Ref<engine::Transform> userCarFrontLimitTransform;

    // ---- per car (CarIndex) ----
    Texts<15> carName = {"BAE", "BIG DADDY", "BOLT", "MAXIMUS", "HONEY", "BURNO", "SHADOW", "DRACO", "STORM", "DEVIL", "TAURUS", "GOBLIN", "KNIGHTMARE", "BIGFOOT", "METAL X"};
    // The explicit std::string matters: Filled takes its element type from the argument, and a
    // bare literal would give an array of char pointers that does not convert to Texts.
    Texts<15> namePlate = Filled<15>(std::string("TOVA NIX"));
    // Only car 0 starts at 0, in line with its price of 0 below. It is also the car GameLoader
    // falls back to when the stored selection cannot be used.
    Ints<15> carLocked = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Prices rise up to car 12 and then drop: 5000000, 2500000, 1800000. Code must not take a
    // higher index to mean a dearer car.
    Ints<15> coinsToUnlockTheCar = {0, 12000, 25000, 50000, 100000, 200000, 400000, 700000, 1000000, 1500000, 2200000, 3000000, 5000000, 2500000, 1800000};
    // Five or six gears per car, which stays within the seven entries of gearRatiosArray.
    Ints<15> numberOfGearsPerCar = {5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 5};
    // The count can be 0, as for car 14, so code that handles the silencers has to cope with a car
    // that has none.
    Ints<15> numberOfCarSilencers = {1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 0};
    // Grows by 0.1 per car, from 1 for car 0 to 2.2 for car 12, and stays at 2.2 for the last two.
    Floats<15> maxComboCappingWithRespectToCar = {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.1f, 2.2f, 2.2f, 2.2f};
    // First of three parallel rows: the starting, current and highest speed figure of a car. Cars
    // 0 to 11 begin with current equal to starting, cars 12 to 14 with current equal to highest.
    // Car 0 goes from 41 to at most 46, while car 12 starts at its ceiling of 98 although its
    // entry here is 85.
    Floats<15> initSpeedPercentage = {41, 45, 48, 52, 57, 60, 64, 67, 70, 74, 78, 85, 85, 58, 45};
    Floats<15> speedPercentage = {41, 45, 48, 52, 57, 60, 64, 67, 70, 74, 78, 85, 98, 64, 53};
    Floats<15> maxSpeedPercentage = {46, 50, 52, 60, 64, 68, 73, 75, 78, 81, 88, 97, 98, 64, 53};
    // Brakes use the same three rows as speed, and here the highest figure is the starting one
    // plus 16 for every car: car 0 has 33 and 49, car 14 has 64 and 80. Change both rows together
    // to keep that span.
    Floats<15> initBrakePercentage = {33, 30, 42, 52, 54, 52, 59, 56, 68, 64, 66, 70, 70, 70, 64};
    Floats<15> brakePercentage = {33, 30, 42, 52, 54, 52, 59, 56, 68, 64, 66, 70, 86, 86, 80};
    Floats<15> maxBrakePercentage = {49, 46, 58, 68, 70, 68, 75, 72, 84, 80, 82, 86, 86, 86, 80};
    // Handling also spans 16 points per car, for example 30 to 46 for car 0. The current row again
    // begins at the highest figure for cars 12 to 14.
    Floats<15> initHandlingPercentage = {30, 33, 38, 42, 52, 49, 54, 52, 65, 68, 74, 78, 78, 78, 68};
    Floats<15> handlingPercentage = {30, 33, 38, 42, 52, 49, 54, 52, 65, 68, 74, 78, 94, 94, 84};
    Floats<15> maxHandlingPercentage = {46, 49, 54, 58, 68, 65, 70, 68, 81, 84, 90, 94, 94, 94, 84};
    // Levels count from 1, and the last three cars begin at 5, which agrees with their current
    // figures already being at the maximum. The money tables below have indexes 0 to 4, so level 5
    // is not itself a valid index into them.
    Ints<15> currentSpeedUpgradLevel = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 5};
    Ints<15> currentBrakeUpgradLevel = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 5};
    Ints<15> currentHandlingUpgradLevel = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 5};
    // The three free upgrade tables hold 1 for cars 12 to 14 only, the same group that
    // IsSpecialCar picks out. A change to that group has to reach these tables, the levels and the
    // current figures.
    Ints<15> freeSpeedUpgrade = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    Ints<15> freeHandlingUpgrade = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    Ints<15> freeBrakeUpgrade = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    // Set for cars 0 to 3 and 12 to 14, so this does not follow the special car group alone.
    Ints<15> rewardedTestDrive = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    // The first entry is 0 and the others rise by 500, which makes 5000 for the whole row. Brakes
    // and handling have the same prices in rows of their own, so they can be changed separately.
    Ints<5> carSpeedMoney = {0, 500, 1000, 1500, 2000};
    Ints<5> carBrakeMoney = {0, 500, 1000, 1500, 2000};
    Ints<5> carHandlingMoney = {0, 500, 1000, 1500, 2000};
    // Height at which GameLoader places the car: car 0 is created at y = 0.339. It indexes this
    // table after checking against kCarCount, so the table must have at least that many entries.
    Floats<15> carHeightAdjust = {0.339f, 0.34f, 0.362f, 0.357f, 0.344f, 0.362f, 0.326f, 0.33f, 0.35f, 0.357f, 0.34f, 0.348f, 0.35f, 0.341f, 0.353f};
    Floats<15> carBodyDefaultValue = {-0.04f, 2.9802f, 2.9802f, -2.9802f, 0, -2.9802f, 0, 0, -2.9802f, 0, 0, -2.9802f, 0, 0, 0};
    // Scale is uniform for each car except car 7, whose x is 0.9185 against 0.8747 for y and z; a
    // single factor per car would lose that.
    Vec3s<15> appliedWheelScale = {V(0.771f, 0.771f, 0.771f), V(0.8861f, 0.8861f, 0.8861f), V(0.9204f, 0.9204f, 0.9204f), V(0.9358f, 0.9358f, 0.9358f), V(0.9075f, 0.9075f, 0.9075f), V(0.8617f, 0.8617f, 0.8617f), V(0.8747f, 0.8747f, 0.8747f), V(0.9185f, 0.8747f, 0.8747f), V(0.91f, 0.91f, 0.91f), V(0.912f, 0.912f, 0.912f), V(0.9435f, 0.9435f, 0.9435f), V(0.8801f, 0.8801f, 0.8801f), V(0.9f, 0.9f, 0.9f), V(1, 1, 1), V(1, 1, 1)};
    // Zero is a real paint index, not a mark for "none": it selects the first colour, which costs
    // nothing.
    Ints<15> appliedColorId = {};
    Ints<15> appliedWheelId = {};
    // Starts at -1, which is no valid index into carBottomLightColorCode. Test for it before
    // indexing, since converting it to an unsigned index gives a huge number.
    Ints<15> appliedLightId = Filled<15>(-1);
    // Ownership is kept as one text per car, because the number of owned items can differ between
    // cars. Paints, rims and lights all begin with the text "0", so item 0 is listed from the
    // start.
    Texts<15> unlockedColorId = Filled<15>(std::string("0"));
    Texts<15> unlockedWheelId = Filled<15>(std::string("0"));
    Texts<15> unlockedLightId = Filled<15>(std::string("0"));
    Floats<15> carStanceSliderValue = {};
    Floats<15> stanceValue = {};
    Floats<15> carBodyHeightPosition = {};
    Ints<15> lightsOff = {};
    Ints<15> carUnlockedItemsCount = Filled<15>(6);
    // Working lists rebuilt from a car's unlocked paint and rim lists.
    std::vector<int> ulColors;
    // There is one working list of each kind and not one per car, so the contents belong to the
    // car handled last and must be rebuilt before they are used for another.
    std::vector<int> ulWheels;

    // ---- paints, rims, lights (PaintIndex / WheelIndex / LightIndex) ----
    Colors<12> colorCode = {C(1, 0.6824f, 0.0549f, 1), C(1, 0.2705f, 0.0078f, 1), C(0.6313f, 0.396f, 0.2509f, 1), C(0.849f, 0.849f, 0.849f, 1), C(0.0784f, 0.5098f, 0.0666f, 1), C(0.0078f, 0.2039f, 0.4666f, 1), C(0.8823f, 0.0666f, 0.1215f, 1), C(0.945f, 0.2f, 0.447f, 1), C(0.6784f, 0.3725f, 0.9764f, 1), C(0.5686f, 0.5686f, 0.5686f, 1), C(0.1215f, 0.5333f, 0.7176f, 1), C(0.0666f, 0.0666f, 0.0666f, 1)};
    // Runs parallel to colorCode, as do the two tables below: entry 4 in each goes with paint 4.
    // Reordering the paints in one table alone would pair a car with the wrong garage colours, and
    // saved paint indexes would point to other colours.
    Colors<12> garageBGcolorCodes = {C(0.5283f, 0.3515f, 0.0024f, 1), C(0.4905f, 0.1295f, 0, 1), C(0.3301f, 0.1375f, 0, 1), C(0.5471f, 0.5471f, 0.5471f, 1), C(0.0784f, 0.5098f, 0.0666f, 1), C(0, 0.0604f, 0.1415f, 1), C(0.4622f, 0, 0.0338f, 1), C(0.945f, 0.2f, 0.447f, 1), C(0.3669f, 0.0169f, 0.7169f, 1), C(0.2641f, 0.2641f, 0.2641f, 1), C(0, 0.2343f, 0.3207f, 1), C(0.1792f, 0.1792f, 0.1792f, 1)};
    Colors<12> garageBGColorCodeWithoutReflection = {C(0.34f, 0.224f, 0, 1), C(0.34f, 0.09f, 0, 1), C(0.22f, 0.1336f, 0.0786f, 1), C(0.29f, 0.29f, 0.29f, 1), C(0.0376f, 0.173f, 0.0338f, 1), C(0.0107f, 0.0733f, 0.161f, 1), C(0.296f, 0.0138f, 0.0353f, 1), C(0.312f, 0.0722f, 0.1522f, 1), C(0.226f, 0.1341f, 0.318f, 1), C(0.193f, 0.193f, 0.193f, 1), C(0.0668f, 0.1807f, 0.22f, 1), C(0.149f, 0.149f, 0.149f, 1)};
    Colors<12> garageGlassShader = {C(1, 0.6824f, 0.0549f, 1), C(1, 0.2705f, 0.0078f, 1), C(0.6313f, 0.396f, 0.2509f, 1), C(0.849f, 0.849f, 0.849f, 1), C(0.0784f, 0.5098f, 0.0666f, 1), C(0.0235f, 0.4408f, 1, 1), C(1, 0.1556f, 0.2124f, 1), C(0.945f, 0.2f, 0.447f, 1), C(0.6554f, 0.2971f, 1, 1), C(0.8679f, 0.8679f, 0.8679f, 1), C(0.1215f, 0.5333f, 0.7176f, 1), C(0.7735f, 0.7735f, 0.7735f, 1)};
    Floats<12> knightmareEmissIntensity = {0.8f, 0.8f, 1.5f, 0.8f, 1.76f, 1.882817f, 0.963734f, 0.864689f, 0.81753f, 1.597589f, 1.261824f, 1.2f};
    // The price is 500 times the index, so paint 4 costs 2000 and paint 11 costs 5500. Rims have
    // the same prices in a separate table.
    Ints<12> coinsToUnlockTheColor = {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500};
    Ints<12> coinsToUnlockTheWheel = {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500};
    // One row for all cars, with only entry 0 open. What a particular car owns is in its own text
    // in unlockedColorId.
    Ints<12> colorLocked = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    Ints<12> wheelLocked = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Entry 0 has alpha 0 and so shows no light, while the other eleven share alpha 0.8. That
    // makes index 0 a valid choice that looks like no light, apart from the -1 in appliedLightId.
    Colors<12> carBottomLightColorCode = {C(0, 0, 0, 0), C(1, 0.664f, 0, 0.8f), C(1, 0.1976f, 0.0078f, 0.8f), C(0.849f, 0.849f, 0.849f, 0.8f), C(0.5754f, 0.2204f, 0, 0.8f), C(0, 0.6509f, 0.1366f, 0.8f), C(0.8823f, 0.0666f, 0.1215f, 0.8f), C(0, 0.2741f, 0.6415f, 0.8f), C(0.5943f, 0.2495f, 0.2563f, 0.8f), C(0.5686f, 0.5686f, 0.5686f, 0.8f), C(0.3383f, 0.0756f, 0.5943f, 0.8f), C(0, 0.6875f, 1, 0.8f)};
    Colors<12> chaseCarsColorCodees = {C(0.2705f, 0.7019f, 0.6313f, 1), C(0, 0.8274f, 0.8901f, 1), C(0.4431f, 0.749f, 0.1686f, 1), C(1, 0.6823f, 0.0549f, 1), C(0.1333f, 0.749f, 0.6078f, 1), C(0.8901f, 0.6705f, 0.349f, 1), C(0.9254f, 0.1019f, 0.2235f, 1), C(0.3411f, 0.1019f, 0.9254f, 1), C(0.0901f, 0.5019f, 0.1176f, 1), C(0.9803f, 0.5019f, 0.1176f, 1), C(0.145f, 0.145f, 0.145f, 1), C(0.8313f, 0.8313f, 0.8313f, 1)};
    Colors<12> airBalloonsColorCode = {C(1, 0.8235f, 0.1137f, 1), C(1, 0.2705f, 0.0078f, 1), C(0.6313f, 0.396f, 0.2509f, 1), C(0.3019f, 0.8235f, 0.4117f, 1), C(0.0078f, 0.2039f, 0.4666f, 1), C(0.8823f, 0.0666f, 0.1215f, 1), C(0.9803f, 0.3843f, 0.396f, 1), C(0.6784f, 0.3725f, 0.9764f, 1), C(0.5686f, 0.5686f, 0.5686f, 1), C(0.1215f, 0.5333f, 0.7176f, 1), C(0.9339f, 0.1189f, 0.625f, 1), C(0.9905f, 0, 0.0088f, 1)};

    // ---- gearbox ----
    Floats<7> gearShiftTimingArray = {2, 2.4f, 3.2f, 6.7f, 8.4f, 9.7f, 10.8f};
    // Ratios fall from 3.3 to 0.71, with 1 at index 3. A higher gear must keep a lower ratio for
    // the order to make sense.
    Floats<7> gearRatiosArray = {3.3f, 1.95f, 1.3f, 1, 0.8f, 0.72f, 0.71f};

    // ---- locations and modes ----
    Ints<5> locationLocked = {0, 1, 1, 1, 1};
    // Location 0 is free and unlocked; the others start locked, at prices from 19000 to 99000.
    Ints<5> locationMoney = {0, 19000, 29000, 49000, 99000};
    Ints<5> locationTrialStatus = {1, 0, 0, 0, 0};
    // The locked modes, 2 and 3, are the ones with a price in gameModeMoney: 99000 and 49000. Keep
    // the two rows in step, or a locked mode would cost nothing.
    Ints<7> gameModeLocked = {0, 0, 1, 1, 0, 0, 0};
    Ints<7> gameModeMoney = {0, 0, 99000, 49000, 0, 0, 0};
    // Has two entries against seven modes, and SetGameModeTrialStatus accordingly takes an index
    // and not a mode. A mode number cannot be used here directly.
    Ints<2> gameModeTrialStatus = {0, 0};
    // SetLastSelectedWay addresses this by mode, and the valid indexes are 0 to 4.
    Ints<5> lastSelectedWay = {};
    Ints<7> isAllGameModesPlayedInArray = Filled<7>(1);
    // Indexed by location, with separate records for one-way and two-way roads. The longest
    // distance and the maximum in a single race are different figures with their own setters, so
    // updating one leaves the other as it was.
    Floats<5> longestDistanceInOneWay = {}, longestDistanceInTwoWay = {};
    Floats<5> maximumDistanceInSingleRaceOneWay = {}, maximumDistanceInSingleRaceTwoWay = {};
    Ints<5> newHighScoreOneWayForEndless = {}, newHighScoreTwoWayForEndless = {};

    // ---- progress ----
    Ints<100> careerStatusLocked = FirstThen<100>(1, 2);
    Ints<100> newHighScoreForChallengeMode = {};
    Ints<100> challengeModeRewardedLife = {};
    // Level 0 starts at 1 and the other 49 at 2. Unlike carLocked, which uses 0 and 1, no starting
    // value here is 0, so a plain non-zero test would not tell the levels apart.
    Ints<50> careerRaceModeLocked = FirstThen<50>(1, 2);
    // Four rising limits, which divide XP into five ranges.
    Ints<4> userXPlevel = {25000, 50000, 100000, 200000};
    // The 33 entries match achievementsListArray by position, as do the claims below. Unlocking
    // and claiming are stored apart, so an achievement can be unlocked while its cash is still
    // waiting.
    Ints<33> achievementLockStatusArray = {};
    Ints<33> userClaimedCashForAchievements = {};
    std::vector<int> achievementsForCashList;
    // Both start empty, so their size must be checked or set before an element is read.
    std::vector<float> checkPointsTimingsArray, checkPointsDistanceArray;

    // ---- career race (sized by the race) ----
    std::vector<float> careerRaceModeCarsZPos;
    // These race vectors hold no elements until a race sizes them. Indexing them earlier is
    // undefined behaviour, unlike the fixed tables, which have their elements from construction.
    std::vector<int> careerRacePlayersRankIndex;
    // A vector of bool packs its elements, so indexing returns a proxy: no bool reference or
    // pointer to an element can be taken, as is possible with multiplayerPlayersIsHost.
    std::vector<bool> playersCompletedTheRace;
    std::vector<float> playersCompletedTheRaceTime, playersHighSpeedInTheRace;
    std::vector<std::string> playerNameOfCareerRaceMode;

    // ---- multiplayer ----
    Ints<5> avatarLogoArray = {};
    // Entry 0 is the origin, and the four places after it share the height 0.37. The rotation
    // table goes with it by index: entry 0 is unturned, the others have 180 on the y axis.
    Vec3s<5> opponentPlayersLobbyPosition = {V(0, 0, 0), V(-2.52f, 0.37f, 2.01f), V(2.84f, 0.37f, 2.7f), V(6.17f, 0.37f, 6.93f), V(-4.76f, 0.37f, 6.93f)};
    Vec3s<5> opponentPlayersLobbyRotation = {V(0, 0, 0), V(0, 180, 0), V(0, 180, 0), V(0, 180, 0), V(0, 180, 0)};
    std::vector<int> multiPlayerPlayersRankIndex;
    // Each step adds 2000, so index 2 means a bet of 6000. Where an index is passed around, it
    // must not be mistaken for the amount.
    Ints<5> betAmountBucketInPrivateRoom = {2000, 4000, 6000, 8000, 10000};
    // Names start as a dash and not as empty text, so a test with empty() does not find an unset
    // place.
    Texts<5> playerNameInGlobal = Filled<5>(std::string("-"));
    Texts<5> playerNameInPrivate = Filled<5>(std::string("-"));
    // Global and private races keep separate results, and each line declares two arrays that need
    // their own initialiser.
    Floats<5> multiplayer_playerCompletedRaceTime_Global = {}, multiplayer_playersHighSpeed_Global = {};
    Ints<5> multiplayer_playersPoints_Global = {};
    Floats<5> multiplayer_playerCompletedRaceTime_Private = {}, multiplayer_playersHighSpeed_Private = {};
    Floats<5> multiplayer_playersPlayerTimePenalty = {};
    // The defaults are not zero. Wins on the next line stay within the races played here for each
    // entry, for example 45 of 60 in the last one, and new values should keep that relation.
    Ints<5> noOfRacesPlayedInMultiplayer = {14, 17, 20, 30, 60};
    Ints<5> noOfRacesWonInMultiplayer = {12, 11, 16, 23, 45};
    Ints<5> playersHavingMaxCash = {100000, 200580, 3004500, 4000000, 500000};
    Ints<5> playersReadyInRoom = {};
    std::array<bool, 5> multiplayerPlayersIsHost = {};

    // ---- on-screen controls: per ControlMode x AccelerationMode ----
    Texts<19> customisation_Controls_Order_Tilt_Manual = {};
    // All six combinations have 19 text slots, although their opacity tables hold between 5 and 8
    // entries. Use the size of the table at hand as the loop limit and do not carry it over from
    // one to the other.
    Texts<19> customisation_Controls_Order_Button_Manual = {};
    Texts<19> customisation_Controls_Order_Steering_Manual = {};
    Texts<19> customisation_Controls_Order_Tilt_Auto = {};
    Texts<19> customisation_Controls_Order_Button_Auto = {};
    Texts<19> customisation_Controls_Order_Steering_Auto = {};
    // Opacity has one length per combination, equal to that of the matching customiseControls
    // table: 5 for automatic tilt, 8 for manual buttons. Manual has one entry more than automatic
    // in each control scheme. Adding a control means enlarging both tables of that combination.
    Floats<5> controlsOpacityLevel_Auto_Tilt = Filled<5>(0.7f);
    Floats<7> controlsOpacityLevel_Auto_Button = Filled<7>(0.7f);
    Floats<6> controlsOpacityLevel_Auto_Steering = Filled<6>(0.7f);
    Floats<6> controlsOpacityLevel_Manual_Tilt = Filled<6>(0.7f);
    Floats<8> controlsOpacityLevel_Manual_Button = Filled<8>(0.7f);
    Floats<7> controlsOpacityLevel_Manual_Steering = Filled<7>(0.7f);
    // Indexed like the opacity table of the same combination, so entry 3 in both concerns the same
    // control.
    Vec2s<6> customiseControls_Manual_Tilt = {};
    Vec2s<8> customiseControls_Manual_Button = {};
    Vec2s<7> customiseControls_Manual_Steering = {};
    Vec2s<5> customiseControls_Auto_Tilt = {};
    Vec2s<7> customiseControls_Auto_Button = {};
    Vec2s<6> customiseControls_Auto_Steering = {};

    // ---- lighting presets per location, indexed by environmentRandomType ----
    Colors<3> skyboxColor_Green = {C(1, 1, 1, 1), C(0.3491f, 0.3277f, 0.3277f, 1), C(1, 1, 1, 1)};
    // The capital B sets this name apart from the skyboxExposure tables of the other locations, so
    // code generated from a common name pattern would miss it.
    Floats<3> skyBoxExposure_Green = {2, 2.5f, 1.1f};
    // Take one index through all seven tables of a location to get a full preset. For Green, index
    // 1 gives exposure 2.5, rotation 165 and light rotation (65, 40, 0). Mixing indexes would
    // combine the sky of one preset with the fog or light of another.
    Floats<3> skyboxRotation_Green = {0, 165, 115};
    Colors<3> ambientColor_Green = {C(0.9245f, 0.9061f, 0.7457f, 1), C(0.7642f, 0.7642f, 0.7642f, 1), C(1, 1, 1, 1)};
    Colors<3> environmentFog_Green = {C(0.8302f, 0.8302f, 0.56f, 1), C(0.3059f, 0.2706f, 0.3216f, 1), C(0.3922f, 0.3765f, 0.4314f, 1)};
    Colors<3> directionalLightColor_Green = {C(1, 1, 1, 1), C(1, 1, 1, 1), C(1, 1, 1, 1)};
    Vec3s<3> directionalLightRotation_Green = {V(40, 30, 0), V(65, 40, 0), V(40, 230, 0)};
    Floats<3> directionalLightIntensity_Green = {1, 1, 1};
    Colors<3> skyboxColor_City = {C(0.5467f, 0.5646f, 0.5943f, 1), C(1, 0.8773f, 0.3632f, 1), C(0.286f, 0.5538f, 0.9623f, 1)};
    // Exposure falls over the City presets, from 1 to 0.45, while the light intensity below goes
    // 0.8, 0.7, 1. The two are tuned separately, so neither can be derived from the other.
    Floats<3> skyboxExposure_City = {1, 0.55f, 0.45f};
    Floats<3> skyboxRotation_City = {330, 355, 0};
    Colors<3> ambientColor_City = {C(1, 1, 1, 1), C(0.9717f, 0.9237f, 0.7654f, 1), C(1, 1, 1, 1)};
    Colors<3> environmentFog_City = {C(0.6784f, 0.8118f, 0.9216f, 1), C(0.8122f, 0.6949f, 0.2902f, 1), C(0.2667f, 0.4745f, 0.7647f, 1)};
    Colors<3> directionalLightColor_City = {C(0.8f, 0.84f, 0.94f, 1), C(0.965f, 1, 0.5f, 1), C(0.6844f, 0.7382f, 0.8585f, 1)};
    Vec3s<3> directionalLightRotation_City = {V(150, 90, 0), V(160, 40, 0), V(70, 250, 0)};
    Floats<3> directionalLightIntensity_City = {0.8f, 0.7f, 1};
    Colors<3> skyboxColor_MountainDay = {C(0.8962f, 0.8751f, 0.8751f, 1), C(0.7305f, 0.8092f, 0.9057f, 1), C(0.9623f, 0.7974f, 0.522f, 1)};
    Floats<3> skyboxExposure_MountainDay = {1, 1.1f, 1.2f};
    Floats<3> skyboxRotation_MountainDay = {0, 251, 266};
    Colors<3> ambientColor_MountainDay = {C(0.9481f, 0.9481f, 1, 1), C(0.967f, 0.9756f, 1, 1), C(1, 0.9238f, 0.8538f, 1)};
    Colors<3> environmentFog_MountainDay = {C(0.5765f, 0.6157f, 0.702f, 1), C(0.5686f, 0.7569f, 0.9843f, 1), C(0.8353f, 0.8118f, 0.6549f, 1)};
    Colors<3> directionalLightColor_MountainDay = {C(0.5019f, 0.5019f, 0.5019f, 1), C(0.8632f, 0.9256f, 1, 1), C(1, 0.876f, 0.6557f, 1)};
    // The -30 in the first entry is the same heading as 330, the form used in the Night and Snow
    // tables. Compare such angles only after bringing them into one range.
    Vec3s<3> directionalLightRotation_MountainDay = {V(60, -30, 0), V(30, 225, 0), V(40, 230, 0)};
    Floats<3> directionalLightIntensity_MountainDay = {1, 1, 1};
    Colors<3> skyboxColor_MountainNight = {C(0.0547f, 0.1157f, 0.7736f, 1), C(0.9057f, 0.5206f, 0.4656f, 1), C(0.451f, 0.4235f, 0.4196f, 1)};
    // Preset 0 has nearly three times the exposure of the other two, set against a dark blue sky
    // colour. Changing the colour alone would upset that balance.
    Floats<3> skyboxExposure_MountainNight = {2.87f, 1, 1};
    Floats<3> skyboxRotation_MountainNight = {60, 52, 177};
    Colors<3> ambientColor_MountainNight = {C(0.42f, 0.45f, 0.7f, 1), C(0.65f, 0.65f, 0.65f, 1), C(0.7f, 0.7f, 0.6f, 1)};
    Colors<3> environmentFog_MountainNight = {C(0.067f, 0.0745f, 0.3098f, 1), C(0.4157f, 0.0941f, 0.0471f, 1), C(0.027f, 0, 0, 1)};
    Colors<3> directionalLightColor_MountainNight = {C(1, 1, 1, 1), C(0.6698f, 0.654f, 0.654f, 1), C(0.7642f, 0.7642f, 0.7642f, 1)};
    Vec3s<3> directionalLightRotation_MountainNight = {V(60, 330, 0), V(40, 80, 0), V(40, 250, 0)};
    // All three night presets use half intensity, against 1 in the day tables of the same mountain
    // location.
    Floats<3> directionalLightIntensity_MountainNight = {0.5f, 0.5f, 0.5f};
    Colors<3> skyboxColor_Snow = {C(0.5019f, 0.5019f, 0.5019f, 1), C(0.3607f, 0.4392f, 0.4627f, 1), C(0.5189f, 0.5017f, 0.5017f, 1)};
    Floats<3> skyboxExposure_Snow = {1.48f, 1, 1.2f};
    Floats<3> skyboxRotation_Snow = {0, 0, 180};
    Colors<3> ambientColor_Snow = {C(0.9151f, 0.9151f, 0.9151f, 1), C(0.6871f, 0.7412f, 0.7547f, 1), C(0.6766f, 0.7158f, 0.7925f, 1)};
    Colors<3> environmentFog_Snow = {C(0.8571f, 0.8929f, 0.9717f, 1), C(0.4118f, 0.5294f, 0.5608f, 1), C(0.5686f, 0.6275f, 0.6549f, 1)};
    Colors<3> directionalLightColor_Snow = {C(1, 1, 1, 1), C(0.6128f, 0.8107f, 0.8491f, 1), C(0.4352f, 0.4352f, 0.4352f, 1)};
    // The three Snow presets share one light direction, so they differ in sky, fog, colours and
    // intensity.
    Vec3s<3> directionalLightRotation_Snow = {V(80, 330, 0), V(80, 330, 0), V(80, 330, 0)};
    Floats<3> directionalLightIntensity_Snow = {0.5f, 0.5f, 0.4f};

    // ---- voice-over, music, achievements and tips ----
    Texts<6> voiceOverFolderNames = {"General", "OnBoarding", "Apreciate", "Failed", "Chase", "Crashed"};
    // Other lists refer to these lines by position, so a name inserted in the middle would shift
    // every later index. Append new names at the end.
    Texts<29> voiceOverArrayForApreciating = {"Amazing", "Awesome", "BestOfTheBest", "BornToPerform", "ChallengeCompleted", "Congratulations", "CoolUnderPressure", "FastAndFurious", "GoodShow", "GreeeeeaaaattttJob", "Greeeeeaaaatttt", "Impressive", "Incredible", "ItsAnArt", "ItsYourDay", "MmmThatGood", "NoOneCanStopYou", "Outstanding", "Perfect", "Stunning", "TodayYourDay", "Unstoppable", "Wonderful", "YouAreBornToPerform", "YouDidIt", "YouWon", "TimeToLead", "NeverLookBack", "ItsEndlessFun"};
    Texts<13> comboOvertakeApreciateVoiceOver = {"Amazing", "Awesome", "FastAndFurious", "GoodShow", "Greeeeeaaaatttt", "Sweet", "Wow", "Wonderful", "ItsEndlessFun", "YouAreSweet", "BeLightAndHaveLongRide", "DontBlinkYourEyes", "EatSleepNightDriveRepeat"};
    Texts<10> chaseModeStartingVoiceOver = {"BeFastToBeFirst", "GoodLuck", "GoGoGo", "TimeToLead", "YouAreToRaceMore", "LetsRace", "BeatHim", "FinishHim", "LetsChaseHim", "LetsChase"};
    // Entries 0 to 7 are winning lines and 8 to 10 are losing ones, so a pick must stay within the
    // part that fits the result. "YouWon" appears twice, which doubles its chance in an even
    // random pick.
    Texts<11> chaseEndScreenVoiceOver = {"GreeeeeaaaattttJob", "MmmThatGood", "BestOfTheBest", "YouWon", "BornToPerform", "CoolUnderPressure", "YouWon", "YouDidIt", "KeepTrying", "BetterLuckNextTime", "YouLost"};
    Texts<7> challengeModeStartVoice = {"BeFastAsLighting", "GoGoGo", "GoodLuck", "GreatnessAwaits", "YouCanDoIt", "YouCanMakeIt", "NoOneCanStopYou"};
    Texts<12> voiceOverArrayForLoosing = {"BetterLuckNextTime", "Crashed", "GameOver", "KeepTrying", "LetsTryAgain", "NeverStop", "OhMyGod", "YouLost", "ThatsSad", "TrainYourself", "TryAgain", "Retry"};
    Texts<3> voiceOverForHighScore = {"NewRecord", "HighScore", "ThatsYourHighScore"};
    Texts<2> smallCrashesArray = {"Small_Hit", "Small_Hit1"};
    Texts<3> majorCrashesArray = {"MojorCrash", "MojorCrash1", "MojorCrash2"};
    Texts<6> failed = {"TimeOver", "TimesUp", "ChallengeIsNotEasy", "FinishFastCantWait", "ChallengeFailed", "ASmoothRaceNeverMadeASkillfulRacer"};
    // Entry 0 contains a space before "_GO". Names are matched as exact text, so tidying the
    // string would make it a different name.
    Texts<19> generalVoiceOver = {"3_2_1 _GO", "ArtOfPerfectSteering", "BeFastAsLighting", "BeFastToBeFirst", "BeLightAndHaveLongRide", "BelieveInTheAcceleratorNotInBrakes", "BewareOfOppositeSiders", "Cheers", "DoYourBestBeatTheRest", "DontBlinkYourEyes", "FewSecondsAwayV2", "FullThrottle", "GoGoGo", "GoodLuck", "HoldDifferentPlayDifferent", "HurryUp", "RunningOutOfTime", "SeeYouAtTheFinishLine", "SpeedUp"};
    Texts<28> onBoardingVoiceOver = {"AreYouUpToTheChallenge", "ClaimYourDailyBonusNow", "DontForgetToUseBrake", "EatSleepNightDriveRepeat", "GreatnessAwaits", "Hai", "HeyHoney", "IAmMariaYourAssistent", "LetsGo", "LetsExploreYourGarage", "LetsGoToYourFirstRide", "NoWorriesJustEatSleepFreeRideRepeat", "LetsRace", "TakeUpTheNextChallenge", "LoveDrivingAtNight", "LoveYourGameMore", "NextChallengeIsReady", "NextChallengeUnlocked", "NightDriveIsAboutCommunicatingWithLights", "OurGearsArePackedAndReadyToGo", "SnowTheWhiteDevil", "TryNextChallenge", "WelcomeBack", "WelcomeTovaNix", "YouCanCrossTheLine", "YouCanDoIt", "YouCanMakeIt", "CanYouCompleteTheNextChallengeAsWell"};
    // Positions in voiceOverArrayForApreciating. Left out are 4, 5 and 24 to 27, among them
    // "ChallengeCompleted", "YouDidIt" and "YouWon", which would be wrong while a race is still
    // running. The last index, 28, is the final entry of that table.
    std::vector<int> runTimeApreciatingVoiceIndex = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 28};
    // The "take the next challenge" lines of onBoardingVoiceOver, after a challenge is won.
    std::vector<int> challengeTryChallengeVoiceIndexes = {13, 16, 17, 21, 27};
    // Read against generalVoiceOver, these are urging lines: 10 is "FewSecondsAwayV2", 15
    // "HurryUp" and 16 "RunningOutOfTime". The largest index, 18, is the last valid one there.
    std::vector<int> challengeEndTimerVoiceOver = {5, 10, 12, 13, 15, 16, 18};
    // The eight sets hold short sequences of two or three indexes. Read against
    // onBoardingVoiceOver, they put a greeting or opener first and the message after it: set
    // eight, 6 then 1, is "HeyHoney" followed by "ClaimYourDailyBonusNow". Reordering that table
    // would change what every set says.
    std::vector<int> setOneVoiceOverIndex = {6, 5, 10};
    std::vector<int> setTwoVoiceOverIndex = {8, 10};
    std::vector<int> setThreeVoiceOverIndex = {5, 10};
    std::vector<int> setFourVoiceOverIndex = {6, 10};
    std::vector<int> setFiveVoiceOverIndex = {5, 3};
    std::vector<int> setSixVoiceOverIndex = {6, 11};
    std::vector<int> setSevenVoiceOverIndex = {6, 4};
    std::vector<int> setEightVoiceOverIndex = {6, 1};
    std::vector<int> mainVoiceOverIndex;  // the lines of the game-over sequence
    Texts<3> bgMusicArrayList = {"DoWhatYaLike", "ForeverInstrumental_Artlist", "Inspirational_Beat"};
    // The position is the achievement's identity in the lock and claim tables, so sorting or
    // inserting names would attach saved progress to the wrong achievement.
    Texts<33> achievementsListArray = {"The Beginning", "Trademark", "Rookie Mechanic", "Mr City", "Rookie Racer", "Mr Thug", "Piggy Bank", "Mr Furious", "Beat the wind", "Pedal to Medal", "Mr Opposite", "Mr Fancy", "Mr Shine", "Beat the Mirror", "Dominator", "Nightmare", "Mr Chase", "Mr Mechanic", "Pro Racer", "Mr Asphalt", "Mr Ray", "Mr Turbo", "Mission possible", "Milestone Racer", "Mr Speed", "Never give up", "Mr Winter", "Mr Ghost", "Mr Rich", "Legend Racer", "Mr Hot", "OverAchiever", "Tova Nix"};
    // English source texts of the localised tips "tips_0".."tips_51"; only the count is read.
    Texts<kTipCount> gameTipsString = GameTips();
    // The helper is declared further down, which is allowed because member initialisers see the
    // whole class. It returns finished markup, so a title change belongs in the call and a style
    // change in the helper.
    Texts<16> multiplayerGameTipsString = {MultiplayerTip("Crash Penalty Time", "If you crash with traffic vehicles, Penalty Time will be added to your race time, so avoid dashing others."), MultiplayerTip("Crash Penalty Time", "The value of Crash Penalty is based on the speed of your crash."), MultiplayerTip("Game performance", "Close unwanted apps & games running in the background, which will give you a smooth racing experience & can be fun to race!"), MultiplayerTip("Game performance", "Recommended to have your Battery charged more than 50%"), MultiplayerTip("Play with your friends!", "Invite your close friends & play in a Private Race!"), MultiplayerTip("Play with your friends!", "Chat with your friends using Voice Chat & have fun!"), MultiplayerTip("Play with your friends!", "Invite your close friends & play in a private Race!"), MultiplayerTip("Play with your friends!", "Chat with your friends using Voice Chat & have fun!"), MultiplayerTip("Top the Leaderboard", "Play & win more Global races to top the Leaderboard!"), MultiplayerTip("Top the Leaderboard", "Win Global races, top the Leaderboard & earn more game cash to unlock better cars to take-on the Rivals!"), MultiplayerTip("Private Race", "Share ROOM CODE to your friends & play together!"), MultiplayerTip("Private Race", "Set a bet amount & challenge your friends & show that you are the best!"), MultiplayerTip("Private Race", "Taunt other Racers with Emojis or have Voice chat & have fun!"), MultiplayerTip("Unlock your dream cars", "Bigfoot : Feel the power of Strength! Fully unlocked & fully loaded!"), MultiplayerTip("Unlock your dream cars", "Knightmare : The fictional car driven by the Superhero!"), MultiplayerTip("Unlock your dream cars", "Metal X : The StarShip on road! Use Booster to cross the line in style!")};

    // Construction only applies the initialisers in this class. It does not set instance; that
    // waits for Awake.
    GameManager() = default;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // ---- start-up ----
    engine::Routine CheckForLowEndDevice();
    void GetDeviceTypeOnLaunch();
    void GetPlatformData(const std::string& deviceType = "");
    void MobileDeviceQualitySettings(const std::string& deviceType = "");
    void SetRenderScale(const std::string& deviceType = "");
    static void Quit();

    // ---- per-car and per-index setters; an index outside its table is ignored ----
    void SetCarSpeedPercentage(int car, float percentage);
    void SetInitialSpeedPercentage(int car, float percentage);
    void SetCarCurrentSpeedLvl(int car, int level);
    void SetCarBrakePercentage(int car, float percentage);
    void SetCarHandlingPercentage(int car, float percentage);
    void SetCarCurrentHandlingLevel(int car, int level);
    void SetCarCurrentBrakeLevel(int car, int level);
    void SetCarSpeedFreeUpgradeLevel(int car, int level);
    void SetCarHandlingFreeUpgradeLevel(int car, int level);
    void SetCarBrakeFreeUpgradeLevel(int car, int level);
    void SetCarTestDrive(int car, int value);
    void SetCarAppliedColor(int car, int paint);
    void SetStanceSliderValue(int car, float value);
    void SetLightAppliedColor(int car, int light);
    void SetLightOff(int car, int status);
    void SetCarAppliedWheelId(int car, int rim);
    void SetCarLockStatus(int car, int status);
    void CarNameBoard(int car, const std::string& text);
    void SetUnlockColorsID(int car, const std::string& text);
    void SetUnlockWheelsID(int car, const std::string& text);
    void SetUnlockedLightID(int car, const std::string& text);
    void SetLocationLockStatus(int location, int status);
    void SetLocationTrialStatus(int location, int status);
    void SetGameModeLockStatus(int mode, int status);
    void SetGameModeTrialStatus(int index, int status);
    void SetLastSelectedWay(int mode, int way);
    void SetGameModeHighestScoreOneWay(int location, int score);
    void SetGameModeHighestScoreTwoWay(int location, int score);
    void SetChallengeModeHighScore(int challenge, int score);
    void SetChallengeModeUnlocked(int challenge, int status);
    void SetLongestDistanceTravelledInOneWay(int location, float distance);
    void SetLongestDistanceTravelledInTwoWay(int location, float distance);
    void SetMaximumDistanceTravelledInSingleRaceOneWay(int location, float distance);
    void SetMaximumDistanceTravelledInSingleRaceTwoWay(int location, float distance);
    // Replaces the balance and does not add to it, and no limit is applied. To charge 12000 from
    // 20000 the caller passes 8000, having checked that the cash suffices.
    void SetUserCoins(int coins) { userCoins = coins; }

    std::string GetCarName(int car) const;
    float GetCarSpeedPercentage(int car) const;
    // True for cars 12 to 14, the ones that start with full upgrades. There is no upper limit in
    // the test, so the index must already be known to be a valid car.
    static bool IsSpecialCar(int car) { return car > 11; }
    bool IsWheelLocked(int rim) const;

    // ---- unlocked paint and rim lists ----
    void SetCarPaintLockStatus(int car, int paint);
    void SetCarWheelLockStatus(int car, int rim);
    void SetCarPaintIds(int car);
    void SetCarWheelIds(int car);

    void SetPlayerHasUnSyncedProgress(int stat);

    // ---- shared localised string ----
    void SetKeyForString(const std::string& newKey);
    // Stores the latest text and drops the one before, so a reader sees the most recent
    // translation only.
    void UpdateString(const std::string& translatedValue) { translatedString = translatedValue; }
    void SetStringValues(const std::string& value);

    // Gives miles only while speedInMiles is set: 100 km becomes about 62.1. With the setting off
    // the result is 0 and not the kilometres passed in, so the caller must check the setting and
    // use its own figure in that case.
    float ChangeKmToMiles(float kms) const { return speedInMiles ? kms / 1.60934f : 0.0f; }
    void TotalAchivementCompleted();
    void GameTipsTextAssign();
    void CalculateTheMultiplayerPoints();
    int LocationBonus(int currentCash);
    void OfferWall_AddCash(int cash);
    void RewardedVideoConsumptionListener(const std::string& actionStatus) {}
    engine::Routine SyncPlayerProgressToServer();
    engine::Routine CheckGoogleForInternetConnectivity();
    engine::Routine SendChallengeDataToPHPForLogging();
    // Returns a copy with the bytes unchanged. No decoding takes place, and zero bytes inside the
    // data are kept, since std::string stores its length.
    static std::string BytesToString(const std::string& bytes) { return bytes; }

    // ---- lighting ----
    void SetUpEnvironmentLighting();

    // Race length of the current career level; a level outside 0..49 leaves it as it is.
    void SetCareerRaceModeParameters();
    // Difficulty stars 1..5 of the selected career level with the selected car.
    int GetCareerModeDifficultyValue() const;
    // Copies the row of challengeId into the challenge fields; an id outside 0..99 changes nothing.
    void SetChallengeModeParameters();

    // Challenge log endpoint and its last answer; requests give up after this many seconds.
    std::string challengeDataUrl;
    ServerResponse challengeDataResponse;
    static constexpr float kWebRequestTimeout = 25;

private:
    // The length is given explicitly and the element type comes from the argument. Filled<5>(0.7f)
    // is therefore an array of floats, while 0.7 without the f would give doubles, which do not
    // convert to Floats.
    template <size_t N, class T>
    static std::array<T, N> Filled(T value) {
        // The elements have no set value at this point for plain types such as int and float; the
        // fill on the next line gives every one its value before the array is returned.
        std::array<T, N> a;
        a.fill(value);
        return a;
    }
    // Serves the tables where the first level differs from the rest: FirstThen<50>(1, 2) gives 1
    // followed by 49 twos. The length must be at least 1, because element 0 is written.
    template <size_t N>
    static std::array<int, N> FirstThen(int first, int rest) {
        std::array<int, N> a;
        a.fill(rest);
        // Comes after the fill, which would otherwise overwrite the first element with the value
        // for the rest.
        a[0] = first;
        return a;
    }
    static std::string MultiplayerTip(const char* title, const char* text);
    std::string LocalizedMultiplayerTip(int index) const;
    engine::LocalizedString::Token stringToken_ = 0;
    // stringReference takes this object's address while this object is not yet constructed. That
    // is allowed because only the address is stored, but nothing may be read through the pointer
    // until construction ends. A member-by-member copy of the manager would keep pointing at the
    // first object's string.
    engine::LocalizedString sharedString_;
    // Static, so it can supply the initial value of gameTipsString without relying on members that
    // are not ready yet.
    static Texts<kTipCount> GameTips();
};

}  // namespace game
