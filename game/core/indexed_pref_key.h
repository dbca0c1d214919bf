#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "game/core/pref_key.h"

namespace game {

// Where the start-up load passes an indexed value: a GameManager setter taking the index.
using IndexedTarget = std::variant<OwnStep, void (GameManager::*)(int, int), void (GameManager::*)(int, float),
                                   void (GameManager::*)(int, const std::string&)>;

// A family of keys, one per index: prefix, the index in decimal, suffix ("C" 3 "SUL").
// Indexes run from `first` to `first + count - 1`.
struct IndexedPrefKey {
    const char* prefix;
    const char* suffix;
    PrefKind kind;
    int first;
    int count;
    IndexedTarget target;

    std::string Key(int index) const;
    // Stored with this family's kind: a row of another kind counts as absent.
    bool Exists(int index) const;
    void Store(int index, int value) const;
    void Store(int index, float value) const;
    void Store(int index, std::string_view value) const;
    int GetInt(int index, int absent = 0) const;
    float GetFloat(int index) const;
    std::string GetString(int index) const;
    // When the key exists, passes it to its setter; true when it did.
    bool LoadInto(GameManager& gm, int index) const;
};

}  // namespace game
