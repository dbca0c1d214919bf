#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_prefs_check.h"
#include "engine/prefs/sqlite_statement.h"

namespace engine {

// Preferences in one SQLite file (WAL, every write committed and synced at once, or a group of
// writes in one transaction).
// A damaged file (not a database, failing its integrity check, another schema) is moved aside
// to "<file>.corrupt-N" with its -wal/-shm, the store starts empty and `onError` hears one
// message. A file the game may not write (read-only file or folder) is loaded into memory and
// its changes last for the run; so do the values when no file can be used at all. Either way
// `onError` hears it once. Rows of an unknown type or with a value not of their type are
// skipped (one message each) and left in the file until their key is written again.
class SqlitePrefsStore final : public PrefsStore {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    // Creates the file's folder when missing. An empty sink writes to stderr.
    explicit SqlitePrefsStore(std::filesystem::path file, ErrorSink onError = {});
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    void SetInt(std::string_view key, int value) override;
    // NaN cannot be stored (SQLite reads it as NULL): the write is refused and reported.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    bool HasKey(std::string_view key) const override;
    std::optional<PrefType> TypeOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    // One transaction. A group that cannot begin falls back to a commit per write; one that
    // cannot commit is rolled back and reported.
    void BeginGroup() override;
    void CommitGroup() override;

    // False when the values live only in memory because no file could be used.
    bool persistent() const { return persistent_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    // Opens the file, moving a damaged one aside; "" or the one message to report.
    std::string OpenOrRecover();
    // A file the game may not write: its values are copied into memory for this run.
    std::string OpenReadOnlyCopy();
    PrefsFileProblem Connect(const std::string& name, int flags);
    // Ready for use, or what is wrong with the file.
    PrefsFileProblem OpenFile(const std::string& name);
    PrefsFileProblem CopyIntoMemory();
    // An empty store that lasts for the run.
    void OpenMemory();
    PrefsFileProblem Prepare();
    std::string LastError() const;
    void Close();
    // Steps a write; a failure is reported as "could not <action><key>".
    void Run(SqliteStatement& statement, std::string_view action, std::string_view key);
    // Positions select_ on the row of `key` when it is stored with `type`.
    bool Found(std::string_view key, std::string_view type) const;

    std::filesystem::path file_;
    ErrorSink onError_;
    std::unique_ptr<sqlite3, Closer> db_;
    SqliteStatement upsert_, delete_, deleteAll_, begin_, commit_, rollback_;
    mutable SqliteStatement select_, keys_;
    bool persistent_ = false;
    bool inGroup_ = false;
};

}  // namespace engine
