#pragma once
#include <functional>
#include <string>

struct sqlite3;

namespace engine {

// What is wrong with an opened prefs file, if anything. Damaged files are moved aside;
// files that are merely unusable now (locked, unreadable folder) are left alone.
struct PrefsFileProblem {
    enum class Kind { None, Damaged, Unusable };
    Kind kind = Kind::None;
    std::string message;

    static PrefsFileProblem Damaged(std::string m) { return {Kind::Damaged, std::move(m)}; }
    static PrefsFileProblem Unusable(std::string m) { return {Kind::Unusable, std::move(m)}; }
    // The connection's last error, as damage when SQLite says the file is not a sound database.
    static PrefsFileProblem FromError(sqlite3* db);
    bool ok() const { return kind == Kind::None; }
};

// The rows the store reads; a row outside it (unknown type, a value not of its type) is
// skipped, and left in the file until the game writes its key again.
extern const char* const kReadablePrefsRow;

// SQLite's integrity check, passed when the only findings are rows breaking their own rules.
PrefsFileProblem CheckPrefsIntegrity(sqlite3* db);

// The file holds the prefs table and its key index and nothing else, with the table's columns,
// types, key and NOT NULL rules; `fresh` when it holds nothing yet.
PrefsFileProblem CheckPrefsLayout(sqlite3* db, bool& fresh);

// The table refuses an unknown type and takes the three known ones. Needs a writable connection;
// every probe is rolled back.
PrefsFileProblem CheckPrefsTypeRule(sqlite3* db);

// Calls `report` once for each stored key that will be skipped.
void ReportUnreadablePrefsRows(sqlite3* db, const std::function<void(const std::string&)>& report);

}  // namespace engine
