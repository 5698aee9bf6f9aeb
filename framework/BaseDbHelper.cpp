// The SQLite database helper: opening and versioning "game.db", statements with bound values, cursors.
#include "framework/BaseDbHelper.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vantor {

Cursor::~Cursor() { sqlite3_finalize(stmt_); }

bool Cursor::next() {
    if (!stmt_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) engine::log("statement failed: %s", sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    return false;
}

int Cursor::getInt(int column) { return stmt_ ? sqlite3_column_int(stmt_, column) : 0; }

std::string Cursor::getString(int column) {
    if (!stmt_) return "";
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return "";
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int Cursor::getCount() { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

BaseDbHelper::~BaseDbHelper() { sqlite3_close(db_); }

bool BaseDbHelper::open() {
    sqlite3_close(db_);
    db_ = nullptr;
    std::string path = engine::FileUtils::shared().writablePathFor("game.db");
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        engine::log("failed to open db");
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // sqlite3_open reads nothing yet: a damaged file or a directory in its place shows only on the
    // first read, and must not be taken for a new database that onCreate would build over.
    int stored = 0;
    if (!readVersion(stored)) {
        engine::log("failed to open db");
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    if (stored == 0) {
        onCreate();
    } else {
        onUpgrade(stored);
    }
    // A database written by a newer version of the app keeps its number, so that the newer
    // app still recognises its own schema.
    return setVersion(std::max(stored, targetVersion_));
}

bool BaseDbHelper::readVersion(int& version) {
    // Read directly rather than through a cursor: a step that fails must be told apart from an
    // empty result, since a file that is not a database fails only when it is first read.
    sqlite3_stmt* stmt = prepare("PRAGMA user_version;");
    if (!stmt) return false;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        version = sqlite3_column_int(stmt, 0);
    } else if (rc == SQLITE_DONE) {
        version = 0;
    } else {
        engine::log("cannot read db version: %s", sqlite3_errmsg(db_));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

int BaseDbHelper::getVersion() {
    int version = 0;
    return readVersion(version) ? version : 0;
}

bool BaseDbHelper::setVersion(int version) {
    // A pragma takes no bound parameters; the text is built from an int only.
    return execSql("PRAGMA user_version = " + std::to_string(version) + ";");
}

sqlite3_stmt* BaseDbHelper::prepare(const std::string& sql) {
    if (!db_) {
        engine::log("prepare failed: %s", "no open database");
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        engine::log("prepare failed: %s", sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

bool BaseDbHelper::step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) engine::log("statement failed: %s", sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return ok;
}

bool BaseDbHelper::checkBind(int rc) {
    if (rc == SQLITE_OK) return true;
    engine::log("bind failed: %s", sqlite3_errmsg(db_));
    return false;
}

bool BaseDbHelper::bindOne(sqlite3_stmt* stmt, int index, int value) {
    return checkBind(sqlite3_bind_int(stmt, index, value));
}

bool BaseDbHelper::bindOne(sqlite3_stmt* stmt, int index, int64_t value) {
    return checkBind(sqlite3_bind_int64(stmt, index, value));
}

bool BaseDbHelper::bindOne(sqlite3_stmt* stmt, int index, double value) {
    return checkBind(sqlite3_bind_double(stmt, index, value));
}

bool BaseDbHelper::bindOne(sqlite3_stmt* stmt, int index, const std::string& value) {
    return checkBind(sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

bool BaseDbHelper::bindOne(sqlite3_stmt* stmt, int index, const char* value) {
    if (!value) return checkBind(sqlite3_bind_null(stmt, index));
    return checkBind(sqlite3_bind_text(stmt, index, value, -1, SQLITE_TRANSIENT));
}

bool BaseDbHelper::bindOne(sqlite3_stmt* stmt, int index, std::nullptr_t) {
    return checkBind(sqlite3_bind_null(stmt, index));
}

}  // namespace vantor
