/*
 * Keeps preferences in an SQLite database through statements that are prepared once and rewound
 * after use. Opening tries the real file first, then a copy in memory or a new file depending on
 * the fault; if db_ is still null afterwards, the constructor falls back to an empty memory
 * database. A connection is checked before Prepare builds the statements that the getters and
 * setters need. The single-key reads share select_, so one lookup must finish before another
 * begins. Groups wrap the ordinary writes in a transaction, and inGroup_ records whether it really
 * began.
 */
#include "engine/prefs/sqlite_prefs_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/prefs/sqlite_prefs_check.h"

namespace engine {

namespace {

// The longest SQLite waits on another connection's lock before a call fails as busy.
constexpr int kBusyMilliseconds = 1000;

// Must agree with kColumns and the type rule in the checks, or the next start would treat this
// store's own file as damaged.
constexpr std::string_view kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";

// Rewinds a statement when the use that bound it ends, on every return path.
struct Use {
    // A select left standing on a row would keep its read transaction open. The reset comes after
    // the return value is built, so column text can still be copied in the return statement.
    SqliteStatement& statement;
    ~Use() { statement.Reset(); }
};

void WriteToStderr(const std::string& message) { std::fprintf(stderr, "overlane: %s\n", message.c_str()); }

// Appends to the whole name and keeps the extension, as SQLite does for its journals: "a.db" gives
// "a.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symlink counts as existing and its name is not taken
    // for free.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool HoldsWalFrames(const std::filesystem::path& wal) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    // A missing file gives an error and so counts as holding no frames, just like an empty one.
    return !ec && size > 0;
}

// Renames the file and its journal files to the first free "<file>.corrupt-N".
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    // With ".corrupt-1" already there, the file becomes ".corrupt-2", so earlier copies are kept.
    int n = 1;
    while (Exists(WithSuffix(file, ".corrupt-" + std::to_string(n)))) ++n;
    std::filesystem::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) return std::nullopt;
    // The journals follow the database under its new name: the -wal may hold commits not yet in
    // the main file, and left behind it would sit beside the new database under the name SQLite
    // looks for.
    for (const char* journal : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file, journal);
        if (Exists(from)) std::filesystem::rename(from, WithSuffix(aside, journal), ec);
    }
    return aside;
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

bool CanWrite(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The folder must be writable even when the file is, because SQLite creates the -wal and -shm
    // files beside it.
    if (access(folder.c_str(), W_OK) != 0) return false;
    return !Exists(file) || access(file.c_str(), W_OK) == 0;
}

// A file name as an SQLite URI, so that it can carry query parameters.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as below 0x20. A '?' becomes
    // "%3F"; left as it is, it would end the path and start the parameters.
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += char(c);
        }
    }
    return uri;
}

}  // namespace

// The v2 close tolerates statements that are still open and puts off the real close until they are
// finalized.
void SqlitePrefsStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, ErrorSink onError)
    : file_(std::move(file)), onError_(onError ? std::move(onError) : ErrorSink(WriteToStderr)) {
    // A message does not mean failure: a loaded copy or a replaced file also gives one. What
    // decides on the fallback is db_.
    if (std::string message = OpenOrRecover(); !message.empty()) onError_("prefs: " + file_.string() + message);
    if (!db_) OpenMemory();
    ReportUnreadablePrefsRows(db_.get(), onError_);
}

std::string SqlitePrefsStore::OpenOrRecover() {
    const std::string lost = "; preferences will not be kept after this run";
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return ": cannot create its folder (" + ec.message() + ")" + lost;
    // Decided before any writable open, so a file that cannot be written is neither moved aside
    // nor replaced.
    if (!CanWrite(file_)) return OpenReadOnlyCopy();

    PrefsFileProblem problem = OpenFile(file_.string());
    persistent_ = problem.ok();
    if (persistent_) return "";
    // The handle is released before the file is opened again for copying or renamed.
    Close();
    if (problem.kind == PrefsFileProblem::Kind::Unusable) {
        // A locked or otherwise unavailable file may still be readable. persistent_ stays false,
        // because the copy is not written back.
        if (Exists(file_) && CopyIntoMemory().ok())
            return " cannot be written now (" + problem.message + "); loaded it, but progress will not be saved this run";
        Close();
        return " could not be used (" + problem.message + ")" + lost;
    }
    std::optional<std::filesystem::path> aside = MoveAside(file_);
    if (!aside) return " could not be used (" + problem.message + ") nor moved aside" + lost;

    // The name is free now, so this open creates a new database and takes the fresh path through
    // OpenFile.
    PrefsFileProblem retry = OpenFile(file_.string());
    persistent_ = retry.ok();
    if (persistent_) {
        return " could not be used (" + problem.message + "); moved it to " + aside->string() +
               " and started with empty preferences";
    }
    Close();
    return " could not be used (" + problem.message + "), nor a new file in its place (" + retry.message + ")" + lost;
}

