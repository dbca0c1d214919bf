// The game started on a store edited by hand: the selected car past the table, and the custom
// controls' positions and opacities and the cars' stance holding values the game never writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/vector.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/prefs/temp_dir.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

using namespace game;

namespace {

struct Row {
    const char* key;
    const char* type;  // the row's type as the file holds it
    std::variant<long long, double, std::string> value;
};

// A store file holding `rows`, written past the game's own store as an editor would.
void Edit(const std::filesystem::path& file, const std::vector<Row>& rows) {
    { engine::SqlitePrefsStore made(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* put = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &put,
                                 nullptr),
              SQLITE_OK);
    for (const Row& row : rows) {
        sqlite3_bind_text(put, 1, row.key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, row.type, -1, SQLITE_TRANSIENT);
        if (auto i = std::get_if<long long>(&row.value)) sqlite3_bind_int64(put, 3, *i);
        else if (auto d = std::get_if<double>(&row.value)) sqlite3_bind_double(put, 3, *d);
        else sqlite3_bind_text(put, 3, std::get<std::string>(row.value).c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(put), SQLITE_DONE) << row.key;
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
}

// The game booted on the file to its landing screen; what it said on stderr on the way.
struct Launch {
    // Stderr is taken from before the store opens, which names the rows it cannot read.
    struct Capture {
        Capture() { testing::internal::CaptureStderr(); }
    };
    explicit Launch(const std::filesystem::path& file) : h({.storeFile = file}) {
        h.Boot();
        landed = h.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == kLandingScene &&
                   !engine::SceneObject::Find(kLoadingScreenPath);
        });
        said = testing::internal::GetCapturedStderr();
    }
    GameManager& gm() { return *GameManager::instance; }
    Capture capture;
    GameHarness h;
    bool landed = false;
    std::string said;
};

}  // namespace

TEST(EditedStoreLaunch, ASelectedCarPastTheTableLoadsAsTheFirstAndIsStoredBackAsIt) {
    for (long long stored : {15LL, 16LL, INT_MAX + 0LL}) {
        SCOPED_TRACE(stored);
        TempDir dir;
        Edit(dir / "prefs.sqlite", {{"ULSC", "int", stored}});
        Launch game(dir / "prefs.sqlite");
        ASSERT_TRUE(game.landed);
        EXPECT_EQ(game.gm().userLastSelectedCar, 0);
        EXPECT_EQ(game.h.store.TypeOf("ULSC"), engine::PrefType::Int);
        EXPECT_EQ(game.h.store.GetInt("ULSC", -1), 0);
    }
}

TEST(EditedStoreLaunch, LayoutAndStanceValuesOutOfRangeReadAsTheirDefaultsAndMistypedRowsAreNamed) {
    TempDir dir;
    Edit(dir / "prefs.sqlite", {
        // Positions of the buttons layout with manual acceleration: slots 0 to 4.
        {"AccelerateButton_X", "string", std::string("640")}, {"AccelerateButton_Y", "float", 360.0},
        {"BrakeButton_X", "float", 1e39}, {"BrakeButton_Y", "float", 100.0},
        {"HornButton_X", "float", 50.0}, {"HornButton_Y", "float", -1e39},
        {"CameraButton_X", "float", std::string("NaN")}, {"CameraButton_Y", "float", 20.0},
        {"LeftButton_X", "float", 640.0}, {"LeftButton_Y", "float", 360.0},
        // Its opacities, slots 0 to 5.
        {"AcceleratorOpacity_Custom_Manual_Button", "int", 1LL},
        {"BrakeOpacity_Custom_Manual_Button", "float", 1e39},
        {"HornOpacity_Custom_Manual_Button", "float", -0.5},
        {"CameraOpacity_Custom_Manual_Button", "float", 1.5},
        {"LeftOpacity_Custom_Manual_Button", "float", std::string("NaN")},
        {"Rightpacity_Custom_Manual_Button", "float", 0.25},
        // The stance of cars 0 to 5: 0 to 13 only.
        {"C0StanceSliderValue", "float", 1e39}, {"C1StanceSliderValue", "float", 13.5},
        {"C2StanceSliderValue", "float", -1.0}, {"C3StanceSliderValue", "string", std::string("6.5")},
        {"C4StanceSliderValue", "float", std::string("NaN")}, {"C5StanceSliderValue", "float", 6.5},
    });
    Launch game(dir / "prefs.sqlite");
    ASSERT_TRUE(game.landed);
    const GameManager& gm = game.gm();
    const auto& positions = gm.customiseControls_Manual_Button;
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(positions[size_t(slot)], engine::Vector2()) << "unplaced slot " << slot;
    EXPECT_EQ(positions[4], engine::Vector2(640, 360));
    const auto& opacities = gm.controlsOpacityLevel_Manual_Button;
    for (int slot = 0; slot < 5; ++slot) EXPECT_FLOAT_EQ(opacities[size_t(slot)], 0.7f) << "opacity slot " << slot;
    EXPECT_FLOAT_EQ(opacities[5], 0.25f);
    for (int car = 0; car < 5; ++car) EXPECT_EQ(gm.carStanceSliderValue[size_t(car)], 0) << "stance of car " << car;
    EXPECT_EQ(gm.carStanceSliderValue[5], 6.5f);

    // One line for each row of the wrong kind, as for every other key; a float row holding a
    // text is not a float at all, and is named as well.
    for (const char* line : {"overlane: prefs: skipped the stored key AccelerateButton_X (a text where the game keeps a float)\n",
                             "overlane: prefs: skipped the stored key AcceleratorOpacity_Custom_Manual_Button (an int where the game keeps a float)\n",
                             "overlane: prefs: skipped the stored key C3StanceSliderValue (a text where the game keeps a float)\n"})
        EXPECT_NE(game.said.find(line), std::string::npos) << line << "in:\n" << game.said;
    for (const char* key : {"'CameraButton_X'", "'LeftOpacity_Custom_Manual_Button'", "'C4StanceSliderValue'"})
        EXPECT_NE(game.said.find(std::string("skipped the stored key ") + key), std::string::npos) << key << " in:\n" << game.said;
}
