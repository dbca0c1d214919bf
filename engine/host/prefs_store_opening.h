#pragma once
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/sqlite_prefs_store.h"

namespace engine {

// The stored preferences' file opened on a thread of its own, so that a start spends the
// opening (a fresh file's first syncs, an old one's check) while its window opens. What the
// store reports while opening waits until it is taken, so the messages come where a store
// opened then would have written them; later ones go to `out` as they come.
class PrefsStoreOpening {
public:
    explicit PrefsStoreOpening(std::filesystem::path file, FILE* out = stderr);
    // Waits for the opening; a store not taken closes with nothing said.
    ~PrefsStoreOpening();
    PrefsStoreOpening(const PrefsStoreOpening&) = delete;
    PrefsStoreOpening& operator=(const PrefsStoreOpening&) = delete;

    // Waits for the store; writes what it reported so far. Null once taken.
    std::unique_ptr<SqlitePrefsStore> Take();

private:
    struct Messages {
        explicit Messages(FILE* to) : out(to) {}
        FILE* out;
        bool held = true;
        std::vector<std::string> kept;
        void Report(const std::string& message);
    };

    std::shared_ptr<Messages> messages_;
    std::future<std::unique_ptr<SqlitePrefsStore>> store_;
};

}  // namespace engine
