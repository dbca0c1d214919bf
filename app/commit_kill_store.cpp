/*
 * Changes go to the wrapped store first and are noted here second, so a commit is counted only
 * after the inner store has returned from it. Wrote gathers the keys of the commit in progress,
 * and Committed numbers it, logs it, empties the list and raises the kill if its number is the
 * chosen one. Reads pass straight through.
 */
#include "app/commit_kill_store.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

CommitKillStore::CommitKillStore(std::unique_ptr<engine::PrefsStore> inner, int killAfter, int logFd)
    : inner_(std::move(inner)), killAfter_(killAfter), logFd_(logFd) {}

// Keeps each key once, in order of first write: a group that writes a, b, a leaves the list a, b.
void CommitKillStore::Wrote(std::string_view key) {
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.emplace_back(key);
    if (!inGroup_) Committed();
}

void CommitKillStore::Committed() {
    // A group that wrote nothing takes no number, so it neither moves the kill nor adds a log
    // line.
    if (keys_.empty()) return;
    ++commits_;
    if (logFd_ >= 0) {
        std::string line = std::to_string(commits_);
        for (const std::string& key : keys_) line += " " + key;
        line += "\n";
        // Unbuffered, so that the line is there when the kill comes.
        if (write(logFd_, line.data(), line.size()) != ssize_t(line.size())) _exit(5);
    }
    keys_.clear();
    // commits_ is at least 1 here, so a killAfter_ of 0 never matches.
    if (commits_ == killAfter_) raise(SIGKILL);
}

void CommitKillStore::SetInt(std::string_view key, int value) {
    inner_->SetInt(key, value);
    Wrote(key);
}

void CommitKillStore::SetFloat(std::string_view key, float value) {
    inner_->SetFloat(key, value);
    Wrote(key);
}

void CommitKillStore::SetString(std::string_view key, std::string_view value) {
    inner_->SetString(key, value);
    Wrote(key);
}

int CommitKillStore::GetInt(std::string_view key, int defaultValue) const { return inner_->GetInt(key, defaultValue); }

float CommitKillStore::GetFloat(std::string_view key, float defaultValue) const {
    return inner_->GetFloat(key, defaultValue);
}

std::string CommitKillStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return inner_->GetString(key, defaultValue);
}

bool CommitKillStore::HasKey(std::string_view key) const { return inner_->HasKey(key); }

std::optional<engine::PrefType> CommitKillStore::TypeOf(std::string_view key) const { return inner_->TypeOf(key); }

void CommitKillStore::DeleteKey(std::string_view key) {
    inner_->DeleteKey(key);
    Wrote(key);
}

void CommitKillStore::DeleteAll() {
    inner_->DeleteAll();
    // One "*" stands for the whole store in the log.
    Wrote("*");
}

std::vector<std::string> CommitKillStore::Keys() const { return inner_->Keys(); }

void CommitKillStore::BeginGroup() {
    inner_->BeginGroup();
    inGroup_ = true;
}

void CommitKillStore::CommitGroup() {
    inner_->CommitGroup();
    inGroup_ = false;
    Committed();
}

std::unique_ptr<engine::PrefsStore> WithCommitKillSeam(std::unique_ptr<engine::PrefsStore> store) {
    const char* after = std::getenv("OVERLANE_KILL_AFTER_COMMIT");
    const char* log = std::getenv("OVERLANE_COMMIT_LOG");
    // Unset, negative or without a leading number, the variable gives 0, which turns the kill off.
    const int killAfter = after ? std::max(0, std::atoi(after)) : 0;
    const int logFd = log ? open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    return std::make_unique<CommitKillStore>(std::move(store), killAfter, logFd);
}
