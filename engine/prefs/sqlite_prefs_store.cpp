#include "engine/prefs/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace engine {

namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";

// Rewinds a statement when the use that bound it ends, on every return path.
struct Use {
    SqliteStatement& statement;
    ~Use() { statement.Reset(); }
};

void WriteToStderr(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames the file and its journal files to the first free "<file>.corrupt-N".
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    int n = 1;
    while (Exists(WithSuffix(file, ".corrupt-" + std::to_string(n)))) ++n;
    std::filesystem::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) return std::nullopt;
    for (const char* journal : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file, journal);
        if (Exists(from)) std::filesystem::rename(from, WithSuffix(aside, journal), ec);
    }
    return aside;
}

// The first problem of an integrity report, on one line.
std::string FirstFinding(std::string report) {
    const std::string header = "*** in database main ***\n";
    if (report.starts_with(header)) report.erase(0, header.size());
    return report.substr(0, report.find('\n'));
}

// Runs a one-off statement to its end; the first column of its first row goes to `firstValue`.
bool RunOnce(sqlite3* db, std::string_view sql, std::string* firstValue = nullptr) {
    SqliteStatement statement(db, sql);
    if (!statement.ok()) return false;
    for (int rc; (rc = statement.Step()) != SQLITE_DONE;) {
        if (rc != SQLITE_ROW) return false;
        if (firstValue && firstValue->empty()) *firstValue = statement.ColumnText(0);
    }
    return true;
}

}  // namespace

void SqlitePrefsStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, ErrorSink onError)
    : file_(std::move(file)), onError_(onError ? std::move(onError) : ErrorSink(WriteToStderr)) {
    if (std::string message = OpenOrRecover(); !message.empty()) onError_("prefs: " + file_.string() + message);
    if (!persistent_) Open(":memory:", true);
}

std::string SqlitePrefsStore::OpenOrRecover() {
    const std::string lost = "; preferences will not be kept after this run";
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return ": cannot create its folder (" + ec.message() + ")" + lost;

    std::string problem = Open(file_.string(), false);
    persistent_ = problem.empty();
    if (persistent_) return "";
    Close();
    std::optional<std::filesystem::path> aside = MoveAside(file_);
    if (!aside) return " could not be used (" + problem + ") nor moved aside" + lost;

    std::string retry = Open(file_.string(), false);
    persistent_ = retry.empty();
    if (persistent_) {
        return " could not be used (" + problem + "); moved it to " + aside->string() +
               " and started with empty preferences";
    }
    Close();
    return " could not be used (" + problem + "), nor a new file in its place (" + retry + ")" + lost;
}

SqlitePrefsStore::~SqlitePrefsStore() { Close(); }

void SqlitePrefsStore::Close() {
    upsert_ = {};
    delete_ = {};
    deleteAll_ = {};
    select_ = {};
    keys_ = {};
    db_.reset();
}

std::string SqlitePrefsStore::LastError() const { return db_ ? sqlite3_errmsg(db_.get()) : "out of memory"; }