std::string SqlitePrefsStore::OpenReadOnlyCopy() {
    const std::string unsaved = "; progress will not be saved this run";
    if (!Exists(file_)) return " cannot be created, its folder is read-only" + unsaved;
    PrefsFileProblem problem = CopyIntoMemory();
    if (problem.ok()) return " is read-only; loaded it" + unsaved;
    Close();
    return " is read-only and could not be used (" + problem.message + ")" + unsaved;
}

SqlitePrefsStore::~SqlitePrefsStore() { Close(); }

void SqlitePrefsStore::Close() {
    // Statements go before their connection; otherwise sqlite3_close_v2 would leave it half
    // closed, with the file still open.
    upsert_ = {};
    delete_ = {};
    deleteAll_ = {};
    begin_ = {};
    commit_ = {};
    rollback_ = {};
    select_ = {};
    keys_ = {};
    db_.reset();
}

// sqlite3_open_v2 leaves a null handle just when it cannot allocate one, so a null db_ is reported
// as lack of memory.
std::string SqlitePrefsStore::LastError() const { return db_ ? sqlite3_errmsg(db_.get()) : "out of memory"; }

PrefsFileProblem SqlitePrefsStore::Connect(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // Taken over even when the open failed, since SQLite usually returns a handle that carries the
    // error and still has to be closed.
    db_.reset(raw);
    if (rc != SQLITE_OK) return db_ ? PrefsFileProblem::FromError(raw) : PrefsFileProblem::Unusable("out of memory");
    // Closing the last connection would otherwise checkpoint into, and delete the -wal of, a
    // file that is about to be kept aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another connection's commit in progress is waited out rather than taken for a fault.
    sqlite3_busy_timeout(raw, kBusyMilliseconds);
    return {};
}

