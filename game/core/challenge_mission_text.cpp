/*
 * Picks the translation key and the values for a challenge's mission text by challenge type, place
 * on screen and speed unit. A constant table holds the keys, each with up to four fills that name
 * a game quantity, the slot it goes to and its number form. ChallengeMissionText finds the
 * variant, reads each quantity from the GameManager and puts it into a MissionText. ApplyTo then
 * hands the result to a label or to the manager. The challenge's fields must be set before the
 * text is built, and the text is a snapshot: later changes to timers or counters need a new one.
 */
#include "game/core/challenge_mission_text.h"

#include <array>

#include "engine/locale/localization.h"
#include "engine/math/format.h"
#include "game/core/challenge_table.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

// Each slot but None is one field of MissionText. The Int slots take whole numbers, the Float
// slots pass the value on unformatted, and only the Str slots use a Form.
enum class Slot { None, Int, Int1, Str, Str1, Float, Float1, Float2 };
// Distance, Speed, Min and Max are km or km/h and are shown in miles in the mph texts.
enum class Q { Reward, Number, Distance, Time, Speed, Seconds, Min, Max, TimeLeft, Overtakes, Combo, OvertakesLeft, CombosLeft };
// How a value goes into a text slot: as it is, fixed decimals, or its shortest form.
enum class Form { Plain, F0, F2, Shortest };

// A default Fill has no slot and Put ignores it, so a list with fewer than four fills needs no end
// mark.
struct Fill {
    Slot slot = Slot::None;
    Q q = Q::Reward;
    Form form = Form::Plain;
};
using Fills = std::array<Fill, 4>;

// A null km key means the place has no text for this challenge type, as with the {} entries in the
// table.
struct Variant {
    const char* km = nullptr;
    const char* mph = nullptr;  // nullptr: the km/h text serves both units
    Fills kmFills{}, mphFills{};
};

// For texts without a distance or speed: with no mph key, the quantities are never converted, even
// for a player who uses miles.
constexpr Variant Both(const char* key, Fills fills = {}) { return {key, nullptr, fills, {}}; }
// Each unit has its own fills because the slots can differ. The DriveDistance pop-up puts distance
// and time into floatValues and floatValues1 for km, but into stringValues and stringValues1 for
// miles, with two decimals on the distance. A change to one list does not carry over to the other.
constexpr Variant Units(const char* km, Fills kmFills, const char* mph, Fills mphFills) {
    return {km, mph, kmFills, mphFills};
}

// The helpers from here to F2 are named after the slot they fill, to keep the table rows short.
// Only S and S1 take a form, since the other slots hold numbers.
constexpr Fill I(Q q) { return {Slot::Int, q}; }
constexpr Fill I1(Q q) { return {Slot::Int1, q}; }
constexpr Fill S(Q q, Form f = Form::Plain) { return {Slot::Str, q, f}; }
constexpr Fill S1(Q q, Form f = Form::Plain) { return {Slot::Str1, q, f}; }
constexpr Fill F(Q q) { return {Slot::Float, q}; }
constexpr Fill F1(Q q) { return {Slot::Float1, q}; }
constexpr Fill F2(Q q) { return {Slot::Float2, q}; }

constexpr Form F0f = Form::F0, F2f = Form::F2, Txt = Form::Shortest;

// The table rows are filled by position, so this order is the order of the seven entries in each
// row; moving a member would silently give places each other's texts.
struct TypeTexts {
    Variant mapTitle, tapTitle, mapMission, bottom, line, popUp, result;
};

