/*
 * Decides whether an open database can serve as the preferences file, and sorts what is wrong into
 * damage or a passing obstacle. The integrity check comes first, then the layout, then a trial of
 * the type rule, since each later step relies on what the earlier one established. Single rows
 * that break the rules do not fail the file; they are listed separately by a query built on the
 * same condition the store reads with.
 */
#include "engine/prefs/sqlite_prefs_check.h"

#include <sqlite3.h>

#include <array>
#include <string_view>

#include "engine/prefs/sqlite_statement.h"

namespace engine {

namespace {

struct Column {
    std::string_view name, type;
    bool primaryKey;
};
// The order matters, because CheckColumns compares by position. The empty type of `value` means no
// declared type, so SQLite keeps integers, reals and text as they were bound.
constexpr std::array<Column, 3> kColumns{{{"key", "TEXT", true}, {"type", "TEXT", false}, {"value", "", false}}};

// Findings of the integrity check that only say a row breaks a rule of its table.
bool IsRowFinding(std::string_view finding) {
    return finding.starts_with("CHECK constraint failed in prefs") || finding.starts_with("NULL value in prefs.");
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Setting bit 0x20 folds the case of ASCII letters: 'T' (0x54) and 't' (0x74) both give 0x74.
    // SQLite keeps a declared type as it was spelled, so "text" has to match "TEXT".
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// The first finding of an integrity report, on one line.
std::string FirstLine(std::string_view text) { return std::string(text.substr(0, text.find('\n'))); }

PrefsFileProblem CheckColumns(sqlite3* db) {
    SqliteStatement info(db, "SELECT name, type, \"notnull\", dflt_value IS NULL, pk FROM pragma_table_info('prefs')");
    if (!info.ok()) return PrefsFileProblem::FromError(db);
    size_t n = 0;
    for (int rc; (rc = info.Step()) != SQLITE_DONE; ++n) {
        if (rc != SQLITE_ROW) return PrefsFileProblem::FromError(db);
        // Checked before kColumns[n] is read, so a fourth column cannot index past the array.
        if (n >= kColumns.size()) return PrefsFileProblem::Damaged("unexpected schema: prefs has more columns");
        const Column& want = kColumns[n];
        // Beyond name and type, a column must be NOT NULL and have no default. pk is the column's
        // place in the primary key, or 0 outside it, hence the comparison with zero.
        const bool same = info.ColumnText(0) == want.name && SameText(info.ColumnText(1), want.type) &&
                          info.ColumnInt(2) == 1 && info.ColumnInt(3) == 1 && (info.ColumnInt(4) != 0) == want.primaryKey;
        if (!same) return PrefsFileProblem::Damaged("unexpected schema: column " + std::to_string(n + 1) + " of prefs");
    }
    if (n == 0) return PrefsFileProblem::Damaged("unexpected schema: no prefs table");
    if (n != kColumns.size()) return PrefsFileProblem::Damaged("unexpected schema: prefs has fewer columns");
    return {};
}

}  // namespace

const char* const kReadablePrefsRow =
    "typeof(key) = 'text' AND ((type = 'int' AND typeof(value) = 'integer') OR (type = 'float' AND "
    "typeof(value) = 'real') OR (type = 'string' AND typeof(value) = 'text'))";

PrefsFileProblem PrefsFileProblem::FromError(sqlite3* db) {
    // The low byte is the primary result code. An extended code such as SQLITE_CORRUPT_INDEX (779)
    // becomes SQLITE_CORRUPT (11) and still counts as damage.
    const int code = sqlite3_errcode(db) & 0xff;
    // Copied at once, because SQLite may overwrite its message on the next call.
    std::string message = sqlite3_errmsg(db);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Damaged(std::move(message));
    return Unusable(std::move(message));
}

PrefsFileProblem CheckPrefsIntegrity(sqlite3* db) {
    SqliteStatement check(db, "PRAGMA integrity_check");
    if (!check.ok()) return PrefsFileProblem::FromError(db);
    for (int rc; (rc = check.Step()) != SQLITE_DONE;) {
        if (rc != SQLITE_ROW) return PrefsFileProblem::FromError(db);
        std::string_view finding = check.ColumnText(0);
        if (finding == "ok" || IsRowFinding(finding)) continue;
        // The heading is 25 characters with its line break. Without removing it, FirstLine would
        // return the heading instead of the finding.
        if (finding.starts_with("*** in database main ***\n")) finding.remove_prefix(25);
        return PrefsFileProblem::Damaged("integrity check failed: " + FirstLine(finding));
    }
    return {};
}

// Only this store writes the file, so anything but its one table (or nothing yet) is foreign.
PrefsFileProblem CheckPrefsLayout(sqlite3* db, bool& fresh) {
    SqliteStatement schema(db, "SELECT type, name FROM sqlite_schema");
    if (!schema.ok()) return PrefsFileProblem::FromError(db);
    int rows = 0;
    for (int rc; (rc = schema.Step()) != SQLITE_DONE; ++rows) {
        if (rc != SQLITE_ROW) return PrefsFileProblem::FromError(db);
        const std::string_view type = schema.ColumnText(0), name = schema.ColumnText(1);
        // SQLite creates this index itself for the TEXT primary key, so it belongs to the expected
        // schema.
        const bool ours = (type == "table" && name == "prefs") || (type == "index" && name == "sqlite_autoindex_prefs_1");
        if (!ours) return PrefsFileProblem::Damaged("unexpected schema: " + std::string(type) + " " + std::string(name));
    }
    // An empty schema is accepted, as in a file just created; the caller then has to create the
    // table.
    fresh = rows == 0;
    return fresh ? PrefsFileProblem{} : CheckColumns(db);
}

PrefsFileProblem CheckPrefsTypeRule(sqlite3* db) {
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return PrefsFileProblem::FromError(db);
    PrefsFileProblem problem;
    {
        // OR REPLACE sets the key rule aside, so only the type rule can refuse a probe.
        SqliteStatement probe(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('', ?1, 1)");
        if (!probe.ok()) problem = PrefsFileProblem::FromError(db);
        // "blob" stands for any unknown type. The three known types must be accepted and "blob"
        // refused, so a missing CHECK shows up at the last probe and a stricter one at an earlier
        // probe.
        for (const char* type : {"int", "float", "string", "blob"}) {
            if (!problem.ok()) break;
            probe.BindText(1, type);
            const int rc = probe.Step();
            probe.Reset();
            const bool refused = (rc & 0xff) == SQLITE_CONSTRAINT;
            if (refused != (std::string_view(type) == "blob"))
                problem = PrefsFileProblem::Damaged("unexpected schema: the type rule of prefs");
            else if (rc != SQLITE_DONE && !refused)
                problem = PrefsFileProblem::FromError(db);
        }
    }
    // Runs after the probe statement has gone out of scope. It also brings back a row with the
    // empty key that a probe replaced.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
}

void ReportUnreadablePrefsRows(sqlite3* db, const std::function<void(const std::string&)>& report) {
    // quote() turns the key and type into SQL literals, so odd storage classes still print. For
    // the value just its storage class is reported, not its content.
    const std::string sql = "SELECT quote(key), quote(type), typeof(value) FROM prefs WHERE NOT (" +
                            std::string(kReadablePrefsRow) + ") ORDER BY key";
    SqliteStatement rows(db, sql);
    if (!rows.ok()) return;
    while (rows.Step() == SQLITE_ROW) {
        report("prefs: skipped the stored key " + std::string(rows.ColumnText(0)) + " (type " +
               std::string(rows.ColumnText(1)) + ", value " + std::string(rows.ColumnText(2)) +
               "); it is kept until the game writes it again");
    }
}

}  // namespace engine
