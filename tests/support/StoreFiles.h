#pragma once
// Store files as the hostile-input tables make and check them: a store in write-ahead-log mode,
// and what SQLite's own integrity check says of a file.

#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace velquora::testing {

// A valid store at `path` in write-ahead-log mode, holding Quest = `quest`.
inline void makeWalStore(const std::filesystem::path& path, int quest) {
    SqlitePreferenceStore(path).setInt("Quest", quest);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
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
