// The preference store under SIGKILL: two writer processes write and delete keys through the real
// store, each on keys of its own, and are killed at random moments. After every kill the file
// must pass SQLite's integrity check, open as a valid store (never moved aside), hold every write
// that returned and none that failed, and hold each key's value from before the interrupted
// operation or after it.
//
// Usage: preference_store_crash_check [ITERATIONS] [SEED]   (defaults: 1000, 1)
// Prints the iterations, kills and lost or corrupt stores; exits 1 on any failure.

#include "platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using velquora::PreferenceStoreError;
using velquora::SqlitePreferenceStore;

constexpr int Writers = 2;
constexpr int KeysPerWriter = 6;
constexpr int MaxAcknowledgedBeforeKill = 30;
constexpr int LockedOut = 2;  // a writer's status when it could not even open the store in time

// A key's value; none when it is absent.
using Value = std::optional<int>;
using State = std::map<std::string, Value>;

struct Operation {
    std::string key;
    Value value;  // none: delete the key
};

// The operations writer `writer` performs in `iteration`, the same in the writer and the checker.
class Operations {
public:
    Operations(std::uint64_t seed, int iteration, int writer)
        : random_(seed * 1000003 + static_cast<std::uint64_t>(iteration) * 16 + static_cast<std::uint64_t>(writer)),
          prefix_(1, 'w') {
        prefix_ += std::to_string(writer);
        prefix_ += 'k';
    }
    Operation next() {
        std::uniform_int_distribution<int> key(0, KeysPerWriter - 1), value(-1000000, 1000000), kind(0, 3);
        Operation operation{prefix_ + std::to_string(key(random_)), value(random_)};
        if (kind(random_) == 0) operation.value.reset();
        return operation;
    }

private:
    std::mt19937_64 random_;
    std::string prefix_;
};

bool isLockTimeout(const PreferenceStoreError& error) {
    return std::string(error.what()).find("another process holds it locked") != std::string::npos;
}

// Writes through the store until killed, reporting each operation once it has returned: its
// number, doubled, plus one when it failed because the other writer held the lock too long (the
// store's documented error; the operation then changed nothing). Any other error ends it.
[[noreturn]] void runWriter(const fs::path& path, Operations operations, int report) {
    try {
        SqlitePreferenceStore store(path);
        for (std::uint32_t done = 0;; ++done) {
            const Operation operation = operations.next();
            std::uint32_t result = done * 2;
            try {
                if (operation.value)
                    store.setInt(operation.key, *operation.value);
                else
                    store.deleteKey(operation.key);
            } catch (const PreferenceStoreError& error) {
                if (!isLockTimeout(error)) throw;
                result += 1;
            }
            if (::write(report, &result, sizeof result) != sizeof result) ::_exit(3);
        }
    } catch (const PreferenceStoreError& error) {
        if (isLockTimeout(error)) ::_exit(LockedOut);
        std::fprintf(stderr, "writer: %s\n", error.what());
        ::_exit(3);
    }
}

