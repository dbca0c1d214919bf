// Killing the game while it stores keys must never cost the store: after every kill the file
// opens as it is, passes SQLite's integrity check, and each key holds its old or its new value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace engine;

namespace {

constexpr int kKeys = 8;

// The text stored for round r: long enough to span several pages, and it says its round.
std::string RoundText(int round) { return std::to_string(round) + ":" + std::string(3000, char('a' + round % 26)); }

int RoundOf(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return -1;
    const int round = std::atoi(text.substr(0, colon).c_str());
    return text == RoundText(round) ? round : -1;
}

// The child: after the last whole round stored, writes every key of each next round, in a fixed
// order, until it is killed.
[[noreturn]] void WriteForever(const std::filesystem::path& file) {
    SqlitePrefsStore store(file, [](const std::string&) { _exit(3); });
    const std::string lastKey = "s" + std::to_string(kKeys - 1);
    for (int round = RoundOf(store.GetString(lastKey, RoundText(0))) + 1;; ++round) {
        for (int k = 0; k < kKeys; ++k) {
            store.SetInt("i" + std::to_string(k), round);
            store.SetString("s" + std::to_string(k), RoundText(round));
        }
    }
}

// The child: stores a claim as one group (cash, then its three flags), telling the parent after
// each step, and stops at step `stop` (0: inside the group before its first write; 5: after
// the commit) until it is killed.
[[noreturn]] void ClaimAndStop(const std::filesystem::path& file, int stop, int told) {
    SqlitePrefsStore store(file, [](const std::string&) { _exit(3); });
    const std::pair<const char*, int> writes[] = {{"userCoins", 6000}, {"DRC", 1}, {"DRLVD", 12}, {"DRPCC", 1000}};
    store.BeginGroup();
    int step = 0;
    for (const auto& [key, value] : writes) {
        if (step++ == stop) break;
        store.SetInt(key, value);
    }
    if (stop == 5) store.CommitGroup();
    if (write(told, "s", 1) != 1) _exit(4);
    for (;;) pause();
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result = "<failed>";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST(SqlitePrefsCrash, SigkillAtRandomInstantsNeverCostsTheStore) {
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> micros(0, 40000);
    int lastRound = 0;
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = fork();
        if (child == 0) WriteForever(file);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        std::vector<std::string> messages;
        {
            SqlitePrefsStore store(file, [&](const std::string& m) { messages.push_back(m); });
            ASSERT_TRUE(messages.empty()) << messages[0];
            ASSERT_TRUE(store.persistent());
            // The writes form one sequence, so what survived is a prefix of it: every value is
            // of the newest round or of the one before, newest first.
            std::vector<int> rounds;
            for (int k = 0; k < kKeys; ++k) {
                rounds.push_back(store.GetInt("i" + std::to_string(k)));
                rounds.push_back(RoundOf(store.GetString("s" + std::to_string(k), RoundText(0))));
            }
            const int newest = rounds.front();
            for (size_t i = 0; i < rounds.size(); ++i) {
                ASSERT_TRUE(rounds[i] == newest || rounds[i] == newest - 1) << "value " << i << " is of round " << rounds[i];
                if (i > 0) {
                    ASSERT_LE(rounds[i], rounds[i - 1]) << "value " << i;
                }
            }
            ASSERT_GE(newest, lastRound) << "committed rounds were lost";
            lastRound = newest;
        }
        ASSERT_EQ(IntegrityCheck(file), "ok");
        ASSERT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.corrupt-1"));
    }
    EXPECT_GT(lastRound, 0) << "no kill landed after a first round";
}

TEST(SqlitePrefsCrash, SigkillInsideAGroupLeavesAllOfItOrNone) {
    for (int stop = 0; stop <= 5; ++stop) {
        SCOPED_TRACE("stopped at step " + std::to_string(stop));
        TempDir dir;
        const std::filesystem::path file = dir / "prefs.sqlite";
        {
            SqlitePrefsStore seed(file);
            seed.SetInt("userCoins", 5000);
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            ClaimAndStop(file, stop, fds[1]);
        }
        ASSERT_GT(child, 0);
        close(fds[1]);
        char byte = 0;
        ASSERT_EQ(read(fds[0], &byte, 1), 1) << "the writer never got there";
        close(fds[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;

        SqlitePrefsStore store(file);
        const bool committed = stop == 5;
        EXPECT_EQ(store.GetInt("userCoins"), committed ? 6000 : 5000);
        EXPECT_EQ(store.HasKey("DRC"), committed);
        EXPECT_EQ(store.HasKey("DRLVD"), committed);
        EXPECT_EQ(store.GetInt("DRPCC"), committed ? 1000 : 0);
        EXPECT_EQ(IntegrityCheck(file), "ok");
    }
}
