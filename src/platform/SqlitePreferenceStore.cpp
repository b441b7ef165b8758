#include "platform/SqlitePreferenceStore.h"

#include "platform/Math.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace velquora {
namespace {

// Stamped into every store file ("VQPR") so that another program's database is never taken for ours.
constexpr std::int32_t StoreApplicationId = 0x56515052;

constexpr char CreateTableSql[] = "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::string_view CompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Bounds the retries when the file keeps being replaced while it is examined.
constexpr int MaxOpenAttempts = 5;
constexpr int MaxAsideSuffix = 1000;

std::string errnoText(int error) { return std::generic_category().message(error); }

// Keys are arbitrary bytes; keep them readable and short inside messages.
std::string printableKey(const std::string& key) {
    constexpr std::size_t MaxShown = 80;
    std::string out = "\"";
    for (std::size_t i = 0; i < key.size() && i < MaxShown; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > MaxShown) {
        out += "...";
    }
    out += '"';
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool isLock(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Damage to the file's content, as opposed to trouble reaching it.
bool isContentDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Keeps the SQLite result code so that the opening code can tell a damaged file from other failures.
class SqliteError : public PreferenceStoreError {
public:
    SqliteError(const std::string& message, int code, std::string detail)
        : PreferenceStoreError(message), code_(code), detail_(std::move(detail)) {}
    int code() const { return code_; }
    const std::string& detail() const { return detail_; }

private:
    int code_;
    std::string detail_;
};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct Connection {
    sqlite3* db;
    const std::filesystem::path& path;
    std::chrono::milliseconds lockTimeout;

    [[noreturn]] void fail(int code, const std::string& action) const {
        std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        if (isLock(code)) {
            throw SqliteError("preference store " + path.string() + ": could not " + action +
                                  ": another process holds it locked (still locked after " +
                                  std::to_string(lockTimeout.count()) + " ms)",
                              code, std::move(detail));
        }
        throw SqliteError("preference store " + path.string() + ": could not " + action + ": " + detail, code, detail);
    }

    void exec(const char* sql, const char* verb) const;
};

class Statement {
public:
    Statement(const Connection& conn, const char* sql, const char* verb, const std::string* key = nullptr)
        : conn_(conn), verb_(verb), key_(key) {
        const int rc = sqlite3_prepare_v2(conn_.db, sql, -1, &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            conn_.fail(rc, action());
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindText(int index, const std::string& text) {
        // The text outlives the statement, so SQLite need not copy it.
        check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }

    void bindInt(int index, int value) { check(sqlite3_bind_int(stmt_, index, value)); }

    // True while a result row is available.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        conn_.fail(rc, action());
    }

    sqlite3_stmt* get() const { return stmt_; }

    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(stmt_, column);
        return value != nullptr ? reinterpret_cast<const char*>(value) : "";
    }

private:
    void check(int rc) const {
        if (rc != SQLITE_OK) {
            conn_.fail(rc, action());
        }
    }

    std::string action() const { return key_ != nullptr ? std::string(verb_) + " key " + printableKey(*key_) : verb_; }

    const Connection& conn_;
    const char* verb_;
    const std::string* key_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Connection::exec(const char* sql, const char* verb) const {
    Statement statement(*this, sql, verb);
    while (statement.step()) {
    }
}

// Rolls back unless committed, so that no error leaves a transaction open.
class Transaction {
public:
    Transaction(const Connection& conn, const char* beginSql) : conn_(conn) {
        conn_.exec(beginSql, "start a transaction");
    }
    ~Transaction() {
        if (sqlite3_get_autocommit(conn_.db) == 0) {
            sqlite3_exec(conn_.db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() { conn_.exec("COMMIT", "commit"); }

private:
    const Connection& conn_;
};

// Invalid: damaged or not a database, moved aside; Foreign: another application's database, left
// as it is.
enum class FileState { Valid, Empty, Invalid, Foreign };

struct Verdict {
    FileState state;
    std::string reason;
};

std::int64_t queryInteger(const Connection& conn, const char* sql, const char* verb) {
    Statement statement(conn, sql, verb);
    return statement.step() ? sqlite3_column_int64(statement.get(), 0) : 0;
}

// Our key and value columns, and no other column that a write of those two could not fill (a
// newer version's extra columns, nullable or with a default, are left to it).
bool hasExpectedColumns(const Connection& conn) {
    Statement columns(conn, "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk FROM pragma_table_info('preferences')",
                      "read the schema");
    bool keyOk = false;
    bool valueOk = false;
    bool othersFillable = true;
    while (columns.step()) {
        const std::string name = columns.text(0);
        const std::string type = columns.text(1);
        const auto notNull = sqlite3_column_int64(columns.get(), 2);
        const auto hasDefault = sqlite3_column_int64(columns.get(), 3);
        const auto primaryKey = sqlite3_column_int64(columns.get(), 4);
        if (equalsIgnoreCase(name, "key")) {
            keyOk = equalsIgnoreCase(type, "TEXT") && primaryKey == 1;
        } else if (equalsIgnoreCase(name, "value")) {
            valueOk = equalsIgnoreCase(type, "INTEGER") && notNull == 1 && primaryKey == 0;
        } else {
            othersFillable = othersFillable && primaryKey == 0 && (notNull == 0 || hasDefault == 1);
        }
    }
    return keyOk && valueOk && othersFillable;
}

// Judges what the file holds. The caller wraps it in a transaction so that all reads see one state.
Verdict inspect(const Connection& conn) {
    const std::int64_t applicationId = queryInteger(conn, "PRAGMA application_id", "read the file header");
    const std::int64_t objects = queryInteger(conn, "SELECT count(*) FROM sqlite_master", "read the schema");
    if (applicationId != 0 && applicationId != StoreApplicationId) {
        return {FileState::Foreign, fmt::format("it belongs to another application, application_id 0x{:08x}",
                                                static_cast<std::uint32_t>(applicationId))};
    }
    if (objects == 0) {
        return {FileState::Empty, {}};
    }
    if (applicationId == 0) {
        return {FileState::Foreign, "it is a SQLite database of another application"};
    }
    const std::int64_t tables = queryInteger(
        conn, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences' COLLATE NOCASE",
        "read the schema");
    if (tables != 1) {
        return {FileState::Invalid, "it has no preferences table"};
    }
    if (!hasExpectedColumns(conn)) {
        return {FileState::Invalid, "its preferences table does not have the expected columns"};
    }
    // One problem is enough to judge the file and keeps the report short.
    Statement check(conn, "PRAGMA quick_check(1)", "check the file");
    if (check.step()) {
        std::string result = check.text(0);
        if (result != "ok") {
            constexpr std::string_view Heading = "*** in database main ***\n";
            if (result.starts_with(Heading)) {
                result.erase(0, Heading.size());
            }
            return {FileState::Invalid, "it failed the integrity check: " + result};
        }
    }
    return {FileState::Valid, {}};
}

// Configures the connection, judges the file and initialises it when it is new or empty.
Verdict examine(const Connection& conn) {
    try {
        // A power cut right after a write returns must not undo it. In the default rollback-journal
        // mode FULL does not sync the directory after deleting the journal, so a journal could come
        // back and roll the write back; EXTRA syncs it.
        conn.exec("PRAGMA synchronous = EXTRA", "configure the connection");
        {
            Transaction read(conn, "BEGIN");
            Verdict verdict = inspect(conn);
            read.commit();
            if (verdict.state != FileState::Empty) {
                return verdict;
            }
        }
        // Another process may be initialising the same new file; the write lock decides who does it.
        Transaction write(conn, "BEGIN IMMEDIATE");
        Verdict verdict = inspect(conn);
        if (verdict.state == FileState::Empty) {
            const std::string setId = "PRAGMA application_id = " + std::to_string(StoreApplicationId);
            conn.exec(setId.c_str(), "initialise the file");
            conn.exec(CreateTableSql, "initialise the file");
            verdict = {FileState::Valid, {}};
        }
        write.commit();
        return verdict;
    } catch (const SqliteError& error) {
        if (!isContentDamage(error.code())) {
            throw;
        }
        return {FileState::Invalid, error.detail()};
    }
}

int timeoutMilliseconds(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) {
        return 0;
    }
    return timeout.count() > INT_MAX ? INT_MAX : static_cast<int>(timeout.count());
}

DbHandle openConnection(const std::filesystem::path& path, const std::filesystem::path& sqlitePath,
                        std::chrono::milliseconds lockTimeout) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(sqlitePath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);  // SQLite may hand out a handle even when opening fails; it must be closed too
    if (rc != SQLITE_OK) {
        Connection{db.get(), path, lockTimeout}.fail(rc, "open it");
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // SQLite silently falls back to read-only; every later write would fail.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        throw PreferenceStoreError("preference store " + path.string() + " cannot be written: the file is read-only");
    }
    sqlite3_busy_timeout(db.get(), timeoutMilliseconds(lockTimeout));
    // The file may come from anywhere; do not let its schema run anything unexpected.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

// True when the file has bytes that cannot start a SQLite database. Checked through SQLite's own file
// handle before any statement runs: SQLite would otherwise replay a leftover journal into the file
// before noticing, and a second descriptor of our own would drop this process's locks when closed.
bool holdsForeignBytes(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr ||
        file->pMethods == nullptr) {
        return false;
    }
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size == 0) {
        return false;
    }
    static constexpr char Magic[] = "SQLite format 3";  // 16 bytes with the terminating zero
    char header[sizeof Magic] = {};
    const int rc = file->pMethods->xRead(file, header, sizeof header, 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) {
        return false;  // leave read errors to SQLite, which reports them
    }
    return std::memcmp(header, Magic, sizeof header) != 0;
}

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identify(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return std::nullopt;
        }
        throw PreferenceStoreError("preference store " + path.string() +
                                   ": cannot examine the file: " + errnoText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        throw PreferenceStoreError("preference store " + path.string() + " is not a regular file");
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

// Unusable when anything is there or the name cannot be checked.
bool nameTaken(const std::string& name) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 || errno != ENOENT;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

struct Move {
    std::string from;
    std::string to;
};

struct Recovery {
    std::string reason;
    std::vector<Move> moves;  // the store file first, then its companions; an empty `to` means deleted
};

std::string invalidStore(const std::filesystem::path& path, const std::string& reason) {
    return "preference store " + path.string() + " is not a valid store (" + reason + ")";
}

bool isNoHardLinks(int error) {
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP ||
           error == ENOSYS;
}

// Moves the invalid file and its companions aside without ever replacing an existing file.
// Returns nothing when the file at `path` is no longer the one that was examined.
std::optional<Recovery> moveAside(const std::filesystem::path& path, const FileIdentity& examined,
                                  const std::string& reason) {
    if (identify(path) != examined) {
        return std::nullopt;
    }
    const std::string original = path.string();
    const std::string stamp = utcStamp();
    std::string aside;
    for (int n = 0; aside.empty(); ++n) {
        if (n == MaxAsideSuffix) {
            throw PreferenceStoreError(invalidStore(path, reason) + "; found no free name to move it aside");
        }
        std::string candidate = original + ".corrupt-" + stamp;
        if (n > 0) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        bool taken = nameTaken(candidate);
        for (const std::string_view suffix : CompanionSuffixes) {
            taken = taken || nameTaken(candidate + std::string(suffix));
        }
        if (taken) {
            continue;
        }
        // A hard link refuses an existing name, where rename would silently replace it.
        if (::link(original.c_str(), candidate.c_str()) == 0) {
            if (identify(candidate) != examined) {
                ::unlink(candidate.c_str());  // the file was replaced meanwhile; leave the newcomer alone
                return std::nullopt;
            }
            if (::unlink(original.c_str()) != 0) {
                const int error = errno;
                ::unlink(candidate.c_str());
                throw PreferenceStoreError(invalidStore(path, reason) +
                                           "; could not move it aside: " + errnoText(error));
            }
            aside = candidate;
            continue;
        }
        const int error = errno;
        if (error == EEXIST) {
            continue;
        }
        if (!isNoHardLinks(error)) {
            throw PreferenceStoreError(invalidStore(path, reason) + "; could not move it to " + candidate + ": " +
                                       errnoText(error));
        }
        // This file system has no hard links; the name was found free just above.
        if (std::rename(original.c_str(), candidate.c_str()) != 0) {
            const int renameError = errno;
            throw PreferenceStoreError(invalidStore(path, reason) + "; could not move it to " + candidate + ": " +
                                       errnoText(renameError));
        }
        aside = candidate;
    }

    Recovery recovery{reason, {{original, aside}}};
    for (const std::string_view suffix : CompanionSuffixes) {
        const std::string from = original + std::string(suffix);
        const std::string to = aside + std::string(suffix);
        if (!nameTaken(from)) {
            continue;
        }
        if (std::rename(from.c_str(), to.c_str()) == 0) {
            recovery.moves.push_back({from, to});
            continue;
        }
        const int error = errno;
        // A journal left at the old name would be applied to the new store, so it must not stay.
        if (::unlink(from.c_str()) != 0) {
            throw PreferenceStoreError(invalidStore(path, reason) + "; moved it to " + aside + " but could not move " +
                                       from + " (" + errnoText(error) + ")");
        }
        recovery.moves.push_back({from, {}});
    }
    return recovery;
}

std::string describeMoves(const Recovery& recovery) {
    std::string text = "moved it to " + recovery.moves.front().to;
    for (std::size_t i = 1; i < recovery.moves.size(); ++i) {
        const Move& move = recovery.moves[i];
        text += (i == 1 ? " (and " : ", ") + (move.to.empty() ? "deleted " + move.from : move.from + " to " + move.to);
    }
    if (recovery.moves.size() > 1) {
        text += ")";
    }
    return text;
}

void requireDirectory(const std::filesystem::path& path) {
    if (path.empty()) {
        throw PreferenceStoreError("cannot open preference store: the path is empty");
    }
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(directory, ec);
    const std::string prefix = "cannot open preference store " + path.string() + ": ";
    if (status.type() == std::filesystem::file_type::not_found) {
        throw PreferenceStoreError(prefix + "directory " + directory.string() + " does not exist");
    }
    if (ec) {
        throw PreferenceStoreError(prefix + "cannot reach directory " + directory.string() + ": " + ec.message());
    }
    if (!std::filesystem::is_directory(status)) {
        throw PreferenceStoreError(prefix + directory.string() + " is not a directory");
    }
}

// A stored value that is not an integer in the int range (a real, a text, a 64-bit number) reads
// as 0, as an absent key does; `unusable` is told what was found.
int readValue(const Connection& conn, const std::string& key, const std::function<void(const std::string&)>& unusable) {
    Statement read(conn, "SELECT value, typeof(value) FROM preferences WHERE key = ?1", "read", &key);
    read.bindText(1, key);
    if (!read.step()) {
        return 0;
    }
    const std::string found = read.text(0);
    std::string problem;
    if (sqlite3_column_type(read.get(), 0) != SQLITE_INTEGER) {
        problem = "is not an integer (" + read.text(1) + " " + printableKey(found) + ")";
    } else if (const sqlite3_int64 value = sqlite3_column_int64(read.get(), 0); value < INT_MIN || value > INT_MAX) {
        problem = "(" + found + ") is out of the range of an int";
    } else {
        return static_cast<int>(value);
    }
    unusable("preference store " + conn.path.string() + ": the value under key " + printableKey(key) + " " + problem +
             "; it reads as 0");
    return 0;
}

void writeValue(const Connection& conn, const std::string& key, int value) {
    Statement write(conn,
                    "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                    "write", &key);
    write.bindText(1, key);
    write.bindInt(2, value);
    write.step();
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path)
    : SqlitePreferenceStore(std::move(path), Options{}) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(std::move(options)) {
    requireDirectory(path_);
    // An absolute name keeps SQLite from reading names such as "file:..." as URIs.
    std::error_code ec;
    const std::filesystem::path sqlitePath = std::filesystem::absolute(path_, ec);
    if (ec) {
        throw PreferenceStoreError("cannot open preference store " + path_.string() + ": " + ec.message());
    }

    std::vector<Recovery> recoveries;
    DbHandle db;
    try {
        for (int attempt = 0; !db; ++attempt) {
            if (attempt == MaxOpenAttempts) {
                throw PreferenceStoreError("preference store " + path_.string() +
                                           " kept being replaced by another process while it was opened");
            }
            const std::optional<FileIdentity> examined = identify(path_);
            DbHandle candidate = openConnection(path_, sqlitePath, options_.lockTimeout);
            const Connection conn{candidate.get(), path_, options_.lockTimeout};
            const Verdict verdict = holdsForeignBytes(candidate.get())
                                        ? Verdict{FileState::Invalid, "file is not a database"}
                                        : examine(conn);
            if (verdict.state == FileState::Valid) {
                db = std::move(candidate);
                break;
            }
            // Leave a foreign database's WAL file unmerged, so that what is set aside or left is
            // exactly what was found.
            sqlite3_db_config(candidate.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            candidate.reset();
            if (verdict.state == FileState::Foreign) {
                throw PreferenceStoreError("preference store " + path_.string() + " is not a store of this game (" +
                                           verdict.reason + "); it is left as it is");
            }
            if (!examined) {
                continue;  // the file appeared after it was looked at; examine it again
            }
            if (std::optional<Recovery> recovery = moveAside(path_, *examined, verdict.reason)) {
                recoveries.push_back(std::move(*recovery));
            }
        }
    } catch (const PreferenceStoreError& error) {
        std::string message = error.what();
        const auto* sqliteError = dynamic_cast<const SqliteError*>(&error);
        if (sqliteError != nullptr && isLock(sqliteError->code())) {
            // Which step met the lock does not matter to the reader; that the store is held does.
            message = "preference store " + path_.string() +
                      ": could not open it: another process holds it locked (still locked after " +
                      std::to_string(options_.lockTimeout.count()) + " ms)";
        }
        if (!recoveries.empty()) {
            // The invalid file has been moved already; say where, since no report will follow.
            message += " (before that, " + invalidStore(path_, recoveries.back().reason) + "; " +
                       describeMoves(recoveries.back()) + ")";
        }
        throw PreferenceStoreError(message);
    }

    // Reported once the new store works, while the handle is still owned here in case a callback throws.
    if (options_.onRecovered) {
        for (const Recovery& recovery : recoveries) {
            options_.onRecovered(invalidStore(path_, recovery.reason) + "; " + describeMoves(recovery) +
                                 " and started an empty store");
        }
    }
    db_ = db.release();
}

SqlitePreferenceStore::~SqlitePreferenceStore() { sqlite3_close_v2(db_); }

int SqlitePreferenceStore::getInt(const std::string& key) {
    return readValue(Connection{db_, path_, options_.lockTimeout}, key, unusableValueReporter(key));
}

std::function<void(const std::string&)> SqlitePreferenceStore::unusableValueReporter(const std::string& key) {
    return [this, key](const std::string& message) {
        if (options_.onUnusableValue && reportedKeys_.insert(key).second) options_.onUnusableValue(message);
    };
}

void SqlitePreferenceStore::setInt(const std::string& key, int value) {
    writeValue(Connection{db_, path_, options_.lockTimeout}, key, value);
}

int SqlitePreferenceStore::addInt(const std::string& key, int delta) {
    const Connection conn{db_, path_, options_.lockTimeout};
    // The write lock from the start: no other process writes between the read and the write.
    Transaction add(conn, "BEGIN IMMEDIATE");
    const int sum = addSaturated(readValue(conn, key, unusableValueReporter(key)), delta);
    writeValue(conn, key, sum);
    add.commit();
    return sum;
}

bool SqlitePreferenceStore::hasKey(const std::string& key) {
    const Connection conn{db_, path_, options_.lockTimeout};
    Statement read(conn, "SELECT 1 FROM preferences WHERE key = ?1", "look up", &key);
    read.bindText(1, key);
    return read.step();
}

void SqlitePreferenceStore::deleteKey(const std::string& key) {
    const Connection conn{db_, path_, options_.lockTimeout};
    Statement remove(conn, "DELETE FROM preferences WHERE key = ?1", "delete", &key);
    remove.bindText(1, key);
    remove.step();
}

}  // namespace velquora
