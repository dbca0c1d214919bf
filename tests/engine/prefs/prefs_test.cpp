#include <gtest/gtest.h>

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs.h"

using namespace engine;

TEST(PrefsFacade, ForwardsToTheInstalledStoreAndBackToBuiltIn) {
    MemoryPrefsStore installed;
    Prefs::Use(&installed);
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "x");
    Prefs::Save();
    EXPECT_EQ(installed.GetInt("i"), 3);
    EXPECT_EQ(installed.GetFloat("f"), 1.5f);
    EXPECT_EQ(installed.GetString("s"), "x");
    EXPECT_EQ(Prefs::GetInt("i"), 3);
    EXPECT_EQ(Prefs::GetInt("s", 8), 8);
    EXPECT_EQ(Prefs::GetString("none", "d"), "d");
    Prefs::DeleteKey("i");
    EXPECT_FALSE(Prefs::HasKey("i"));
    Prefs::DeleteAll();
    EXPECT_TRUE(installed.Keys().empty());

    installed.SetInt("only-installed", 1);
    Prefs::Use(nullptr);
    EXPECT_NE(&Prefs::Store(), &installed);
    EXPECT_FALSE(Prefs::HasKey("only-installed"));
    Prefs::SetInt("built-in", 2);
    EXPECT_EQ(Prefs::GetInt("built-in"), 2);
    EXPECT_FALSE(installed.HasKey("built-in"));
    Prefs::DeleteAll();
}
