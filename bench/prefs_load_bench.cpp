/*
 * Times reading stored values into the game's objects, once from memory and once from an SQLite
 * file. Both benchmarks share RunStartupLoad, which fills the store, hands it to Prefs, creates
 * the objects that take the values and then repeats the three load calls. Only those calls and the
 * read of one loaded value are inside the timed loop.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"

using namespace engine;
using namespace game;

namespace {

// A full list for any list key: longer than every table, all pieces numbers.
std::string FullList() {
    // Ends as 100 ones joined by 99 bars.
    std::string list = "1";
    for (int i = 1; i < 100; ++i) list += "|1";
    return list;
}

// Every key the game stores, each with a value the load accepts.
void FillEveryKey(PrefsStore& store) {
    const std::string list = FullList();
    auto put = [&](const std::string& key, PrefKind kind) {
        switch (kind) {
            case PrefKind::Int: store.SetInt(key, 1); break;
            case PrefKind::Float: store.SetFloat(key, 1.5f); break;
            case PrefKind::Text: store.SetString(key, list); break;
        }
    };
    for (const PrefKey* key : keys::kScalarKeys) put(key->key, key->kind);
    // count is a length, not an end: first 1 and count 3 write indices 1, 2 and 3.
    for (const IndexedPrefKey* key : keys::kIndexedKeys)
        for (int i = key->first; i < key->first + key->count; ++i) put(key->Key(i), key->kind);
// Control positions and opacities come from list macros, not the two tables above; # turns each
// bare key name into the string to store under.
#define PUT_POSITION(field, slot, setX, keyX, setY, keyY) store.SetFloat(#keyX, 100); store.SetFloat(#keyY, 100);
    CONTROL_POSITION_KEYS(PUT_POSITION)
#undef PUT_POSITION
#define PUT_OPACITY(field, slot, setter, key) store.SetFloat(#key, 0.5f);
    CONTROL_OPACITY_KEYS(PUT_OPACITY)
#undef PUT_OPACITY
}

void RunStartupLoad(benchmark::State& state, std::unique_ptr<PrefsStore> owned) {
    FillEveryKey(*owned);
    // Taken before the move below, which leaves owned empty; the key count after the loop still
    // needs the store.
    PrefsStore& store = *owned;
    {
        EngineRuntime rt;
        Prefs::Get().Use(std::move(owned));
        SceneObject::Create("GameManager").AddComponent<GameManager>();
        auto& prefs = SceneObject::Create("PlayerPrefsHandler").AddComponent<PlayerPrefsHandler>();
        for (auto _ : state) {
            prefs.CheckAndLoadPlayerPrefs();
            prefs.ButtonControlsSetOnLoad();
            prefs.ButtonOpacityControlSetOnLoad();
            benchmark::DoNotOptimize(GameManager::instance->userCoins);
        }
        // Read after the loop, so that listing the keys is not timed.
        state.counters["keys"] = double(store.Keys().size());
    }
}

}  // namespace

// The start-up load (general keys, control positions, opacities) from a store with every key.
static void BM_StartupLoadMemoryStore(benchmark::State& state) {
    RunStartupLoad(state, std::make_unique<MemoryPrefsStore>());
}
BENCHMARK(BM_StartupLoadMemoryStore)->Unit(benchmark::kMicrosecond);

// The same from the on-disk store the game uses.
static void BM_StartupLoadSqliteStore(benchmark::State& state) {
    // The process id keeps two runs at the same time from sharing one database file.
    const auto dir = std::filesystem::temp_directory_path() / ("overlane-bench-prefs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    RunStartupLoad(state, std::make_unique<SqlitePrefsStore>(dir / "prefs.sqlite"));
    // With an error code, a failed removal does not throw, so it cannot end the benchmark run.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartupLoadSqliteStore)->Unit(benchmark::kMillisecond);
