#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_statement.h"

namespace engine {

// Preferences in one SQLite file (WAL, every write committed and synced at once).
// A file that cannot be used (not a database, another schema, failing its integrity check,
// unreadable) is moved aside to "<file>.corrupt-N" with its -wal/-shm, the store starts
// empty and `onError` hears one message. When no file can be used at all, the store keeps
// its values in memory for this run and says so, once.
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
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

    // False when the values live only in memory because no file could be used.
    bool persistent() const { return persistent_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    // Opens the file, moving an unusable one aside; "" or the one message to report.
    std::string OpenOrRecover();
    // "" when the connection is ready, otherwise what is wrong with the file.
    std::string Open(const std::string& name, bool inMemory);
    std::string CheckSchema(bool& fresh);
    std::string LastError() const;
    void Close();
    // Steps a write; a failure is reported as "could not <action><key>".
    void Run(SqliteStatement& statement, std::string_view action, std::string_view key);
    // Positions select_ on the row of `key` when it is stored with `type`.
    bool Found(std::string_view key, std::string_view type) const;

    std::filesystem::path file_;
    ErrorSink onError_;
    std::unique_ptr<sqlite3, Closer> db_;
    SqliteStatement upsert_, delete_, deleteAll_;
    mutable SqliteStatement select_, keys_;
    bool persistent_ = false;
};

}  // namespace engine