// By ChallengeTypes, from ReachFinishLine (1) on.
constexpr std::array<TypeTexts, 9> kTexts = {{
    // ReachFinishLine
    {Both("reach_finish_line_intime"), Both("reach_finish_line"), Both("reach_fl_intime_cashreward_cc", {I(Q::Reward)}),
     Both("challenge_reach_fl_intime", {I(Q::Number)}), {}, Both("reach_finish_line_intime_cc"),
     Both("challenge_reach_finish_line_intime", {I(Q::Number)})},
    // DriveDistance
    {Both("drive_dis_intime"), Both("drive_dis_intime"),
     Units("drive_km_inseconds_cc", {S(Q::Distance, Txt), S1(Q::Time, Txt), I(Q::Reward)},
           "drive_mi_inseconds_cc", {S(Q::Distance, F2f), S1(Q::Time, Txt), I(Q::Reward)}),
     Units("challenge_drive_km", {I(Q::Number), S(Q::Distance, F0f), S1(Q::Time, F0f)},
           "challenge_drive_mi", {I(Q::Number), S(Q::Distance, F0f), S1(Q::Time, F2f)}),
     {},
     Units("drive_km_in", {F(Q::Distance), F1(Q::Time)}, "drive_mi_in", {S(Q::Distance, F2f), S1(Q::Time, Txt)}),
     Units("challenge_drive_km", {I(Q::Number), S(Q::Distance, F2f), S1(Q::Time, F2f)},
           "challenge_drive_mi", {I(Q::Number), S(Q::Distance, F2f), S1(Q::Time, F2f)})},
    // OverTake
    {Both("overtake_vehicles"), Both("overtake_vehicles"),
     Both("overtake_vehiclesin_cc", {S(Q::Overtakes), S1(Q::Time, Txt), I(Q::Reward)}),
     Both("challenge_overtake_vehicles_intime", {I(Q::Number)}), Both("remaining_overtakes_cc", {I(Q::OvertakesLeft)}),
     Both("overtake_vehiclein", {I(Q::Overtakes), F(Q::Time)}),
     Both("challenge_overtake_vehiclesin", {I(Q::Number), I1(Q::Overtakes), S(Q::Time, F2f)})},
    // HighSpeed
    {Both("maintain_highspeed"), Both("maintain_highspeed"),
     Units("maintain_above_in_kph_cc", {F(Q::Speed), F1(Q::Seconds), I(Q::Reward)},
           "maintain_above_in_mph_cc", {S(Q::Speed, F2f), F(Q::Seconds), I(Q::Reward)}),
     Units("challenge_maintain_above_kph", {I(Q::Number), S(Q::Speed, F0f)},
           "challenge_maintain_above_mph", {I(Q::Number), S(Q::Speed, F2f)}),
     {},
     Units("maintain_kph_highspeed", {F(Q::Speed), F1(Q::Seconds)}, "maintain_mph_highspeed", {S(Q::Speed, F2f), F(Q::Seconds)}),
     Units("challenge_maintain_highspeed_kph", {I(Q::Number), F(Q::Speed), F1(Q::Seconds)},
           "challenge_maintain_highspeed_mph", {I(Q::Number), S(Q::Speed, F2f), S1(Q::Time, F2f)})},
    // CleanDrive
    {Both("clean_drive_challenge"), Both("clean_drive_challenge"),
     Units("drive_km_inseconds_wdout_dashorcrash", {F(Q::Distance), F1(Q::Time), I(Q::Reward)},
           "drive_mi_inseconds_wdout_dashorcrash", {S(Q::Distance, F2f), F1(Q::Time), I(Q::Reward)}),
     Units("challenge_drive_km_wdout_dash_r_crash", {I(Q::Number), S(Q::Distance, F0f)},
           "challenge_drive_mi_wdout_dash_r_crash", {I(Q::Number), S(Q::Distance, F2f)}),
     {}, Both("hi_tovanix_cc"),
     Units("challenge_drive_km_wdout_c_d", {I(Q::Number), F(Q::Distance), F1(Q::Time)},
           "challenge_drive_mi_wdout_c_d", {I(Q::Number), S(Q::Distance, F2f), F(Q::Time)})},
    // DriveOppositeLane
    {Both("drive_opp_lane"), Both("drive_opp_lane"),
     Units("maitain_above_kph_opplane", {F(Q::Speed), F1(Q::Seconds), I(Q::Reward)},
           "maitain_above_mph_opplane", {S(Q::Speed, F2f), F(Q::Seconds), I(Q::Reward)}),
     Units("maintain_above_kph_in_opplane", {F(Q::Speed), F1(Q::Seconds)},
           "maintain_above_mph_in_opplane", {S(Q::Speed, F2f), F(Q::Seconds)}),
     {},
     Units("maintain_above_kph_in_opplane", {F(Q::Speed), F1(Q::Seconds)},
           "maintain_above_mph_in_opplane", {S(Q::Speed, F2f), F(Q::Seconds)}),
     Units("challenge_maintain_above_kph_in_opplane", {I(Q::Number), F(Q::Speed), F1(Q::Seconds)},
           "challenge_maintain_above_mph_in_opplane", {I(Q::Number), S(Q::Speed, F2f), F(Q::Seconds)})},
    // MaxCombo
    {Both("max_combo_challenge"), Both("max_combo_challenge"),
     Both("get_max_overtakecombo", {I(Q::Combo), I1(Q::Reward), F(Q::Time)}),
     Both("challenge_get_maxcombo_intime", {I(Q::Number)}), Both("remaining_overtakes_combos_cc", {I(Q::CombosLeft)}),
     Both("get_max_overtakecombo_in", {I(Q::Combo), F(Q::Time)}),
     Both("challenge_get_max_overtakecombo_in", {I(Q::Number), I1(Q::Combo), F(Q::Time)})},
    // MinMaxSpeed
    {Both("maintain_min_n_max_speed"), Both("maintain_min_n_max_speed"),
     Units("maitain_above_kph_n_below_kph", {F(Q::Min), F1(Q::Max), F2(Q::Seconds), I(Q::Reward)},
           "maitain_above_mph_n_below_mph", {S(Q::Min, F2f), S1(Q::Max, F2f), F(Q::Seconds), I(Q::Reward)}),
     Units("challenge_maintain_above_n_below_kph", {I(Q::Number), S(Q::Min, F0f), S1(Q::Max, F0f)},
           "challenge_maintain_above_n_below_mph", {I(Q::Number), S(Q::Min, F2f), S1(Q::Max, F2f)}),
     {},
     Units("maintain_above_n_below_kphfor", {F(Q::Min), F1(Q::Max), F2(Q::TimeLeft)},
           "maintain_above_n_below_mphfor", {S(Q::Min, F2f), S1(Q::Max, F2f), F(Q::TimeLeft)}),
     Units("challenge_maintain_above_n_below_kphfor", {I(Q::Number), F(Q::Min), F1(Q::Max), F2(Q::TimeLeft)},
           "challenge_maintain_above_n_below_mphfor", {I(Q::Number), S(Q::Min, F2f), S1(Q::Max, F2f), F(Q::TimeLeft)})},
    // CrossFinishLine
    {Both("cross_finishline"), Both("cross_finishline"),
     Units("cross_fl_kph", {F(Q::Speed), I(Q::Reward)}, "cross_fl_mph", {S(Q::Speed, F2f), I(Q::Reward)}),
     Units("challenge_cross_fl_above_kph", {I(Q::Number), S(Q::Speed, F0f)},
           "challenge_cross_fl_above_mph", {I(Q::Number), S(Q::Speed, F2f)}),
     {},
     Units("cross_fl_above_kph", {S(Q::Speed, F2f)}, "cross_fl_above_mph", {S(Q::Speed, F2f)}),
     Units("challenge_cross_fl_above_kph", {I(Q::Number), S(Q::Speed, F2f)},
           "challenge_cross_fl_above_mph", {I(Q::Number), S(Q::Speed, F2f)})},
}};

