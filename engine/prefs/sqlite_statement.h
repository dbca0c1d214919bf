#pragma once
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A statement prepared once and reused: bind, step, read columns, then Reset for the next use.
class SqliteStatement {
public:
    SqliteStatement() = default;
    // Check ok() afterwards; the connection's error message says why it failed.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1. Bound text must outlive the use, up to Reset.
    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();

    // Columns are numbered from 0; valid after Step returned SQLITE_ROW.
    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;

    // Ends the current use: rewinds and drops the bindings.
    void Reset();

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
