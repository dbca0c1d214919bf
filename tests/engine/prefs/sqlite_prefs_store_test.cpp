/*
 * Checks the store against real database files. Values written through one store are read back
 * through a second one or through a separate SQLite connection, so that the file is tested and not
 * the store's memory. Other tests prepare a damaged or foreign file first and then open the store
 * on it: the file must move to a numbered .corrupt- name with its content kept, one message must
 * be reported, and an empty store must take its place. Messages go to a collecting sink, so each
 * test can also count them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace engine;

namespace {

// Compared letter for letter with the statement SQLite recorded, so even a change of spacing in
// the store's own SQL shows up. The value column has no declared type, so SQLite converts nothing
// on the way in: 2.0 stays a real and 12 stays an integer.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";

// Collects what a store reports instead of printing it.
struct Reports {
    std::vector<std::string> messages;
    // The sink holds a pointer to this object, so the Reports must stay in place for as long as a
    // store may call it.
    SqlitePrefsStore::ErrorSink Sink() {
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

// Runs SQL on a file with a connection of its own; returns the first column of each row.
std::vector<std::string> Query(const std::filesystem::path& file, const char* sql) {
    // Errors are not reported: a failed open or statement just ends with the rows gathered so far.
    // Calls made only to change a file ignore the result.
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**) {
                // A lambda without captures is needed to pass as a C callback, so the vector
                // travels through the void pointer. SQL NULL arrives as a null pointer, which a
                // std::string cannot be built from.
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

// Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SqlitePrefs : public testing::Test {
protected:
    // Each call opens a new store on the same file. A bare Open() closes it again within the
    // statement, which leaves behind a valid empty database or the result of a move.
    std::unique_ptr<SqlitePrefsStore> Open() { return std::make_unique<SqlitePrefsStore>(file, reports.Sink()); }

    // Must be declared before file, whose initializer uses it.
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    Reports reports;
};

// Values that a detour through decimal text or a careless cast could change: inexact fractions, a
// negative zero, the smallest normal and subnormal numbers, both extremes and infinities. 16777217
// is 2^24 + 1, which a float rounds to 16777216. SQLite's 8-byte real holds each float exactly, so
// the bits must match.
const float kFloats[] = {0.1f,
                         1.0f / 3.0f,
                         -0.0f,
                         -123.456f,
                         16777217.0f,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};

}  // namespace

TEST_F(SqlitePrefs, EveryTypeSurvivesARestart) {
    {
        auto store = Open();
        ASSERT_TRUE(store->persistent());
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetInt("neg", -1);
        for (size_t i = 0; i < std::size(kFloats); ++i) store->SetFloat("f" + std::to_string(i), kFloats[i]);
        // Holds UTF-8 sequences of two, three and four bytes.
        store->SetString("name", "Fran\xC3\xA7ois \xE2\x82\xAC \xF0\x9F\x9A\x97 \xE4\xB8\xAD");
        store->SetString("empty", "");
        // Keys that differ only in case are two separate entries.
        store->SetInt("Key", 1);
        store->SetInt("key", 2);
        store->SetInt("gone", 5);
        store->DeleteKey("gone");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetInt("neg"), -1);
    for (size_t i = 0; i < std::size(kFloats); ++i) {
        // The default 42 is not among the stored values, so a missing key cannot pass as a match.
        float back = store->GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_TRUE(SameBits(back, kFloats[i])) << kFloats[i] << " read back as " << back;
    }
    EXPECT_EQ(store->GetString("name"), "Fran\xC3\xA7ois \xE2\x82\xAC \xF0\x9F\x9A\x97 \xE4\xB8\xAD");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "d"), "");
    EXPECT_EQ(store->GetInt("Key"), 1);
    EXPECT_EQ(store->GetInt("key"), 2);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(reports.messages.empty());
}

TEST_F(SqlitePrefs, EachWriteIsCommittedAtOnce) {
    auto store = Open();
    store->SetInt("coins", 100);
    store->SetString("name", "a");
    // Another connection sees the values while the store is still open.
    EXPECT_EQ(Query(file, "SELECT value FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"100"});
    store->DeleteAll();
    // The other connection sees no rows, so the deletion too was committed and not just made in
    // memory.
    EXPECT_TRUE(Query(file, "SELECT key FROM prefs").empty());
}

TEST_F(SqlitePrefs, FileHasTheDocumentedLayout) {
    {
        auto store = Open();
        store->SetInt("i", 1);
        store->SetFloat("f", 2.0f);
        store->SetString("s", "3");
        EXPECT_EQ(Query(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    }
    // The filter on tables leaves out the index that SQLite creates by itself for a text primary
    // key.
    EXPECT_EQ(Query(file, "SELECT sql FROM sqlite_schema WHERE type = 'table'"), std::vector<std::string>{kSchema});
    EXPECT_EQ(Query(file, "SELECT type || ':' || typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"float:real", "int:integer", "string:text"}));
}

TEST_F(SqlitePrefs, KeysAndTextsAreBoundNotSpliced) {
    auto store = Open();
    // Spliced into a statement, this would end the literal and drop the table; bound as a
    // parameter it is plain text, both as key and as value.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    store->SetString(hostile, hostile);
    EXPECT_EQ(store->GetString(hostile), hostile);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{hostile});
}

TEST_F(SqlitePrefs, NanIsRefusedAndReported) {
    auto store = Open();
    store->SetFloat("f", 1.0f);
    // SQLite turns a bound NaN into NULL, which the NOT NULL column would refuse. The earlier 1.0
    // has to stay in place.
    store->SetFloat("f", std::nanf(""));
    EXPECT_EQ(store->GetFloat("f"), 1.0f);
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_NE(reports.messages[0].find("NaN"), std::string::npos);
}

TEST_F(SqlitePrefs, ValuesEditedOutsideTheGameReadAsDefaults) {
    // Creates the file with its table and closes it, so that the rows can be added from outside.
    Open();
    std::string sql = "INSERT INTO prefs VALUES ('big', 'int', 4294967296), ('txt', 'int', 'abc'), "
                      "('num', 'string', 12), ('whole', 'float', 3)";
    Query(file, sql.c_str());
    auto store = Open();
    // 4294967296 is 2^32: cut to 32 bits it would read as 0, so getting -1 shows that the range is
    // checked. HasKey still finds this row, as its value is an integer like its type says.
    EXPECT_EQ(store->GetInt("big", -1), -1);
    EXPECT_EQ(store->GetInt("txt", -1), -1);
    EXPECT_EQ(store->GetString("num", "d"), "d");
    EXPECT_EQ(store->GetFloat("whole", -1.0f), -1.0f);
    EXPECT_TRUE(store->HasKey("big"));
}

TEST_F(SqlitePrefs, CreatesItsFolder) {
    std::filesystem::path nested = dir / "a/b/prefs.sqlite";
    SqlitePrefsStore store(nested, reports.Sink());
    store.SetInt("k", 1);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(std::filesystem::exists(nested));
    EXPECT_TRUE(reports.messages.empty());
}

TEST_F(SqlitePrefs, UnusableFilesAreMovedAsideOnce) {
    // Each case leaves the file its own way; the store must keep the bytes, report once, start empty.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Some cases are no database at all; others are sound databases whose schema is not the
    // store's. Both kinds must end the same way.
    const Case cases[] = {
        {"garbage bytes", [](const auto& f) { WriteBytes(f, std::string(5000, '\x5a')); }},
        {"text file", [](const auto& f) { WriteBytes(f, "coins=100\n"); }},
        {"truncated header", [](const auto& f) { WriteBytes(f, "SQLite format 3"); }},
        {"another schema", [](const auto& f) { Query(f, "CREATE TABLE scores (id INTEGER, points INTEGER)"); }},
        {"same name, other columns", [](const auto& f) { Query(f, "CREATE TABLE prefs (key TEXT, value TEXT)"); }},
        {"random bytes",
         [](const auto& f) {
             // A fixed seed gives the same bytes on every run.
             std::mt19937 bytes(7);
             std::string data(8192, '\0');
             for (char& c : data) c = char(bytes());
             WriteBytes(f, data);
         }},
        {"a database header over random pages",
         [](const auto& f) {
             std::mt19937 bytes(11);
             std::string data(8192, '\0');
             for (char& c : data) c = char(bytes());
             // The length 16 keeps the closing zero byte, which is part of SQLite's header string.
             // The file thus starts like a database, and the fault lies in what follows.
             data.replace(0, 16, std::string("SQLite format 3\0", 16));
             WriteBytes(f, data);
         }},
        {"prefs without the type rule",
         [](const auto& f) { Query(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)"); }},
        {"prefs with its columns swapped",
         [](const auto& f) {
             Query(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL, type TEXT NOT NULL CHECK "
                      "(type IN ('int','float','string')))");
         }},
        {"an extra table",
         [](const auto& f) {
             // Starts from the right table, so only the addition can be the reason for refusal.
             Query(f, kSchema);
             Query(f, "CREATE TABLE extra (x)");
         }},
        {"an extra index",
         [](const auto& f) {
             Query(f, kSchema);
             Query(f, "CREATE INDEX by_type ON prefs (type)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        std::filesystem::path f = caseDir / "prefs.sqlite";
        c.make(f);
        // Read before the store opens, since afterwards this path holds the new database.
        const std::string original = ReadBytes(f);
        Reports caseReports;
        {
            SqlitePrefsStore store(f, caseReports.Sink());
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(store.Keys().empty());
            store.SetInt("after", 1);
        }
        ASSERT_EQ(caseReports.messages.size(), 1u);
        const std::string& message = caseReports.messages[0];
        EXPECT_NE(message.find(f.string()), std::string::npos) << message;
        EXPECT_NE(message.find("prefs.sqlite.corrupt-1"), std::string::npos) << message;
        EXPECT_EQ(ReadBytes(caseDir / "prefs.sqlite.corrupt-1"), original);

        // Shares the same reports, so a count still at one shows that the replacement file was
        // accepted without a second move.
        SqlitePrefsStore reopened(f, caseReports.Sink());
        EXPECT_EQ(reopened.GetInt("after"), 1);
        EXPECT_EQ(caseReports.messages.size(), 1u);
    }
}

TEST_F(SqlitePrefs, FailedIntegrityCheckMovesTheFileAside) {
    Query(file, kSchema);
    Query(file,
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%040d', i) FROM n");
    // Scribble over the middle of the b-tree pages, past the header.
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 20000u);
    // With SQLite's default pages of 4096 bytes this range is the third and fourth page. The first
    // page, with header and schema, stays whole, so the file still looks right until its pages are
    // checked.
    for (size_t i = 8192; i < 16384; i += 7) bytes[i] = char(i * 31);
    WriteBytes(file, bytes);

    auto store = Open();
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_EQ(reports.messages.size(), 1u);
    const std::string& message = reports.messages[0];
    EXPECT_NE(message.find("integrity check failed: On tree page"), std::string::npos) << message;
    // An integrity check can return many findings; the report must stay on one line.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.corrupt-1"), bytes);
}

TEST_F(SqlitePrefs, JournalFilesGoAsideWithTheFileAndNumbersCountUp) {
    WriteBytes(file, "not a database, first");
    WriteBytes(dir / "prefs.sqlite-wal", "wal bytes");
    WriteBytes(dir / "prefs.sqlite-shm", "shm bytes");
    Open();
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.corrupt-1-wal"), "wal bytes");
    // The -shm is only an index that SQLite rebuilds; it just has to travel with the pair.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite.corrupt-1-shm"));

    // Overwrites the fresh database that the first Open left here, so a second file has to go
    // aside while corrupt-1 is taken.
    WriteBytes(file, "not a database, second");
    std::filesystem::remove(dir / "prefs.sqlite-wal");
    std::filesystem::remove(dir / "prefs.sqlite-shm");
    Open();
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.corrupt-1"), "not a database, first");
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.corrupt-2"), "not a database, second");
    EXPECT_EQ(reports.messages.size(), 2u);
}

TEST_F(SqlitePrefs, ForeignDataStillInItsWalSurvivesTheMove) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Without this, closing the last connection would copy the WAL into the main file and delete
    // it. Here the table and its row stay in the -wal alone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores (points); INSERT INTO scores VALUES (77)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_GT(std::filesystem::file_size(dir / "prefs.sqlite-wal"), 0u);

    Open();
    ASSERT_EQ(reports.messages.size(), 1u);
    // SQLite looks for a WAL named after the database it opens, so 77 is found only if both files
    // were renamed alike.
    EXPECT_EQ(Query(dir / "prefs.sqlite.corrupt-1", "SELECT points FROM scores"), std::vector<std::string>{"77"});
}

TEST_F(SqlitePrefs, WithoutAUsableFolderValuesLastForTheRun) {
    // A regular file in the folder's place makes creating the folder fail whatever the account's
    // permissions are.
    WriteBytes(dir / "blocker", "a file where the folder should be");
    SqlitePrefsStore store(dir / "blocker/prefs.sqlite", reports.Sink());
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_NE(reports.messages[0].find("will not be kept"), std::string::npos) << reports.messages[0];
    store.SetInt("k", 3);
    store.SetString("s", "t");
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"k", "s"}));
    // The one message came at opening; later writes to memory add no more.
    EXPECT_EQ(reports.messages.size(), 1u);
}

TEST_F(SqlitePrefs, ReportsGoToStderrByDefault) {
    WriteBytes(file, "junk");
    testing::internal::CaptureStderr();
    { SqlitePrefsStore store(file); }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("prefs.sqlite.corrupt-1"), std::string::npos) << err;
    // Counting line breaks shows that the report is a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(SqlitePrefs, IntsOutsideThirtyTwoBitsEitherSideReadAsDefaults) {
    Open();
    Query(file, "INSERT INTO prefs VALUES ('min', 'int', -2147483648), ('below', 'int', -2147483649), "
                "('max', 'int', 2147483647), ('above', 'int', 2147483648)");
    auto store = Open();
    // The default 7 tells a refusal from a value: both limits are read as they are, and one step
    // beyond either gives 7.
    EXPECT_EQ(store->GetInt("min", 7), INT_MIN);
    EXPECT_EQ(store->GetInt("below", 7), 7);
    EXPECT_EQ(store->GetInt("max", 7), INT_MAX);
    EXPECT_EQ(store->GetInt("above", 7), 7);
}
