// The preference store when the system fails it: a full disk, a file it may not write, its
// folder gone, two processes writing at once. Each is a clear error (or a wait), and nothing
// committed is lost. Each fault is made in a child process, so that limits and dropped rights
// stay there.

#include "platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace velquora {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SQLite's verdict on the file: "ok" when intact.
std::string integrity(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* check = nullptr;
    std::string result = "cannot check";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

// Root may read and write any file; without these rights it meets the permission bits as others do.
void dropFileOverride() {
    if (::geteuid() != 0) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    ::syscall(SYS_capget, &header, data);
    for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        data[0].effective &= ~(1u << right);
        data[0].permitted &= ~(1u << right);
    }
    ::syscall(SYS_capset, &header, data);
}

// Starts `body` in a child process, which leaves with the status it returns (3 when it throws).
pid_t startChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 3;
        try {
            status = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child: %s\n", error.what());
        }
        std::fflush(stderr);
        ::_exit(status);
    }
    return child;
}

// The child's exit status (0 when it passed, after printing why not otherwise), or 128 + its signal.
int waitChild(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int inChild(const std::function<int()>& body) { return waitChild(startChild(body)); }

// Whether `message` holds `part`; prints it when not.
bool mentions(const std::string& message, const std::string& part) {
    if (message.find(part) != std::string::npos) return true;
    std::fprintf(stderr, "message \"%s\" does not mention \"%s\"\n", message.c_str(), part.c_str());
    return false;
}

class PreferenceStoreFault : public ::testing::Test {
protected:
    const testing::TempFolder folder{"velquora-fault"};
    const fs::path dir = folder.path(), path = dir / "prefs.db";
};

std::string keyNumber(int i) { return "key-" + std::to_string(i) + std::string(200, '.'); }

TEST_F(PreferenceStoreFault, AFullDiskFailsTheWriteNamingTheStoreAndKeepsEveryEarlierOne) {
    SqlitePreferenceStore(path).setInt("before", 7);
    const auto size = fs::file_size(path);
    // Writes until the file-size limit stops one; leaves the number that returned as its status.
    const int written = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{size + 32768, size + 32768};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SqlitePreferenceStore store(path);
        for (int i = 0; i < 250; ++i) {
            try {
                store.setInt(keyNumber(i), i);
            } catch (const PreferenceStoreError& error) {
                const bool clear =
                    mentions(error.what(), "preference store " + path.string() + ": could not write key");
                return clear ? i : 255;
            }
        }
        return 254;  // never full
    });
    ASSERT_GT(written, 0);
    ASSERT_LT(written, 250) << "254: the limit stopped no write; 255: the message is unclear";
    EXPECT_EQ(integrity(path), "ok");
    SqlitePreferenceStore store(path);
    EXPECT_EQ(store.getInt("before"), 7);
    for (int i = 0; i < written; ++i) ASSERT_EQ(store.getInt(keyNumber(i)), i) << i;
    EXPECT_FALSE(store.hasKey(keyNumber(written))) << "the failed write left nothing behind";
    store.setInt(keyNumber(written), written);  // with room again, writes go on
    EXPECT_EQ(SqlitePreferenceStore(path).getInt(keyNumber(written)), written);
}

TEST_F(PreferenceStoreFault, AStoreFileOrFolderThatMayNotBeWrittenIsAnErrorAndKeepsItsBytes) {
    SqlitePreferenceStore(path).setInt("Quest", 3);
    const std::string bytes = readBytes(path);

    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(inChild([&] {
                  dropFileOverride();
                  try {
                      SqlitePreferenceStore store(path);
                  } catch (const PreferenceStoreError& error) {
                      return mentions(error.what(), path.string() + " cannot be written: the file is read-only") ? 0
                                                                                                                 : 2;
                  }
                  return 1;
              }),
              0)
        << "1: opened";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    // A folder that may not be written: no journal can be made beside the file, so writes fail.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(inChild([&] {
                  dropFileOverride();
                  SqlitePreferenceStore store(path);
                  if (store.getInt("Quest") != 3) return 4;
                  try {
                      store.setInt("Quest", 4);
                  } catch (const PreferenceStoreError& error) {
                      return mentions(error.what(),
                                      "preference store " + path.string() + ": could not write key \"Quest\"")
                                 ? 0
                                 : 2;
                  }
                  return 1;
              }),
              0)
        << "1: the write returned; 4: the value was not read";
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_EQ(SqlitePreferenceStore(path).getInt("Quest"), 3);
}

