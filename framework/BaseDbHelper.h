// A small base for an application database in SQLite: opens "game.db" in the writable directory,
// versions its schema with "PRAGMA user_version" and reads rows through a cursor.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vantor {

// One prepared statement and its rows; a cursor without statement behaves as an empty result.
class Cursor {
public:
    // Takes ownership of the statement (which may be null).
    explicit Cursor(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Steps to the next row; false at the end, on an error (logged) and without a statement.
    bool next();
    // The column of the current row as int; 0 without a statement.
    int getInt(int column);
    // The column of the current row as text; "" for NULL and without a statement.
    std::string getString(int column);
    // The number of result columns; 0 without a statement.
    int getCount();
    // Whether the statement prepared (and its values bound); false means the query failed.
    bool isValid() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_;
};

// Base of an application database; a subclass creates and upgrades the schema.
class BaseDbHelper {
public:
    // Stores the schema version the subclass implements; opens nothing yet.
    explicit BaseDbHelper(int version) : targetVersion_(version) {}
    // Closes the connection.
    virtual ~BaseDbHelper();
    BaseDbHelper(const BaseDbHelper&) = delete;
    BaseDbHelper& operator=(const BaseDbHelper&) = delete;

    // Opens the database and brings its schema to the target version; false when it cannot be
    // opened or read. A database newer than the target keeps its version.
    bool open();
    // The database's user version; 0 when it cannot be read.
    int getVersion();
    // Writes the user version; returns success.
    bool setVersion(int version);

    // Prepares the first statement of sql with args bound to its parameters, in order.
    template <class... Args>
    std::unique_ptr<Cursor> query(const std::string& sql, const Args&... args) {
        sqlite3_stmt* stmt = prepare(sql);
        if (stmt && !bindAll(stmt, 1, args...)) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
        return std::make_unique<Cursor>(stmt);
    }

    // Runs the first statement of sql with args bound to its parameters; false when it fails.
    template <class... Args>
    bool execSql(const std::string& sql, const Args&... args) {
        sqlite3_stmt* stmt = prepare(sql);
        if (!stmt) return false;
        if (!bindAll(stmt, 1, args...)) {
            sqlite3_finalize(stmt);
            return false;
        }
        return step(stmt);
    }

protected:
    // Creates the schema of a database whose user version is 0.
    virtual void onCreate() = 0;
    // Brings the schema from the stored version (not 0) to the target version.
    virtual void onUpgrade(int oldVersion) = 0;

private:
    // Reads the user version; false when the database cannot be read at all.
    bool readVersion(int& version);
    sqlite3_stmt* prepare(const std::string& sql);
    // Runs and finalizes the statement; false when the step fails.
    bool step(sqlite3_stmt* stmt);
    bool checkBind(int rc);

    bool bindAll(sqlite3_stmt*, int) { return true; }
    template <class T, class... Rest>
    bool bindAll(sqlite3_stmt* stmt, int index, const T& value, const Rest&... rest) {
        return bindOne(stmt, index, value) && bindAll(stmt, index + 1, rest...);
    }
    bool bindOne(sqlite3_stmt* stmt, int index, int value);
    bool bindOne(sqlite3_stmt* stmt, int index, int64_t value);
    bool bindOne(sqlite3_stmt* stmt, int index, double value);
    bool bindOne(sqlite3_stmt* stmt, int index, const std::string& value);
    bool bindOne(sqlite3_stmt* stmt, int index, const char* value);
    bool bindOne(sqlite3_stmt* stmt, int index, std::nullptr_t);

    int targetVersion_;
    sqlite3* db_ = nullptr;
};

}  // namespace vantor
