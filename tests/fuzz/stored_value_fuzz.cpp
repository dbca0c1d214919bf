// A stored row's value, as an edited store may hold it, for each kind of key: the row read back
// through the store as an int, a float and a text (the first byte picks the row's type and the
// value's SQLite type), and the texts the game keeps lists in, each list kind decoded and
// encoded back.
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/sqlite_prefs_store.h"
#include "fuzz/fuzz_check.h"
#include "game/core/stored_list_pieces.h"
#include "game/core/stored_lists.h"

namespace {

// One database file with two connections: the store under test, and a raw editor that writes rows
// past the store's own setters, as an outside edit would.
struct Store {
    std::filesystem::path dir, file;
    sqlite3* editor = nullptr;
    std::unique_ptr<engine::SqlitePrefsStore> store;

    Store() {
        // The process id keeps fuzzers that run side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("overlane-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        file = dir / "prefs.sqlite";
        // The store opens first because the editor inserts into the prefs table without creating
        // it.
        store = std::make_unique<engine::SqlitePrefsStore>(file, [](const std::string&) {});
        sqlite3_open(file.c_str(), &editor);
        // Each non-empty input writes a row, so waiting for the disk would slow the run.
        sqlite3_exec(editor, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    }
    ~Store() {
        // Both connections close before the directory goes, and the error_code overload keeps
        // remove_all from throwing out of the destructor.
        sqlite3_close(editor);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void ReadRow(std::string_view row) {
    // Opened on the first call and kept for the whole process, so inputs share one database and
    // overwrite the same key.
    static Store s;
    if (row.empty()) return;
    static constexpr std::array<const char*, 4> kTypes = {"int", "float", "string", "other"};
    // The low two bits pick the declared type and the next two the SQLite type, independently, so
    // they may disagree. A first byte of 6 gives 6 % 4 = 2, "string", and 6 / 4 = 1, a blob.
    const unsigned pick = uint8_t(row[0]);
    const std::string_view value = row.substr(1);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(s.editor, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('k', ?1, ?2)", -1, &insert,
                       nullptr);
    sqlite3_bind_text(insert, 1, kTypes[pick % 4], -1, SQLITE_STATIC);
    switch ((pick / 4) % 4) {
        case 0: sqlite3_bind_text(insert, 2, value.data(), int(value.size()), SQLITE_TRANSIENT); break;
        case 1: sqlite3_bind_blob(insert, 2, value.data(), int(value.size()), SQLITE_TRANSIENT); break;
        case 2: sqlite3_bind_int64(insert, 2, int64_t(std::hash<std::string_view>()(value))); break;
        default: sqlite3_bind_double(insert, 2, double(std::hash<std::string_view>()(value)) * 1e-300 * 1e300); break;
    }
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    (void)s.store->GetInt("k", -7);
    const float f = s.store->GetFloat("k", 0.5f);
    (void)s.store->GetString("k", "absent");
    // Whatever the row holds, GetFloat must not hand back NaN.
    FUZZ_CHECK(!std::isnan(f));
    if (const auto type = s.store->TypeOf("k")) FUZZ_CHECK(s.store->HasKey("k"));
}

// Round trips start from the decoded list, not from the text, since malformed text need not come
// back the same.
void Lists(std::string_view text) {
    const std::vector<int> ints = game::ParseIntList(text);
    FUZZ_CHECK(game::ParseIntList(game::JoinIntList(ints)) == ints);

    std::array<float, 15> floats{};
    game::FillFloatList(text, floats);
    std::array<float, 15> again{};
    game::FillFloatList(game::JoinFloatList(floats), again);
    // Equality is exact, so JoinFloatList has to write enough digits to restore the same float.
    for (size_t i = 0; i < floats.size(); ++i) FUZZ_CHECK(std::isfinite(floats[i]) && again[i] == floats[i]);

    std::array<int, 15> filled{};
    game::FillIntList(text, filled);

    const std::vector<std::string> texts = game::SplitEscaped(text);
    FUZZ_CHECK(game::SplitEscaped(game::JoinEscaped(texts)) == texts);
    (void)game::SplitPieces(text, '-');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Both get the whole input, so the byte ReadRow uses as its selector is ordinary list text
    // here.
    Lists(text);
    ReadRow(text);
    return 0;
}
