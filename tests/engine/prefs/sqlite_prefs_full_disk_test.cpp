// A store whose file can be read but not written: the disk is full. Stood in for by a child
// process whose files may not grow (RLIMIT_FSIZE 0), which fails every write as a full disk
// does, for the database and its -wal and -shm alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/engine/prefs/unprivileged_child.h"

using namespace engine;

namespace {

// Runs `work` in a child whose writes fail and returns what it returned.
std::string RunWithAFullDisk(const std::function<std::string()>& work) {
    return RunInChild(
        [] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            return setrlimit(RLIMIT_FSIZE, &none) == 0 ? std::string() : std::string("could not limit the file size");
        },
        work);
}

void Exec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct FullDiskCase {
    const char* name;
    // What the file looks like when the game starts on the full disk.
    std::function<void(const std::filesystem::path& file)> before;
};
void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(SqlitePrefsFullDisk, LoadsTheStoreIntoMemoryAndSaysSoOnce) {
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        SqlitePrefsStore store(file, [](const std::string& m) { ADD_FAILURE() << m; });
        store.SetInt("userCoins", 41000);
        store.SetString("playerName", "NOVA");
    }
    GetParam().before(file);
    const std::string seen = RunWithAFullDisk([&] {
        std::vector<std::string> messages;
        std::ostringstream out;
        {
            SqlitePrefsStore store(file, [&](const std::string& m) { messages.push_back(m); });
            out << "persistent " << store.persistent() << "\n";
            out << "cash " << store.GetInt("userCoins") << ", name " << store.GetString("playerName") << "\n";
            store.SetInt("userCoins", 42500);
            out << "cash after a race " << store.GetInt("userCoins") << "\n";
        }
        out << "messages " << messages.size() << "\n";
        for (const std::string& m : messages) out << m << "\n";
        return out.str();
    });
    EXPECT_NE(seen.find("persistent 0\ncash 41000, name NOVA\ncash after a race 42500\nmessages 1\n"), std::string::npos)
        << seen;
    EXPECT_NE(seen.find("progress will not be saved this run"), std::string::npos) << seen;
    // The file keeps what it had; a later run with room loads it whole.
    SqlitePrefsStore again(file, [](const std::string& m) { ADD_FAILURE() << m; });
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.GetInt("userCoins"), 41000);
    EXPECT_EQ(again.GetString("playerName"), "NOVA");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefsFullDisk,
    ::testing::Values(
        FullDiskCase{"AsTheGameLeavesIt", [](const std::filesystem::path&) {}},
        // What a first launch on the full disk leaves behind.
        FullDiskCase{"WithAnEmptyWalAndShortShm",
                     [](const std::filesystem::path& file) {
                         WriteBytes(file.string() + "-wal", "");
                         WriteBytes(file.string() + "-shm", std::string(100, '\0'));
                     }},
        // The switch to WAL has to write the file's header.
        FullDiskCase{"InRollbackJournalMode",
                     [](const std::filesystem::path& file) { Exec(file, "PRAGMA journal_mode=DELETE"); }}),
    [](const ::testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.name); });

}  // namespace
