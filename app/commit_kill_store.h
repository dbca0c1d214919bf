#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"

// The store of the test build "overlane_commit_kill" only: it forwards everything to the real
// store, ends the process with SIGKILL (no clean-up, as a power cut would) right after its Nth
// commit that wrote something, and can list each commit's keys, one line per commit. The game
// itself is built without it.
class CommitKillStore final : public engine::PrefsStore {
public:
    // killAfter 0: never kill; logFd -1: no list.
    CommitKillStore(std::unique_ptr<engine::PrefsStore> inner, int killAfter, int logFd);

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    bool HasKey(std::string_view key) const override;
    std::optional<engine::PrefType> TypeOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    void BeginGroup() override;
    void CommitGroup() override;

private:
    // A write outside a group is a commit of its own.
    void Wrote(std::string_view key);
    void Committed();

    std::unique_ptr<engine::PrefsStore> inner_;
    int killAfter_;
    int logFd_;
    int commits_ = 0;
    bool inGroup_ = false;
    std::vector<std::string> keys_;
};

// Wraps the store as the environment asks: OVERLANE_KILL_AFTER_COMMIT=N,
// OVERLANE_COMMIT_LOG=FILE (appended to).
std::unique_ptr<engine::PrefsStore> WithCommitKillSeam(std::unique_ptr<engine::PrefsStore> store);
