/*
 * Runs one set of expectations against an in-memory store and an SQLite store, so the two can
 * stand in for each other. Each entry of the kinds table supplies a name and a factory, the
 * fixture calls the factory for a fresh store per test, and the instantiation at the end pairs
 * every contract test with every kind. A new implementation joins by adding an entry to the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace engine;

// Behaviour every store shares, run against each implementation.
namespace {

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const TempDir&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must share StoreKind's namespace;
// failures then show the store's name instead of raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

const StoreKind kKinds[] = {
    {"Memory", [](const TempDir&) { return std::make_unique<MemoryPrefsStore>(); }},
    {"Sqlite",
     [](const TempDir& dir) {
         // Any problem the SQLite store reports fails the running test, even if the values it
         // returns look right.
         return std::make_unique<SqlitePrefsStore>(dir / "prefs.sqlite", [](const std::string& m) {
             ADD_FAILURE() << "unexpected report: " << m;
         });
     }},
};

class PrefsStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    // Must stay declared before store: members are initialised in this order and the factory needs
    // the directory. Destruction runs in reverse, so the store goes before the directory.
    TempDir dir;
    std::unique_ptr<PrefsStore> store = GetParam().make(dir);
};

}  // namespace

TEST_P(PrefsStoreContract, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(store->GetInt("none"), 0);
    EXPECT_EQ(store->GetInt("none", -3), -3);
    EXPECT_EQ(store->GetFloat("none"), 0.0f);
    EXPECT_EQ(store->GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("none"), "");
    EXPECT_EQ(store->GetString("none", "dflt"), "dflt");
    // Checked after the reads, so a read that stored its default would be caught here.
    EXPECT_FALSE(store->HasKey("none"));
}

TEST_P(PrefsStoreContract, ValuesReadBackByTheirOwnType) {
    store->SetInt("coins", 19000);
    store->SetFloat("volume", 0.75f);
    store->SetString("name", "Racer");
    EXPECT_EQ(store->GetInt("coins", 1), 19000);
    EXPECT_EQ(store->GetFloat("volume", 1), 0.75f);
    EXPECT_EQ(store->GetString("name", "x"), "Racer");
}

TEST_P(PrefsStoreContract, AnotherTypeReadsTheDefault) {
    store->SetInt("i", 7);
    store->SetFloat("f", 7.0f);
    store->SetString("s", "7");
    // No conversion takes place, even where the value would fit: the integer 7 read as a float
    // gives the default -1, not 7. HasKey ignores the type.
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(store->HasKey("i") && store->HasKey("f") && store->HasKey("s"));
}

TEST_P(PrefsStoreContract, AWriteReplacesValueAndType) {
    store->SetInt("k", 1);
    store->SetInt("k", 2);
    EXPECT_EQ(store->GetInt("k"), 2);
    store->SetString("k", "text");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "text");
    // One key remains after three writes of two types, so the text replaced the integer rather
    // than being kept beside it.
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"k"});
}

TEST_P(PrefsStoreContract, KeysAreCaseSensitive) {
    store->SetInt("LANG", 1);
    store->SetInt("lang", 2);
    store->SetInt("Lang", 3);
    EXPECT_EQ(store->GetInt("LANG"), 1);
    EXPECT_EQ(store->GetInt("lang"), 2);
    EXPECT_EQ(store->GetInt("Lang"), 3);
    EXPECT_FALSE(store->HasKey("lANG"));
    // Keys come back in byte order, uppercase before lowercase, and not in the order they were
    // written.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"LANG", "Lang", "lang"}));
}

TEST_P(PrefsStoreContract, EmptyKeyAndEmptyTextAreOrdinaryValues) {
    store->SetString("", "");
    // A default string_view has a null data pointer and length zero. It must still be stored as
    // text, or the read below would give the default.
    store->SetString("e", std::string_view());
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_EQ(store->GetString("", "d"), "");
    EXPECT_EQ(store->GetString("e", "d"), "");
    // The explicit length of 3 keeps the bytes after the embedded NUL, which a plain literal
    // conversion would drop.
    store->SetString("nul", std::string("a\0b", 3));
    EXPECT_EQ(store->GetString("nul"), std::string("a\0b", 3));
}

TEST_P(PrefsStoreContract, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting an absent key must do nothing and leave the other entries alone.
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a"), 4);
}

TEST_P(PrefsStoreContract, AGroupReadsItsOwnWritesAndKeepsThemAfterItsCommit) {
    store->SetInt("cash", 5000);
    store->SetInt("gone", 1);
    store->BeginGroup();
    store->SetInt("cash", 6000);
    store->SetString("day", "12");
    store->DeleteKey("gone");
    // Reads inside an open group must already see its pending writes and deletions, in single
    // lookups as well as in Keys.
    EXPECT_EQ(store->GetInt("cash"), 6000);
    EXPECT_EQ(store->GetString("day"), "12");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"cash", "day"}));
    store->CommitGroup();
    EXPECT_EQ(store->GetInt("cash"), 6000);
    EXPECT_EQ(store->GetString("day"), "12");
    // A commit without a group, and writes after the group, are ordinary.
    store->CommitGroup();
    store->SetInt("cash", 7000);
    EXPECT_EQ(store->GetInt("cash"), 7000);
}

// The name becomes a suffix of each test's name, so kinds need unique names made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreContract, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });
