#pragma once
#include <memory>

#include "engine/prefs/prefs_store.h"

namespace engine {

// The runtime's stored preferences: a memory store until the host installs the real one.
class Prefs {
public:
    Prefs();
    ~Prefs();
    static Prefs& Get();

    // Replaces the store; the runtime owns it from here on.
    void Use(std::unique_ptr<PrefsStore> store);
    PrefsStore& Store() { return *store_; }

    void SetInt(std::string_view key, int value) { store_->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) { store_->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) { store_->SetString(key, value); }
    int GetInt(std::string_view key, int defaultValue = 0) const { return store_->GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const {
        return store_->GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const {
        return store_->GetString(key, defaultValue);
    }
    bool HasKey(std::string_view key) const { return store_->HasKey(key); }
    std::optional<PrefType> TypeOf(std::string_view key) const { return store_->TypeOf(key); }
    void DeleteKey(std::string_view key) { store_->DeleteKey(key); }
    void DeleteAll() { store_->DeleteAll(); }
    // Every write is already durable; kept for callers that save at checkpoints.
    void Save() {}

    // Groups nest: the outermost one commits.
    void BeginGroup();
    void CommitGroup();

private:
    std::unique_ptr<PrefsStore> store_;
    int groupDepth_ = 0;
};

// The writes of one event, committed together when it goes out of scope: a kill can leave all
// of them or none, never a credit without its flags.
class PrefsGroup {
public:
    PrefsGroup() : prefs_(Prefs::Get()) { prefs_.BeginGroup(); }
    ~PrefsGroup() { prefs_.CommitGroup(); }
    PrefsGroup(const PrefsGroup&) = delete;
    PrefsGroup& operator=(const PrefsGroup&) = delete;

private:
    Prefs& prefs_;
};

}  // namespace engine
