#pragma once
// Store files as the hostile-input tables make and check them: a store in write-ahead-log mode,
// and what SQLite's own integrity check says of a file.

#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace velquora::testing {

// Runs `sql` on the database at `path`, made when absent.
inline void runSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The stores the hostile-input tables name besides plain ones: "wal.db" in write-ahead-log mode;
// "real.db" and "huge.db", whose TotalScore is 2.5 and 2^40; "newer.db", a newer version's with
// an extra column and table; "foreign.db", another application's database. False for another name.
inline bool makeSpecialStore(const std::filesystem::path& path, const std::string& name);

// A valid store at `path` in write-ahead-log mode, holding Quest = `quest`.
inline void makeWalStore(const std::filesystem::path& path, int quest) {
    SqlitePreferenceStore(path).setInt("Quest", quest);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

inline bool makeSpecialStore(const std::filesystem::path& path, const std::string& name) {
    if (name == "wal.db") {
        makeWalStore(path, 1);
    } else if (name == "real.db" || name == "huge.db") {
        SqlitePreferenceStore(path).setInt("Quest", 1);
        runSql(path, std::string("INSERT INTO preferences VALUES('TotalScore', ") + (name == "real.db" ? "2.5" : "1099511627776") + ")");
    } else if (name == "newer.db") {
        SqlitePreferenceStore(path).setInt("Quest", 1);
        runSql(path, "ALTER TABLE preferences ADD COLUMN updated TEXT; CREATE TABLE achievements(name TEXT)");
    } else if (name == "foreign.db") {
        runSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('Quest', 9)");
    } else {
        return false;
    }
    return true;
}

// "ok", or what PRAGMA integrity_check found wrong (or why the file could not be opened).
inline std::string integrityCheck(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return problem;
    }
    sqlite3_stmt* check = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    else
        result = sqlite3_errmsg(db);
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

}  // namespace velquora::testing