// Returns a reference into the constant table, which stays valid. Result leaves the switch, so the
// return at the end serves it and any value outside the enum.
const Variant& At(const TypeTexts& t, MissionPlace place) {
    switch (place) {
    case MissionPlace::MapTitle: return t.mapTitle;
    case MissionPlace::TapTitle: return t.tapTitle;
    case MissionPlace::MapMission: return t.mapMission;
    case MissionPlace::Bottom: return t.bottom;
    case MissionPlace::Line: return t.line;
    case MissionPlace::PopUp: return t.popUp;
    case MissionPlace::Result: break;
    }
    return t.result;
}

// Reads the current value of one quantity. mph is true only when the chosen text is the miles one,
// so number and wording agree on the unit.
float Quantity(const GameManager& gm, Q q, bool mph) {
    const bool cross = gm.typeOfChallenge == ChallengeTypes::CrossFinishLine;
    const auto unit = [&](float kmValue) { return mph ? gm.ChangeKmToMiles(kmValue) : kmValue; };
    switch (q) {
    // Whole numbers travel as float and are cast back in Put; float holds them exactly up to
    // 16,777,216.
    case Q::Reward: return float(ChallengeReward(gm, gm.challengeId));
    // Ids count from 0 and the shown number from 1: id 0 is challenge 1.
    case Q::Number: return float(gm.challengeId + 1);
    case Q::Distance: return unit(gm.challengeDistance);
    case Q::Time: return gm.timeAllotedforChallenge;
    // CrossFinishLine has its own target speed; the other types share the speed to maintain.
    case Q::Speed: return unit(cross ? gm.challengeFinishLineSpeed : gm.challengeHighSpeedToMaintain);
    // The time to hold a speed sits in a different field for each type; whatever is not HighSpeed
    // or DriveOppositeLane reads the min and max speed challenge's time.
    case Q::Seconds:
        if (gm.typeOfChallenge == ChallengeTypes::HighSpeed) return gm.challengeHighSpeedTime;
        if (gm.typeOfChallenge == ChallengeTypes::DriveOppositeLane) return gm.challengeOppositeLaneHighSpeedTime;
        return gm.minMaxSpeedMaitainChallengeTime;
    case Q::Min: return unit(gm.challengeMinimumSpeedToMaintain);
    case Q::Max: return unit(gm.challengeMaximumSpeedToMaintain);
    // The running timer, unlike Time, which is the full time allotted.
    case Q::TimeLeft: return gm.challengeModeTimer;
    case Q::Overtakes: return float(gm.challengeMaxOvertakes);
    case Q::Combo: return float(gm.challengeMaxCombo);
    case Q::OvertakesLeft: return float(gm.challengeMaxOvertakes - gm.totalOvertakes);
    // The extra 1 shifts the count: with a challengeMaxCombo of 5, an overtakeCombos of 1 gives 5
    // left and one of 5 gives 1 left.
    case Q::CombosLeft: return float(gm.challengeMaxCombo - gm.overtakeCombos + 1);
    }
    return 0;
}

