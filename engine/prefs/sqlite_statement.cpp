/*
 * Owns one prepared statement handle: a move empties the source, and destruction or move
 * assignment finalizes what is held. Values go in through the bind calls, rows come out of Step
 * and the column readers, and Reset readies the handle for new values.
 */
#include "engine/prefs/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // The length is passed explicitly, so the SQL needs no terminating null.
    if (sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty text must stay text.
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text(stmt_, index, data, int(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqliteStatement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // SQL NULL comes back as an empty view; ColumnType tells it from empty text.
    if (!text) return {};
    // Size is asked after the text, because fetching text may convert the value. The view points
    // into SQLite's memory and ends with the next Step or Reset.
    return std::string_view(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(stmt_, column)));
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the bindings, including pointers to the caller's text.
    sqlite3_clear_bindings(stmt_);
}

}  // namespace engine
