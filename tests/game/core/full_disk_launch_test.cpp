// The game started on a full disk (every write fails, as in a child whose files may not grow):
// the saved progress is what the game plays with, and the file keeps it for the next start.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/prefs/temp_dir.h"
#include "engine/prefs/unprivileged_child.h"
#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/support/game_harness.h"

using namespace game;

TEST(FullDiskLaunch, TheSavedProgressIsLoadedAndKept) {
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        engine::SqlitePrefsStore store(file);
        store.SetInt("userCoins", 41000);
        store.SetInt("UCXPL", 4);
        store.SetString("playerName", "NOVA");
    }
    const std::string seen = RunInChild(
        [] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            return setrlimit(RLIMIT_FSIZE, &none) == 0 ? std::string() : std::string("could not limit the file size");
        },
        [&] {
            // What the game says on stderr, kept in a pipe: no file may grow here.
            int said[2];
            if (pipe2(said, O_NONBLOCK) != 0 || dup2(said[1], STDERR_FILENO) < 0) return std::string("no pipe");
            GameHarness h({.storeFile = file});
            h.Boot();
            h.Seconds(1);
            if (!GameManager::instance) return std::string("no game");
            const GameManager& gm = *GameManager::instance;
            std::string out = std::to_string(gm.userCoins) + " " +
                              std::to_string(CONTROLLER::Get().userCurrentXpLevelProgress) + " " + gm.playerName + "\n";
            std::fflush(stderr);
            char buffer[4096];
            for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
            return out;
        });
    EXPECT_EQ(seen, "41000 4 NOVA\noverlane: prefs: " + file.string() +
                        " cannot be written now (disk I/O error); loaded it, but progress will not be saved this run\n");
    engine::SqlitePrefsStore again(file);
    EXPECT_EQ(again.GetInt("userCoins"), 41000);
    EXPECT_EQ(again.GetString("playerName"), "NOVA");
}
