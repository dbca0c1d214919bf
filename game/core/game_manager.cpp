/*
 * Publishes the one live GameManager, applies its start-up settings and gives access to its scalar
 * fields by name. The field list macro is expanded twice here, once into a table of getters and
 * once into a list of names, so both follow the same list that declares the members. A lookup goes
 * from GetField to the table, then through a getter that reads the live object and hands the
 * member to ToValue. The remaining functions build the tip texts that the class uses as initial
 * values.
 */
#include "game/core/game_manager.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "engine/net/game_server_setting.h"

namespace game {

namespace {

using Value = std::variant<int64_t, double, bool, std::string>;

// Folds the many field types into the four that a placeholder can carry: integers and enums become
// int64_t, floats become double, while bool and string keep their type. The branches are chosen at
// compile time, so a field of another type still compiles and gives an empty result.
template <class T>
std::optional<Value> ToValue(const T& v) {
    // This test has to stand before the integral one, because bool also counts as an integral type
    // and true would otherwise turn into the number 1.
    if constexpr (std::is_same_v<T, bool>) return Value(v);
    else if constexpr (std::is_enum_v<T>) return Value(int64_t(v));
    else if constexpr (std::is_integral_v<T>) return Value(int64_t(v));
    else if constexpr (std::is_floating_point_v<T>) return Value(double(v));
    else if constexpr (std::is_same_v<T, std::string>) return Value(v);
    else return std::nullopt;  // vectors and colours are not placeholder values
}

using Getter = std::optional<Value> (*)(const GameManager&);

// Built on the first call and shared afterwards. The keys are views of string literals, which
// outlive the table, and the lambdas capture nothing, so they convert to plain function pointers
// and take the object to read as an argument.
const std::unordered_map<std::string_view, Getter>& FieldTable() {
    static const std::unordered_map<std::string_view, Getter> table = {
#define GAME_MANAGER_GETTER(type, name, value) \
    {#name, [](const GameManager& g) { return ToValue(g.name); }},
        GAME_MANAGER_FIELDS(GAME_MANAGER_GETTER)
#undef GAME_MANAGER_GETTER
    };
    return table;
}

}  // namespace

std::optional<engine::FieldValue> GameManager::GetField(std::string_view name) const {
    const auto& table = FieldTable();
    auto it = table.find(name);
    // The getter runs on each request, so the caller gets the value of that moment. An empty
    // result has two causes: the name is not in the table, or the field has a type ToValue does
    // not carry.
    return it == table.end() ? std::nullopt : it->second(*this);
}

// Names come in list order and include fields for which GetField gives an empty result because of
// their type.
const std::vector<std::string_view>& GameManager::FieldNames() {
    static const std::vector<std::string_view> names = {
#define GAME_MANAGER_NAME(type, name, value) #name,
        GAME_MANAGER_FIELDS(GAME_MANAGER_NAME)
#undef GAME_MANAGER_NAME
    };
    return names;
}

void GameManager::Awake() {
    // When the claim fails, this object leaves at once, before it touches the settings below.
    if (!engine::ClaimSingleton(instance, this)) return;
    // The comparison uses the whole hour, so 12:59 still counts as morning and 13:00 does not.
    morningTime = engine::Runtime::Current().clock().LocalNow().hour <= 12;
    // Local play's stand-in servers, or others, replace the built-in second base and probe.
    if (std::string base = engine::SecondBaseFromEnvironment(); !base.empty()) apiUrl = base;
    // An empty answer keeps the address already in the field; the same holds for apiUrl above.
    if (std::string probe = engine::ProbeFromEnvironment(); !probe.empty()) googleURL = probe;
    engine::Debug::SetLogEnabled(false);
}

void GameManager::OnDestroy() {
    // Only the object that holds the claim clears it. Without the test, destroying a duplicate
    // would leave everyone without the live manager.
    if (instance.get() == this) instance.Reset();
}

std::string GameManager::MultiplayerTip(const char* title, const char* text) {
    // Rich text tags colour and enlarge the title alone; they are closed before the line break, so
    // the body keeps the label's own style.
    return std::string("<color=#FEC13B><size= 35>") + title + "</size></color> \n" + text;
}

// The result has a fixed size of kTipCount: more texts than that would not compile, while fewer
// would leave empty strings at the end.
GameManager::Texts<kTipCount> GameManager::GameTips() {
    return {
        "Overtake close to traffic to build up your combo.",
        "Drive in the opposite lane on two-way roads to earn extra cash.",
        "Stay above 100 km/h to collect high-speed time.",
        "Upgrade your car's speed, brakes and handling in the garage.",
        "Tap the horn to make traffic move out of your way.",
        "Change the camera view with the camera button.",
        "Pick the control scheme that suits you in Settings.",
        "You can move and resize the on-screen controls in Settings.",
        "Brake early before heavy traffic to avoid a crash.",
        "A crash at high speed ends your endless run.",
        "Racing in City location will give you 10% more cash.",
        "Racing in Mountain-Day location will give you 20% more cash.",
        "Racing in Mountain-Night location will give you 30% more cash.",
        "Racing in Snow location will give you 50% more cash.",
        "Snow roads are slippery: steer gently.",
        "Every tenth career level is a boss race.",
        "Win career races to unlock the next rival.",
        "Complete challenges to open the next ones on the map.",
        "Clean drive challenges fail at the first crash.",
        "Catch the target cars before the chase timer runs out.",
        "Time trial: reach the check points before time runs out.",
        "Free ride has no rules: just enjoy the road.",
        "Claim your daily bonus every day for more cash.",
        "Unlock achievements and claim their cash rewards.",
        "Your XP level rises with every race you finish.",
        "Paint your car and change its rims in the garage.",
        "Underglow lights look best at night.",
        "Lower your car's stance for a sporty look.",
        "Put your own name on your car's name plate.",
        "Special cars come fully upgraded.",
        "Longer races earn more cash.",
        "Keep your combo going: each close overtake adds to it.",
        "The combo meter drains when you stop overtaking.",
        "Trucks are long: leave room when you overtake them.",
        "Traffic changes lanes: watch their indicators.",
        "Tunnels are dark: keep your eyes on the road.",
        "Try two-way roads once you reach a higher XP level.",
        "Play online against other racers in global rooms.",
        "Create a private room and race your friends.",
        "Place a bet in a private room to win more cash.",
        "Crashes in online races add penalty time.",
        "Top the weekly leaderboard with online wins.",
        "Calibrate tilt controls in Settings if your car drifts.",
        "Automatic acceleration lets you focus on steering.",
        "Switch between km/h and mph in Settings.",
        "Turn the assistant voice on or off in Settings.",
        "Music volume can be changed in Settings.",
        "An interrupted endless run can be resumed later.",
        "Invite friends with your referral code to earn cash.",
        "Sign in to keep your progress safe.",
        "Buy new locations to race on new roads.",
        "Fully upgraded cars show a special glow online.",
    };
}

}  // namespace game