// Two decimals and the shortest form go through the localization, while F0 uses the plain
// formatter. Plain ends up the same as Shortest.
std::string AsText(float value, Form form) {
    switch (form) {
    case Form::F0: return engine::Format::Fixed(value, 0);
    case Form::F2: return engine::Localization::Get().Fixed(value, 2);
    case Form::Plain:
    case Form::Shortest: break;
    }
    return engine::Localization::Get().Shortest(value);
}

void Put(MissionText& text, const Fill& fill, float value) {
    switch (fill.slot) {
    // The cast drops any fraction, so the table gives the Int slots only rewards, numbers and
    // counts, never a converted distance or speed.
    case Slot::Int: text.intValues = int(value); break;
    case Slot::Int1: text.intValues1 = int(value); break;
    case Slot::Str: text.stringValues = AsText(value, fill.form); break;
    case Slot::Str1: text.stringValues1 = AsText(value, fill.form); break;
    case Slot::Float: text.floatValues = value; break;
    case Slot::Float1: text.floatValues1 = value; break;
    case Slot::Float2: text.floatValues2 = value; break;
    case Slot::None: break;
    }
}

}  // namespace

MissionText ChallengeMissionText(const GameManager& gm, MissionPlace place) {
    MissionText text;
    const int type = int(gm.typeOfChallenge);
    // The table starts at type 1, so ReachFinishLine reads entry 0. A type outside 1 to 9 returns
    // the text with its defaults, before any indexing.
    if (type < 1 || type > int(kTexts.size())) return text;
    const Variant& v = At(kTexts[size_t(type - 1)], place);
    if (!v.km) return text;
    // This one flag picks the key, the fills and the conversion, so the three cannot disagree.
    // Miles need both the player's setting and an mph text.
    const bool mph = gm.speedInMiles && v.mph;
    text.key = mph ? v.mph : v.km;
    for (const Fill& fill : mph ? v.mphFills : v.kmFills) Put(text, fill, Quantity(gm, fill.q, mph));
    return text;
}

// Copies all seven values, also those the key does not use, so none is left over from the label's
// previous text. The key goes last, so that the values are in place when SetKeyForText runs.
void MissionText::ApplyTo(DynamicLocalizationKey& label) const {
    label.intValues = intValues;
    label.intValues1 = intValues1;
    label.stringValues = stringValues;
    label.stringValues1 = stringValues1;
    label.floatValues = floatValues;
    label.floatValues1 = floatValues1;
    label.floatValues2 = floatValues2;
    label.SetKeyForText(key);
}

// The same hand-over for the manager's own text fields, again with the key after the values.
void MissionText::ApplyTo(GameManager& gm) const {
    gm.intValues = intValues;
    gm.intValues1 = intValues1;
    gm.stringValues = stringValues;
    gm.stringValues1 = stringValues1;
    gm.floatValues = floatValues;
    gm.floatValues1 = floatValues1;
    gm.floatValues2 = floatValues2;
    gm.SetKeyForString(key);
}

}  // namespace game
