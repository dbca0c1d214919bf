// What the store keeps of a file that is not quite as it wrote it: read-only files and folders,
// rows edited outside the game, the same table written another way.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/engine/prefs/unprivileged_child.h"

using namespace engine;

namespace {

// Returns void because a failing ASSERT leaves the function by a plain return. A failing statement
// is only an EXPECT, so the error text is still freed and the connection closed.
void Exec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Gives the first column of the first row as text. An SQL error or an empty result leaves "<no
// row>", so a query that finds nothing shows up as a mismatch in the caller's comparison.
std::string One(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string out = "<no row>";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Matches part of the name, so it finds prefs.sqlite.corrupt-1 and also its -wal and -shm
// companions, whatever number they carry.
bool AnythingMovedAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// Opens the store on `file` in a child without write permission and describes what it saw:
// its messages, whether it is persistent, the stored keys, and a write read back.
std::string OpenWithoutWriting(const std::filesystem::path& file) {
    // The child hands back one string, so all that the tests check is flattened into text here.
    return RunUnprivileged([&] {
        std::vector<std::string> messages;
        SqlitePrefsStore store(file, [&](const std::string& m) { messages.push_back(m); });
        std::ostringstream out;
        out << "messages " << messages.size() << "\n";
        for (const std::string& m : messages) out << m << "\n";
        out << "persistent " << store.persistent() << "\n";
        // Reading each key both ways shows its type: the int 250 prints as "coins=?250", because
        // the text read falls back to "?", and the string Racer prints as "name=Racer-1".
        for (const std::string& key : store.Keys()) out << key << "=" << store.GetString(key, "?") << store.GetInt(key, -1) << "\n";
        store.SetInt("coins", 9);
        out << "written " << store.GetInt("coins") << "\n";
        return out.str();
    });
}

}  // namespace

TEST(SqlitePrefsDamage, AReadOnlyStoreIsLoadedNotMovedAside) {
    // Each case takes write permission away its own way.
    struct Case {
        const char* name;
        mode_t folderMode, fileMode;
    };
    // A folder at 0555 takes no new files, so SQLite cannot create the -wal and -shm beside the
    // database; a file at 0444 cannot itself be written even where those two could be created.
    const Case cases[] = {
        {"read-only file", 0777, 0444},
        {"read-only folder", 0555, 0644},
        {"both read-only", 0555, 0444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (!OthersCanReach(dir.path())) GTEST_SKIP() << "the temp folder is closed to other accounts";
        const std::filesystem::path file = dir / "prefs.sqlite";
        {
            SqlitePrefsStore store(file, [](const std::string& m) { ADD_FAILURE() << m; });
            store.SetInt("coins", 250);
            store.SetString("name", "Racer");
        }
        const std::string before = ReadBytes(file);
        chmod(file.c_str(), c.fileMode);
        chmod(dir.path().c_str(), c.folderMode);

        const std::string seen = OpenWithoutWriting(file);
        // Removing the folder's entries needs write permission on it, so that is given back before
        // TempDir cleans up and before a check can fail.
        chmod(dir.path().c_str(), 0700);

        // The line break pins the count: "messages 1" alone would also match "messages 12".
        EXPECT_NE(seen.find("messages 1\n"), std::string::npos) << seen;
        EXPECT_NE(seen.find("progress will not be saved this run"), std::string::npos) << seen;
        EXPECT_NE(seen.find("persistent 0\n"), std::string::npos) << seen;
        EXPECT_NE(seen.find("coins=?250\n"), std::string::npos) << seen;
        EXPECT_NE(seen.find("name=Racer-1\n"), std::string::npos) << seen;
        // The run's own writes still read back.
        EXPECT_NE(seen.find("written 9\n"), std::string::npos) << seen;
        // Opening and writing in the child must leave the main file as it was, down to its header.
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_FALSE(AnythingMovedAside(dir.path()));
    }
}

TEST(SqlitePrefsDamage, WithoutAFileInAReadOnlyFolderTheRunStartsEmpty) {
    TempDir dir;
    if (!OthersCanReach(dir.path())) GTEST_SKIP() << "the temp folder is closed to other accounts";
    chmod(dir.path().c_str(), 0555);
    const std::string seen = OpenWithoutWriting(dir / "prefs.sqlite");
    chmod(dir.path().c_str(), 0700);
    EXPECT_NE(seen.find("messages 1\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("progress will not be saved this run"), std::string::npos) << seen;
    EXPECT_NE(seen.find("written 9\n"), std::string::npos) << seen;
}

TEST(SqlitePrefsDamage, BadRowsAreSkippedAndTheRestIsUsed) {
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        SqlitePrefsStore store(file);
        store.SetInt("coins", 250);
        store.SetFloat("volume", 0.5f);
        store.SetString("name", "Racer");
    }
    // Rows the table's type rule would refuse, and values not of their row's type.
    Exec(file,
         "PRAGMA ignore_check_constraints = 1;"
         "INSERT INTO prefs VALUES ('blobby', 'blob', x'00ff'), ('cash', 'int', 'lots'), ('speed', 'float', 'x')");
    // Proves that the bad rows really got in. The type rule looks at the type column alone, so it
    // is 'blob' that breaks it; the rows for cash and speed name allowed types and are wrong only
    // in their values, which this check does not notice.
    ASSERT_EQ(One(file, "PRAGMA integrity_check"), "CHECK constraint failed in prefs");

    std::vector<std::string> messages;
    {
        SqlitePrefsStore store(file, [&](const std::string& m) { messages.push_back(m); });
        EXPECT_TRUE(store.persistent());
        // Sorted by key, not in the order written, and without the three bad rows.
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"coins", "name", "volume"}));
        EXPECT_EQ(store.GetInt("coins"), 250);
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        EXPECT_EQ(store.GetString("name"), "Racer");
        EXPECT_FALSE(store.HasKey("blobby"));
        EXPECT_EQ(store.GetInt("cash", -1), -1);
        // The file keeps a skipped row until the game writes that key itself.
        EXPECT_EQ(One(file, "SELECT type FROM prefs WHERE key = 'blobby'"), "blob");
        store.SetInt("blobby", 3);
        EXPECT_EQ(store.GetInt("blobby"), 3);
    }
    // One message for each skipped row; writing blobby afterwards added none.
    ASSERT_EQ(messages.size(), 3u);
    const char* keys[] = {"'blobby'", "'cash'", "'speed'"};
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(messages[i].find(keys[i]), std::string::npos) << messages[i];
    EXPECT_FALSE(AnythingMovedAside(dir.path()));
}

