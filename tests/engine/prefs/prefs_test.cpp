/*
 * Exercises the global Prefs access point together with the runtime that owns its store, and the
 * scoped groups that delay commits. Every test creates an EngineRuntime first, since that is what
 * supplies the store behind Prefs. Group behaviour is observed from outside, through a second
 * connection to the same database file.
 */
#include <gtest/gtest.h>

#include "engine/host/engine_runtime.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace engine;

TEST(PrefsFacade, ForwardsToTheStoreTheRuntimeOwns) {
    EngineRuntime rt;
    auto owned = std::make_unique<MemoryPrefsStore>();
    // Taken before the move; moving the unique_ptr hands over ownership but leaves the object at
    // the same address, so the reference stays valid.
    MemoryPrefsStore& installed = *owned;
    Prefs::Get().Use(std::move(owned));
    EXPECT_EQ(&Prefs::Get().Store(), &installed);
    Prefs::Get().SetInt("i", 3);
    Prefs::Get().SetFloat("f", 1.5f);
    Prefs::Get().SetString("s", "x");
    Prefs::Get().Save();
    EXPECT_EQ(installed.GetInt("i"), 3);
    EXPECT_EQ(installed.GetFloat("f"), 1.5f);
    EXPECT_EQ(installed.GetString("s"), "x");
    EXPECT_EQ(Prefs::Get().GetInt("i"), 3);
    EXPECT_EQ(Prefs::Get().GetInt("s", 8), 8);
    EXPECT_EQ(Prefs::Get().GetString("none", "d"), "d");
    Prefs::Get().DeleteKey("i");
    EXPECT_FALSE(Prefs::Get().HasKey("i"));
    Prefs::Get().DeleteAll();
    EXPECT_TRUE(installed.Keys().empty());
}

TEST(PrefsFacade, EachRuntimeBeginsWithAnEmptyStoreOfItsOwn) {
    {
        EngineRuntime first;
        Prefs::Get().SetInt("left-behind", 1);
    }
    EngineRuntime second;
    EXPECT_FALSE(Prefs::Get().HasKey("left-behind"));
    {
        EngineRuntime nested;
        Prefs::Get().SetInt("nested", 2);
    }
    // Once the nested runtime has ended, Prefs must answer from the second runtime's store again,
    // without the nested write.
    EXPECT_FALSE(Prefs::Get().HasKey("nested"));
}

namespace {

// What another connection to the file sees: only committed writes.
int CommittedCash(const std::filesystem::path& file) {
    SqlitePrefsStore reader(file);
    // The -1 default separates a key that was never committed from a stored value.
    return reader.GetInt("cash", -1);
}

}  // namespace

TEST(PrefsFacade, NestedGroupsCommitOnceWhenTheOutermostEnds) {
    TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    EngineRuntime rt;
    Prefs::Get().Use(std::make_unique<SqlitePrefsStore>(file));
    Prefs::Get().SetInt("cash", 1);
    {
        PrefsGroup outer;
        Prefs::Get().SetInt("cash", 2);
        {
            PrefsGroup inner;
            Prefs::Get().SetInt("cash", 3);
        }
        EXPECT_EQ(Prefs::Get().GetInt("cash"), 3);
        // The connection holding the group reads 3 while the file still shows 1, because the end
        // of the inner group leaves the commit to the outer one.
        EXPECT_EQ(CommittedCash(file), 1) << "the inner group committed the outer one's writes";
    }
    EXPECT_EQ(CommittedCash(file), 3);
    Prefs::Get().SetInt("cash", 4);
    EXPECT_EQ(CommittedCash(file), 4) << "a write after the group waits for a commit";
}
