#pragma once
// The preference store kept in a SQLite database file.

#include "PreferenceStore.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

struct sqlite3;

namespace velquora {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    struct Options {
        // How long an operation waits for another process's lock before it fails.
        std::chrono::milliseconds lockTimeout{2000};
        // Receives a message when a file that is not a valid store was moved aside.
        std::function<void(const std::string&)> onRecovered;
        // Receives a message, once per key, when a stored value is not an integer in the int
        // range; such a value reads as 0.
        std::function<void(const std::string&)> onUnusableValue;
    };

    // Opens or creates the store at `path`. A file that is not a valid store is renamed to
    // `<path>.corrupt-YYYYMMDD-HHMMSS` (reported through onRecovered) and an empty store is
    // started in its place; another application's SQLite database is left as it is. A store
    // with more tables, or more columns that a write need not fill, is used as it is. Throws
    // PreferenceStoreError when the file cannot be opened, created or moved aside, is another
    // application's, or stays locked by another process past the lock timeout.
    // (Two constructors rather than `Options options = {}`: a nested type with member
    // initializers cannot be a default argument inside its own enclosing class.)
    explicit SqlitePreferenceStore(std::filesystem::path path);
    SqlitePreferenceStore(std::filesystem::path path, Options options);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    bool hasKey(const std::string& key) override;
    void deleteKey(const std::string& key) override;
    int addInt(const std::string& key, int delta) override;

    const std::filesystem::path& path() const { return path_; }

private:
    std::function<void(const std::string&)> unusableValueReporter(const std::string& key);

    std::filesystem::path path_;
    Options options_;
    sqlite3* db_ = nullptr;
    std::set<std::string> reportedKeys_;  // keys whose unusable value has been reported
};

}  // namespace velquora
