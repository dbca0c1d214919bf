// The stored preferences opened on a thread of their own while the window opens: the store
// taken is the file's, and what the opening reports comes out when it is taken, as a store
// opened there and then would have said it; later reports come out at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>

#include "engine/host/prefs_store_opening.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/support/stream_contents.h"

using namespace engine;

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

struct File {
    FILE* f = std::tmpfile();
    ~File() { std::fclose(f); }
};

}  // namespace

TEST(PrefsStoreOpening, TheStoreTakenHoldsTheFilesValuesAndWritesThemBack) {
    TempDir dir;
    {
        SqlitePrefsStore store(dir / "prefs.sqlite");
        store.SetInt("userCoins", 250);
        store.SetString("userName", "Tova");
    }
    File out;
    PrefsStoreOpening opening(dir / "prefs.sqlite", out.f);
    std::unique_ptr<SqlitePrefsStore> store = opening.Take();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->GetInt("userCoins"), 250);
    EXPECT_EQ(store->GetString("userName"), "Tova");
    store->SetInt("userCoins", 300);
    EXPECT_EQ(opening.Take(), nullptr) << "taken once";
    store.reset();
    EXPECT_EQ(SqlitePrefsStore(dir / "prefs.sqlite").GetInt("userCoins"), 300);
    EXPECT_EQ(Contents(out.f), "");
}

TEST(PrefsStoreOpening, WhatTheOpeningReportsWaitsUntilTakenAndLaterReportsComeAtOnce) {
    // The same damaged file in two folders: one opened here and now, one on the thread.
    TempDir here, there;
    WriteBytes(here / "prefs.sqlite", "these are not the bytes of a database");
    WriteBytes(there / "prefs.sqlite", "these are not the bytes of a database");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    testing::internal::CaptureStderr();
    std::string opened, refused;
    {
        SqlitePrefsStore store(here / "prefs.sqlite");
        opened = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        store.SetFloat("bestSpeed", nan);
        refused = testing::internal::GetCapturedStderr();
    }
    ASSERT_NE(opened, "") << "a damaged file is reported";
    ASSERT_NE(refused, "");
    opened = Replaced(opened, here.path().string(), there.path().string());

    File out;
    PrefsStoreOpening opening(there / "prefs.sqlite", out.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time enough to open, most often
    EXPECT_EQ(Contents(out.f), "") << "held until taken";
    std::unique_ptr<SqlitePrefsStore> store = opening.Take();
    ASSERT_TRUE(store);
    EXPECT_EQ(Contents(out.f), opened);
    store->SetFloat("bestSpeed", nan);
    EXPECT_EQ(Contents(out.f), opened + refused);
}

TEST(PrefsStoreOpening, AStoreNeverTakenSaysNothing) {
    TempDir dir;
    WriteBytes(dir / "prefs.sqlite", "these are not the bytes of a database");
    File out;
    { PrefsStoreOpening opening(dir / "prefs.sqlite", out.f); }
    EXPECT_EQ(Contents(out.f), "");
}
