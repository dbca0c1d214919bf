#pragma once
#include "engine/prefs/prefs_store.h"

namespace engine {

// Static access to the store the runtime installed; a built-in memory store until then.
class Prefs {
public:
    // Installs `store` (not owned); null goes back to the built-in memory store.
    static void Use(PrefsStore* store);
    static PrefsStore& Store();

    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Every write is already durable; kept for callers that save at checkpoints.
    static void Save() {}
};

}  // namespace engine