// The variants differ in spacing, letter case, quoting, order of constraints and IN against OR,
// yet accept the same rows, so the store has to judge a table by its rules and not by its text.
TEST(SqlitePrefsDamage, TheSameTableWrittenAnotherWayIsKept) {
    const char* tables[] = {
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,type TEXT NOT NULL CHECK(type IN('int','float','string')),value NOT NULL)",
        "create table prefs (key text primary key not null, type text not null check (type in ('int', 'float', 'string')), value not null)",
        "CREATE TABLE \"prefs\" (\n  \"key\" TEXT NOT NULL PRIMARY KEY,\n  \"type\" TEXT NOT NULL\n    CHECK (type = 'int' OR type = 'float' OR type = 'string'),\n  \"value\" NOT NULL\n)",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        TempDir dir;
        const std::filesystem::path file = dir / "prefs.sqlite";
        // Reading 70 back later shows that this very table is in use, not a new empty one put in
        // its place.
        Exec(file, std::string(table) + "; INSERT INTO prefs VALUES ('coins', 'int', 70)");
        std::vector<std::string> messages;
        SqlitePrefsStore store(file, [&](const std::string& m) { messages.push_back(m); });
        EXPECT_TRUE(messages.empty()) << messages[0];
        EXPECT_EQ(store.GetInt("coins"), 70);
        EXPECT_FALSE(AnythingMovedAside(dir.path()));
    }
}

TEST(SqlitePrefsDamage, AStoreLockedByAnotherProgramIsReadNotMovedAside) {
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        SqlitePrefsStore store(file);
        store.SetInt("coins", 250);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The store leaves its file in WAL mode, where BEGIN EXCLUSIVE keeps out other writers but not
    // readers. That is why the store below can still load 250 while it has to give up on saving.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::string> messages;
    {
        SqlitePrefsStore store(file, [&](const std::string& m) { messages.push_back(m); });
        EXPECT_EQ(store.GetInt("coins"), 250);
        EXPECT_FALSE(store.persistent());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("progress will not be saved this run"), std::string::npos) << messages[0];
    EXPECT_FALSE(AnythingMovedAside(dir.path()));
    // With the lock gone, a fresh store finds the value still in the file under its usual name.
    EXPECT_EQ(SqlitePrefsStore(file).GetInt("coins"), 250);
}