TEST_F(PreferenceStoreFault, AStoreWhoseFolderDisappearsFailsItsWritesNamingIt) {
    const fs::path folder = dir / "saves";
    fs::create_directory(folder);
    SqlitePreferenceStore store(folder / "prefs.db");
    store.setInt("Quest", 2);
    fs::remove_all(folder);
    try {
        store.setInt("Quest", 3);
        ADD_FAILURE() << "the write returned with its folder gone";
    } catch (const PreferenceStoreError& error) {
        EXPECT_TRUE(mentions(error.what(), "preference store " + (folder / "prefs.db").string() + ": could not write"));
    }
    EXPECT_FALSE(fs::exists(folder)) << "nothing is made in its place";
}

std::string writerKey(const char* prefix, int i) {
    std::string key = prefix;
    key += std::to_string(i);
    return key;
}

bool isLockTimeout(const PreferenceStoreError& error) {
    return std::string(error.what()).find("another process holds it locked (still locked after") != std::string::npos;
}

// Two processes writing at once wait for each other's lock. A process kept out past the timeout
// (the other writing without a pause, as here) gets the documented lock error and its write
// changes nothing; every write that returned is kept.
TEST_F(PreferenceStoreFault, TwoProcessesWritingAtOnceKeepEveryWriteThatReturned) {
    SqlitePreferenceStore(path).setInt("start", 1);
    constexpr int Writes = 150;
    constexpr int LockedOut = 4;
    struct Writer {
        const char* prefix;
        int results[2];  // a pipe: '1' for each write that returned, '0' for each refused as locked
        pid_t pid;
    };
    Writer writers[] = {{"a", {}, 0}, {"b", {}, 0}};
    for (Writer& writer : writers) {
        ASSERT_EQ(::pipe(writer.results), 0);
        writer.pid = startChild([this, &writer] {
            ::close(writer.results[0]);
            std::string results;
            try {
                SqlitePreferenceStore store(path);
                for (int i = 0; i < Writes; ++i) {
                    try {
                        store.setInt(writerKey(writer.prefix, i), i);
                        results += '1';
                    } catch (const PreferenceStoreError& error) {
                        if (!isLockTimeout(error)) throw;
                        results += '0';
                    }
                }
            } catch (const PreferenceStoreError& error) {
                if (!isLockTimeout(error) || !results.empty()) throw;
                return LockedOut;
            }
            return ::write(writer.results[1], results.data(), results.size()) == Writes ? 0 : 5;
        });
        ::close(writer.results[1]);
    }
    for (Writer& writer : writers) {
        const int status = waitChild(writer.pid);
        EXPECT_TRUE(status == 0 || status == LockedOut) << writer.prefix << " ended with " << status;
        char results[Writes] = {};
        const ssize_t count = ::read(writer.results[0], results, sizeof results);
        ::close(writer.results[0]);
        EXPECT_EQ(count, status == 0 ? Writes : 0);
        SqlitePreferenceStore store(path);
        for (int i = 0; i < Writes; ++i) {
            const std::string key = writerKey(writer.prefix, i);
            const bool returned = i < count && results[i] == '1';
            EXPECT_EQ(store.hasKey(key), returned) << key;
            if (returned) {
                EXPECT_EQ(store.getInt(key), i) << key;
            }
        }
    }
    EXPECT_EQ(integrity(path), "ok");
}

}  // namespace
}  // namespace velquora
