/*
 * Reads and writes one stored key through engine::Prefs and copies it into the game's global
 * state. Exists compares the stored type with the key's own, and Read and LoadInto go on only when
 * the two agree. Read then picks the getter by kind, while LoadInto picks it by the type of the
 * target field.
 */
#include "game/core/pref_key.h"

#include "engine/prefs/prefs.h"
#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/core/stored_index_range.h"

namespace game {

namespace {

// Merges several lambdas into one visitor, so std::visit calls the one that takes the held
// alternative.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} deduce its bases from the lambdas given.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

engine::PrefType StoredType(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return engine::PrefType::Int;
        case PrefKind::Float: return engine::PrefType::Float;
        case PrefKind::Text: break;
    }
    return engine::PrefType::String;
}

bool PrefKey::Exists() const { return engine::Prefs::Get().TypeOf(key) == StoredType(kind); }
void PrefKey::Delete() const { engine::Prefs::Get().DeleteKey(key); }
void PrefKey::Store(int value) const { engine::Prefs::Get().SetInt(key, value); }
void PrefKey::Store(float value) const { engine::Prefs::Get().SetFloat(key, value); }
void PrefKey::Store(std::string_view value) const { engine::Prefs::Get().SetString(key, value); }
// Read and LoadInto take their integers from here, so those pass through CheckedIndex too.
int PrefKey::GetInt() const { return CheckedIndex(*this, engine::Prefs::Get().GetInt(key)); }
float PrefKey::GetFloat() const { return engine::Prefs::Get().GetFloat(key); }
std::string PrefKey::GetString() const { return engine::Prefs::Get().GetString(key); }

// The held type decides, not kind: an int 0 given to a Float key goes to SetInt, and Exists then
// looks for a Float in vain.
void PrefKey::StoreValue(const PrefValue& value) const {
    std::visit(Overloaded{[&](int v) { Store(v); }, [&](float v) { Store(v); },
                          [&](const std::string& v) { Store(std::string_view(v)); }},
               value);
}

std::optional<PrefValue> PrefKey::Read() const {
    if (!Exists()) return std::nullopt;
    switch (kind) {
        case PrefKind::Int: return PrefValue(GetInt());
        case PrefKind::Float: return PrefValue(GetFloat());
        case PrefKind::Text: return PrefValue(GetString());
    }
    return std::nullopt;
}

bool PrefKey::LoadInto(GameManager& gm, CONTROLLER& xp) const {
    if (!Exists()) return false;
    // NotLoaded and OwnStep give false even though the key exists. A new PrefTarget alternative
    // needs its own lambda here to compile.
    return std::visit(Overloaded{[](NotLoaded) { return false; }, [](OwnStep) { return false; },
                                 [&](int GameManager::*f) { gm.*f = GetInt(); return true; },
                                 [&](float GameManager::*f) { gm.*f = GetFloat(); return true; },
                                 [&](std::string GameManager::*f) { gm.*f = GetString(); return true; },
                                 [&](bool GameManager::*f) { gm.*f = GetInt() != 0; return true; },
                                 [&](int CONTROLLER::*f) { xp.*f = GetInt(); return true; }},
                      target);
}

}  // namespace game