PrefsFileProblem SqlitePrefsStore::OpenFile(const std::string& name) {
    if (PrefsFileProblem p = Connect(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); !p.ok()) return p;
    sqlite3* raw = db_.get();
    // SQLite may quietly open a write-protected file read-only although READWRITE was asked for,
    // so success alone does not prove that it can be written.
    if (sqlite3_db_readonly(raw, "main") == 1) return PrefsFileProblem::Unusable("the file is read-only");
    // From here to the type rule the file's content is judged before anything is kept in it; a
    // damaged file returns early and can be set aside with its journals.
    if (PrefsFileProblem p = CheckPrefsIntegrity(raw); !p.ok()) return p;
    bool fresh = false;
    if (PrefsFileProblem p = CheckPrefsLayout(raw, fresh); !p.ok()) return p;
    // Before the switch to WAL, which rewrites the header of a file that may be moved aside.
    if (!fresh) {
        if (PrefsFileProblem p = CheckPrefsTypeRule(raw); !p.ok()) return p;
    }

    std::string mode;
    if (!RunOnce(raw, "PRAGMA journal_mode=WAL", &mode)) return PrefsFileProblem::FromError(raw);
    if (mode != "wal") return PrefsFileProblem::Unusable("cannot switch to WAL mode");
    // WAL syncs only at checkpoints unless told to sync every commit.
    if (!RunOnce(raw, "PRAGMA synchronous=FULL")) return PrefsFileProblem::FromError(raw);
    if (fresh && !RunOnce(raw, kSchema)) return PrefsFileProblem::FromError(raw);
    if (PrefsFileProblem p = Prepare(); !p.ok()) return p;
    // The file is accepted, so closing may again checkpoint the WAL into it and remove the
    // journal.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

PrefsFileProblem SqlitePrefsStore::CopyIntoMemory() {
    PrefsFileProblem problem = Connect(file_.string(), SQLITE_OPEN_READONLY);
    if (problem.ok()) problem = CheckPrefsIntegrity(db_.get());
    // In a read-only folder, or on a full disk, SQLite cannot make the index it reads a WAL file
    // with; without a WAL file, or with the empty one a full disk leaves, there is nothing it
    // would need one for.
    if (problem.kind == PrefsFileProblem::Kind::Unusable && !HoldsWalFrames(WithSuffix(file_, "-wal"))) {
        problem = Connect(FileUri(file_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (problem.ok()) problem = CheckPrefsIntegrity(db_.get());
    }
    bool fresh = false;
    if (problem.ok()) problem = CheckPrefsLayout(db_.get(), fresh);
    if (!problem.ok()) return problem;

    // Connect replaces db_, so the source connection is held here until the copy is done. It
    // closes when the function returns.
    std::unique_ptr<sqlite3, Closer> file = std::move(db_);
    if (PrefsFileProblem p = Connect(":memory:", SQLITE_OPEN_READWRITE); !p.ok()) return p;
    // The destination comes first. Whole pages are copied, so the table's rules and its unreadable
    // rows come along with the values.
    sqlite3_backup* copy = sqlite3_backup_init(db_.get(), "main", file.get(), "main");
    if (!copy) return PrefsFileProblem::FromError(db_.get());
    sqlite3_backup_step(copy, -1);
    if (sqlite3_backup_finish(copy) != SQLITE_OK) return PrefsFileProblem::FromError(db_.get());
    if (fresh && !RunOnce(db_.get(), kSchema)) return PrefsFileProblem::FromError(db_.get());
    // The probes need a writable connection, so they run on the memory copy rather than on the
    // read-only source.
    if (!fresh) {
        if (PrefsFileProblem p = CheckPrefsTypeRule(db_.get()); !p.ok()) return p;
    }
    return Prepare();
}

void SqlitePrefsStore::OpenMemory() {
    Connect(":memory:", SQLITE_OPEN_READWRITE);
    RunOnce(db_.get(), kSchema);
    Prepare();
}

PrefsFileProblem SqlitePrefsStore::Prepare() {
    sqlite3* raw = db_.get();
    const std::string readable = kReadablePrefsRow;
    // The type is replaced with the value, so SetInt on a key that held text leaves one int row.
    // The conflict is on the key alone, which lets a write repair an unreadable row.
    upsert_ = SqliteStatement(raw,
                              "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    // The readable filter makes a skipped row look absent to the getters, HasKey and TypeOf. The
    // deletes below have no such filter and remove skipped rows too.
    select_ = SqliteStatement(raw, "SELECT type, value FROM prefs WHERE key = ?1 AND " + readable);
    delete_ = SqliteStatement(raw, "DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = SqliteStatement(raw, "DELETE FROM prefs");
    keys_ = SqliteStatement(raw, "SELECT key FROM prefs WHERE " + readable + " ORDER BY key");
    // Immediate: the group holds the write lock from its start, so its commit cannot be refused
    // for another connection's write.
    begin_ = SqliteStatement(raw, "BEGIN IMMEDIATE");
    commit_ = SqliteStatement(raw, "COMMIT");
    rollback_ = SqliteStatement(raw, "ROLLBACK");
    for (const SqliteStatement* s : {&upsert_, &select_, &delete_, &deleteAll_, &keys_, &begin_, &commit_, &rollback_}) {
        if (!s->ok()) return PrefsFileProblem::FromError(raw);
    }
    return {};
}

void SqlitePrefsStore::Run(SqliteStatement& statement, std::string_view action, std::string_view key) {
    // Does not reset the statement; the caller's Use does so after LastError has been read.
    if (statement.Step() == SQLITE_DONE) return;
    onError_("prefs: could not " + std::string(action) + std::string(key) + ": " + LastError());
}

bool SqlitePrefsStore::Found(std::string_view key, std::string_view type) const {
    select_.BindText(1, key);
    // On success select_ stays on the row for the caller to read column 1, so the caller must hold
    // a Use on it.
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
    // Every float fits a double exactly, so the cast in GetFloat gives back the stored value.
    // Infinities are stored as well.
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
    // Another writer can have stored a wider integer. 3000000000 gives the default instead of
    // wrapping to -1294967296, though HasKey still finds the key.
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

std::optional<PrefType> SqlitePrefsStore::TypeOf(std::string_view key) const {
    Use use{select_};
    select_.BindText(1, key);
    if (select_.Step() != SQLITE_ROW) return std::nullopt;
    const std::string_view type = select_.ColumnText(0);
    if (type == "int") return PrefType::Int;
    if (type == "float") return PrefType::Float;
    // The readable filter admits three types, so what is left here is "string".
    return PrefType::String;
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

void SqlitePrefsStore::BeginGroup() {
    // SQLite refuses a BEGIN inside a transaction, so a repeated call joins the group already
    // open.
    if (inGroup_) return;
    Use use{begin_};
    // When the begin fails the flag stays false: later writes commit one by one and CommitGroup
    // returns early.
    inGroup_ = begin_.Step() == SQLITE_DONE;
    if (!inGroup_) onError_("prefs: could not begin a group of writes: " + LastError());
}

void SqlitePrefsStore::CommitGroup() {
    if (!inGroup_) return;
    // Cleared before the attempt, so the group is over whatever the outcome and the next
    // BeginGroup can start anew.
    inGroup_ = false;
    {
        Use use{commit_};
        if (commit_.Step() == SQLITE_DONE) return;
    }
    onError_("prefs: could not commit a group of writes: " + LastError());
    // Autocommit is off while a transaction is open. Some failures make SQLite roll back by
    // itself, and a second ROLLBACK would then be an error; a busy commit leaves the transaction
    // open, and later writes would join it.
    if (!sqlite3_get_autocommit(db_.get())) {
        Use use{rollback_};
        rollback_.Step();
    }
}

std::vector<std::string> SqlitePrefsStore::Keys() const {
    Use use{keys_};
    // Each key is copied, because SQLite's column text lasts just until the next step.
    std::vector<std::string> keys;
    while (keys_.Step() == SQLITE_ROW) keys.emplace_back(keys_.ColumnText(0));
    return keys;
}

}  // namespace engine
