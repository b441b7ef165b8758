// The preference store opening a fuzzed file. The first byte picks what the rest makes:
//   0: the database file's bytes, as they stand;
//   1: a valid store with a few keys, its bytes then overwritten at fuzzed offsets;
//   2: a SQLite database whose application id, table, columns and values the bytes choose;
//   3: a valid store and, beside it, a journal of fuzzed bytes.
// The store must open the file or move it aside and report it, with the bytes moved aside
// exactly those it found (a leftover journal may first be replayed, as SQLite does); it may
// also refuse with PreferenceStoreError, leaving the file as it was. It never crashes.

#include "platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes bytes from the front of the input; zeros once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t next32() { return next() | next() << 8 | next() << 16 | static_cast<std::uint32_t>(next()) << 24; }
    std::string rest() {
        std::string text(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return text;
    }
    bool done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const fs::path& folder() {
    static const velquora::testing::TempFolder folder("velquora-store-fuzz");
    return folder.path();
}

void validStore(const fs::path& path) {
    velquora::SqlitePreferenceStore store(path);
    store.setInt("Quest", 3);
    store.setInt("TotalScore", 1500);
    store.setInt("car1", -1);
}

// A database the bytes describe; SQL errors leave it as far as it got.
void describedDatabase(const fs::path& path, Bytes& bytes) {
    static const char* const Types[] = {"TEXT", "INTEGER", "BLOB", "REAL", "", "text", "INT"};
    static const char* const Constraints[] = {"", " PRIMARY KEY", " NOT NULL", " PRIMARY KEY NOT NULL", " UNIQUE"};
    static const char* const Names[] = {"key", "value", "KEY", "Value", "other"};
    static const char* const Tables[] = {"preferences", "PREFERENCES", "prefs", "preferences_old"};
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::string sql = "PRAGMA application_id = " +
                      std::to_string(static_cast<std::int32_t>(bytes.next() % 2 ? 0x56515052 : bytes.next32())) + ";";
    sql += std::string("CREATE TABLE ") + Tables[bytes.next() % 4] + "(";
    const int columns = 1 + bytes.next() % 3;
    for (int i = 0; i < columns; ++i) {
        const char* name = Names[bytes.next() % 5];
        const char* type = Types[bytes.next() % 7];
        const char* constraint = Constraints[bytes.next() % 5];
        sql += std::string(i ? ", " : "") + name + " " + type + constraint;
    }
    sql += ");";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    for (int row = 0; row < 4 && !bytes.done(); ++row) {
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(db, ("INSERT INTO " + std::string(Tables[0]) + " VALUES(?1, ?2)").c_str(), -1, &insert,
                               nullptr) != SQLITE_OK)
            break;
        for (int column = 1; column <= 2; ++column) {
            switch (bytes.next() % 5) {
                case 0:
                    sqlite3_bind_int64(insert, column, static_cast<std::int64_t>(bytes.next32()) << bytes.next() % 32);
                    break;
                case 1:
                    sqlite3_bind_text(insert, column, "Quest", -1, SQLITE_STATIC);
                    break;
                case 2:
                    sqlite3_bind_double(insert, column, bytes.next32() / 7.0);
                    break;
                case 3:
                    sqlite3_bind_blob(insert, column, "\0\1", 2, SQLITE_STATIC);
                    break;
                default:
                    sqlite3_bind_null(insert, column);
            }
        }
        sqlite3_step(insert);
        sqlite3_finalize(insert);
    }
    sqlite3_close(db);
}

// Reads and writes a little through an opened store; stored values that are no ints read as 0,
// and a write or an addition that returned is read back.
void use(velquora::SqlitePreferenceStore& store) {
    for (const char* key : {"Quest", "TotalScore", "car1", "missing"}) {
        try {
            store.getInt(key);
            store.hasKey(key);
        } catch (const velquora::PreferenceStoreError&) {
        }
    }
    store.setInt("Quest", 4);
    if (store.getInt("Quest") != 4) std::abort();
    store.deleteKey("car1");
    if (store.hasKey("car1")) std::abort();
    // Whatever the fuzzed value was, an addition starts from an int.
    const int sum = store.addInt("TotalScore", 500);
    if (store.getInt("TotalScore") != sum) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const fs::path path = dir / "prefs.db";

    Bytes bytes(data, size);
    const int mode = bytes.next() % 4;
    switch (mode) {
        case 0:
            writeBytes(path, bytes.rest());
            break;
        case 1: {
            validStore(path);
            std::string file = readBytes(path);
            while (!bytes.done()) {
                const std::size_t offset = (bytes.next() | bytes.next() << 8) % file.size();
                file[offset] = static_cast<char>(bytes.next());
            }
            writeBytes(path, file);
            break;
        }
        case 2:
            describedDatabase(path, bytes);
            break;
        default:
            validStore(path);
            writeBytes(dir / "prefs.db-journal", bytes.rest());
    }
    const std::string found = readBytes(path);

    std::vector<std::string> reports;
    velquora::SqlitePreferenceStore::Options options;
    options.lockTimeout = std::chrono::milliseconds(0);
    options.onRecovered = [&](const std::string& report) { reports.push_back(report); };
    std::unique_ptr<velquora::SqlitePreferenceStore> store;
    try {
        store = std::make_unique<velquora::SqlitePreferenceStore>(path, options);
    } catch (const velquora::PreferenceStoreError&) {
        if (mode != 3 && readBytes(path) != found) std::abort();
        return 0;
    }
    if (!reports.empty()) {
        // Exactly one database was moved aside, holding what was found; SQLite's companion files
        // (a header that asks for write-ahead logging makes SQLite create them) go with it.
        const auto companion = [](const std::string& name) {
            return name.ends_with("-journal") || name.ends_with("-wal") || name.ends_with("-shm");
        };
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir))
            if (const std::string name = entry.path().filename().string();
                name.starts_with("prefs.db.corrupt-") && !companion(name))
                aside.push_back(entry.path());
        if (aside.size() != 1 || reports.size() != 1) std::abort();
        if (mode != 3 && readBytes(aside.front()) != found) std::abort();
    }
    try {
        use(*store);
    } catch (const velquora::PreferenceStoreError&) {
    }
    return 0;
}
