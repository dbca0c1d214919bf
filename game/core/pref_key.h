#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/prefs_store.h"

namespace game {

class GameManager;
struct CONTROLLER;

enum class PrefKind { Int, Float, Text };
// The store's type a kind is kept as.
engine::PrefType StoredType(PrefKind kind);
using PrefValue = std::variant<int, float, std::string>;

// The key is not copied into the global state at start-up.
struct NotLoaded {};
// The start-up load handles the key in a step of its own (lists, bounds, conditions).
struct OwnStep {};
// Where the start-up load copies a stored value. A bool field takes "not 0".
using PrefTarget = std::variant<NotLoaded, OwnStep, int GameManager::*, float GameManager::*,
                                std::string GameManager::*, bool GameManager::*, int CONTROLLER::*>;

// One stored key: its text, its kind, the field it mirrors and the value the game works with
// while the key does not exist.
struct PrefKey {
    const char* key;
    PrefKind kind;
    PrefTarget target;
    PrefValue absent;

    // Stored with this key's kind: a row of another kind counts as absent.
    bool Exists() const;
    void Delete() const;
    void Store(int value) const;
    void Store(float value) const;
    void Store(std::string_view value) const;
    int GetInt() const;
    float GetFloat() const;
    std::string GetString() const;
    // When the key exists, copies it into its field; true when it did.
    bool LoadInto(GameManager& gm, CONTROLLER& xp) const;
    // Stores `value` with the kind it holds.
    void StoreValue(const PrefValue& value) const;
    std::optional<PrefValue> Read() const;
};

}  // namespace game