std::string SqlitePrefsStore::Open(const std::string& name, bool inMemory) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) return LastError();
    // Closing the last connection would otherwise checkpoint into, and delete the -wal of, a
    // file that is about to be kept aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(raw, "main") == 1) return "the file is read-only";

    std::string integrity;
    if (!RunOnce(raw, "PRAGMA integrity_check", &integrity)) return LastError();
    if (integrity != "ok") return "integrity check failed: " + FirstFinding(integrity);

    bool fresh = false;
    if (std::string problem = CheckSchema(fresh); !problem.empty()) return problem;

    if (!inMemory) {
        std::string mode;
        if (!RunOnce(raw, "PRAGMA journal_mode=WAL", &mode)) return LastError();
        if (mode != "wal") return "cannot switch to WAL mode";
    }
    // WAL syncs only at checkpoints unless told to sync every commit.
    if (!RunOnce(raw, "PRAGMA synchronous=FULL")) return LastError();
    if (fresh && !RunOnce(raw, kSchema)) return LastError();

    upsert_ = SqliteStatement(raw,
                              "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    select_ = SqliteStatement(raw, "SELECT type, value FROM prefs WHERE key = ?1");
    delete_ = SqliteStatement(raw, "DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = SqliteStatement(raw, "DELETE FROM prefs");
    keys_ = SqliteStatement(raw, "SELECT key FROM prefs ORDER BY key");
    for (const SqliteStatement* s : {&upsert_, &select_, &delete_, &deleteAll_, &keys_}) {
        if (!s->ok()) return LastError();
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return "";
}

// Only this store writes the file, so anything but its one table (or nothing yet) is foreign.
std::string SqlitePrefsStore::CheckSchema(bool& fresh) {
    SqliteStatement schema(db_.get(), "SELECT type, name, sql FROM sqlite_schema");
    if (!schema.ok()) return LastError();
    int rows = 0;
    bool table = false;
    for (int rc; (rc = schema.Step()) != SQLITE_DONE;) {
        if (rc != SQLITE_ROW) return LastError();
        ++rows;
        std::string_view type = schema.ColumnText(0), name = schema.ColumnText(1), sql = schema.ColumnText(2);
        if (type == "table" && name == "prefs" && sql == kSchema) {
            table = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
            return "unexpected schema: " + std::string(type) + " " + std::string(name);
        }
    }
    fresh = rows == 0;
    if (!fresh && !table) return "unexpected schema: no prefs table";
    return "";
}

void SqlitePrefsStore::Run(SqliteStatement& statement, std::string_view action, std::string_view key) {
    if (statement.Step() == SQLITE_DONE) return;
    onError_("prefs: could not " + std::string(action) + std::string(key) + ": " + LastError());
}

bool SqlitePrefsStore::Found(std::string_view key, std::string_view type) const {
    select_.BindText(1, key);
    return select_.Step() == SQLITE_ROW && select_.ColumnText(0) == type;
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    Use use{upsert_};
    upsert_.BindText(1, key);
    upsert_.BindText(2, "int");
    upsert_.BindInt(3, value);
    Run(upsert_, "store ", key);
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        onError_("prefs: could not store \"" + std::string(key) + "\": NaN is not a storable float");
        return;
    }
    Use use{upsert_};
    upsert_.BindText(1, key);
    upsert_.BindText(2, "float");
    upsert_.BindDouble(3, value);
    Run(upsert_, "store ", key);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    Use use{upsert_};
    upsert_.BindText(1, key);
    upsert_.BindText(2, "string");
    upsert_.BindText(3, value);
    Run(upsert_, "store ", key);
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
    Use use{select_};
    if (!Found(key, "int") || select_.ColumnType(1) != SQLITE_INTEGER) return defaultValue;
    int64_t value = select_.ColumnInt(1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return int(value);
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    Use use{select_};
    if (!Found(key, "float") || select_.ColumnType(1) != SQLITE_FLOAT) return defaultValue;
    return float(select_.ColumnDouble(1));
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    Use use{select_};
    if (!Found(key, "string") || select_.ColumnType(1) != SQLITE_TEXT) return std::string(defaultValue);
    return std::string(select_.ColumnText(1));
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    Use use{select_};
    select_.BindText(1, key);
    return select_.Step() == SQLITE_ROW;
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    Use use{delete_};
    delete_.BindText(1, key);
    Run(delete_, "delete ", key);
}

void SqlitePrefsStore::DeleteAll() {
    Use use{deleteAll_};
    Run(deleteAll_, "delete every key", "");
}

std::vector<std::string> SqlitePrefsStore::Keys() const {
    Use use{keys_};
    std::vector<std::string> keys;
    while (keys_.Step() == SQLITE_ROW) keys.emplace_back(keys_.ColumnText(0));
    return keys;
}

}  // namespace engine