// Every key of the file, read through SQLite after its integrity check; none when the check fails.
std::optional<State> readChecked(const fs::path& path, std::string& problem) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<State> state;
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (sqlite3_step(check) == SQLITE_ROW) {
        const std::string result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (result == "ok")
            state.emplace();
        else
            problem = "integrity check: " + result;
    } else {
        problem = std::string("integrity check failed to run: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    sqlite3_stmt* rows = nullptr;
    if (state && sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW)
            (*state)[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = sqlite3_column_int(rows, 1);
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return state;
}

Value valueIn(const State& state, const std::string& key) {
    const auto found = state.find(key);
    return found == state.end() ? Value{} : found->second;
}

std::string describe(const Value& value) { return value ? std::to_string(*value) : "absent"; }

}  // namespace

int main(int argc, char** argv) {
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    if (iterations <= 0) {
        std::fprintf(stderr, "usage: %s [ITERATIONS] [SEED]\n", argv[0]);
        return 2;
    }
    const velquora::testing::TempFolder folder("velquora-crash");
    const fs::path path = folder.path() / "prefs.db";
    std::mt19937_64 random(seed);
    State expected;  // what the file held after the last check
    int kills = 0, lost = 0, refused = 0, lockedOut = 0;

    for (int iteration = 0; iteration < iterations && lost == 0; ++iteration) {
        std::array<pid_t, Writers> pids{};
        std::array<int, Writers> acks{}, killAfter{};
        std::array<std::vector<bool>, Writers> failed;  // per operation reported: whether it failed
        std::array<bool, Writers> killed{};
        for (int writer = 0; writer < Writers; ++writer) {
            int pipeFds[2];
            if (::pipe(pipeFds) != 0) return 2;
            pids[writer] = ::fork();
            if (pids[writer] == 0) {
                ::close(pipeFds[0]);
                runWriter(path, Operations(seed, iteration, writer), pipeFds[1]);
            }
            ::close(pipeFds[1]);
            acks[writer] = pipeFds[0];
            killAfter[writer] = std::uniform_int_distribution<int>(0, MaxAcknowledgedBeforeKill)(random);
        }
        const auto record = [&](int writer) {
            std::uint32_t result = 0;
            if (::read(acks[writer], &result, sizeof result) != sizeof result) return false;
            failed[writer].push_back(result % 2 == 1);
            if (failed[writer].size() != result / 2 + 1) std::abort();
            return true;
        };
        // Kill each writer once it has reported its number of operations: it is then busy with the next.
        while (!killed[0] || !killed[1]) {
            std::array<pollfd, Writers> polls{};
            for (int writer = 0; writer < Writers; ++writer) {
                if (!killed[writer] && static_cast<int>(failed[writer].size()) >= killAfter[writer]) {
                    ::kill(pids[writer], SIGKILL);
                    killed[writer] = true;
                    ++kills;
                }
                polls[writer] = {killed[writer] ? -1 : acks[writer], POLLIN, 0};
            }
            if (killed[0] && killed[1]) break;
            ::poll(polls.data(), polls.size(), -1);
            for (int writer = 0; writer < Writers; ++writer) {
                if (!(polls[writer].revents & (POLLIN | POLLHUP))) continue;
                if (record(writer)) continue;
                // The writer ended by itself: locked out of the store, or an error it reported.
                int status = 0;
                ::waitpid(pids[writer], &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != LockedOut) {
                    std::fprintf(stderr, "iteration %d: writer %d failed before it was killed\n", iteration, writer);
                    return 1;
                }
                killed[writer] = true;
                ++lockedOut;
            }
        }
        for (int writer = 0; writer < Writers; ++writer) {
            ::waitpid(pids[writer], nullptr, 0);
            while (record(writer)) {
            }
            ::close(acks[writer]);
        }

        std::string problem;
        const std::optional<State> found = fs::exists(path) ? readChecked(path, problem) : State{};
        if (!found) {
            std::fprintf(stderr, "iteration %d: the store is corrupt: %s\n", iteration, problem.c_str());
            ++lost;
            break;
        }
        // Each writer's keys: every operation that returned applied, every one that failed not at
        // all, and the one in progress either not at all or wholly.
        State next = expected;
        for (int writer = 0; writer < Writers; ++writer) {
            Operations operations(seed, iteration, writer);
            for (const bool operationFailed : failed[writer]) {
                const Operation operation = operations.next();
                if (operationFailed) {
                    ++refused;
                } else {
                    next[operation.key] = operation.value;
                }
            }
            const Operation interrupted = operations.next();
            const Value foundValue = valueIn(*found, interrupted.key);
            if (foundValue == interrupted.value) next[interrupted.key] = interrupted.value;
        }
        for (const auto& [key, value] : *found)
            if (!next.contains(key)) next[key] = Value{};  // reported below as unexpected
        for (const auto& [key, value] : next) {
            if (valueIn(*found, key) != value) {
                std::fprintf(stderr, "iteration %d: key %s holds %s, expected %s\n", iteration, key.c_str(),
                             describe(valueIn(*found, key)).c_str(), describe(value).c_str());
                ++lost;
            }
        }
        std::erase_if(next, [](const auto& entry) { return !entry.second; });
        expected = next;

        // The real store accepts the file as it is: nothing moved aside.
        try {
            bool recovered = false;
            SqlitePreferenceStore::Options options;
            options.onRecovered = [&](const std::string& message) {
                std::fprintf(stderr, "iteration %d: %s\n", iteration, message.c_str());
                recovered = true;
            };
            SqlitePreferenceStore store(path, options);
            if (recovered) ++lost;
        } catch (const PreferenceStoreError& error) {
            std::fprintf(stderr, "iteration %d: %s\n", iteration, error.what());
            ++lost;
        }
    }
    std::printf(
        "%d iterations, %d writers killed, %d lost or corrupt stores (%d operations and %d openings "
        "refused as locked by the other writer)\n",
        iterations, kills, lost, refused, lockedOut);
    return lost == 0 ? 0 : 1;
}
