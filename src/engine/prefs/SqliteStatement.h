#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace eq {

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteClose>;

// A statement prepared once and run many times; values always go in through bound parameters.
class SqliteStatement {
public:
    SqliteStatement() = default;
    // Check Valid() afterwards; the connection's error message says why it failed.
    SqliteStatement(sqlite3* db, std::string_view sql);
    bool Valid() const { return statement_ != nullptr; }

    // One execution. Resets the statement when it ends, so no read transaction stays open between runs.
    class Run {
    public:
        explicit Run(SqliteStatement& statement) : statement_(statement.statement_.get()) {}
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        Run& Bind(int index, std::string_view text);
        Run& Bind(int index, std::int64_t value);
        int Step();  // SQLITE_ROW, SQLITE_DONE or an error code

        int ColumnType(int column) const { return sqlite3_column_type(statement_, column); }
        std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }
        std::string_view ColumnText(int column) const;

    private:
        sqlite3_stmt* statement_;
    };

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

}  // namespace eq
