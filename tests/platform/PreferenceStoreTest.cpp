/*
 * Checks preference stores in two stages: one set of typed tests runs on both a memory and an
 * SQLite store through their common interface, then further tests look at the SQLite store and the
 * files it leaves. Those further tests mostly prepare a file at `storePath()`, from raw bytes, a
 * separate SQLite connection or an earlier store, and then open a store on it. Results are read
 * back as values, folder listings, file bytes, and the text of callback messages or exceptions.
 * Set-up connections are closed before the store under test opens; the lock test instead keeps one
 * open on purpose.
 */
#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace velquora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every test gets its own empty directory, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    // Names the file without creating it, so each test decides whether a store meets no file, an
    // empty one or a prepared one.
    fs::path storePath() const { return dir_ / "prefs.db"; }

    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order. Sorting also puts "prefs.db" before any longer
        // name that starts with it, which lets a test take `files[1]` as the copy set aside.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay declared before `dir_`, whose initialiser calls `folder_.path()`; members are
    // constructed in order of declaration.
    const testing::TempFolder folder_{"velquora-prefs"};
    const fs::path dir_ = folder_.path();
};

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, so this
// cannot tell a missing file from an empty one.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The assertion needs a void function and leaves only this one when it
// fails, so a caller that must stop has to check `HasFatalFailure()` itself.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// A plain SQLite connection, standing for another program working on the same file.
class RawDb {
public:
    // `sqlite3_open` makes a missing database, which the test of foreign databases needs after
    // removing the file. The result is not looked at here: a failed open shows up as a message
    // from the next `exec`.
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // The object owns its connection; a copy would close the same handle a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Empty on success, else SQLite's message.
    std::string exec(const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        // The text is copied before SQLite's buffer is freed on the next line. SQLite may fail
        // without giving a message, and "failed" then keeps the result from being empty, which
        // would mean success.
        std::string message = rc == SQLITE_OK ? "" : (error != nullptr ? error : "failed");
        sqlite3_free(error);
        return message;
    }

private:
    sqlite3* db_ = nullptr;
};

// The connection lives only for this call, so no lock of its own is left when a store opens the
// file next.
void runSql(const fs::path& path, const std::string& sql) {
    RawDb db(path);
    ASSERT_EQ(db.exec(sql), "");
}

// The callback holds a reference to `messages`, so the vector must outlive any store opened with
// these options; the tests declare it first. One vector may serve several stores and then gathers
// the reports of them all.
SqlitePreferenceStore::Options recordingOptions(std::vector<std::string>& messages) {
    SqlitePreferenceStore::Options options;
    options.onRecovered = [&messages](const std::string& message) { messages.push_back(message); };
    return options;
}

// ---------------------------------------------------------------------------------------------
// Behaviour every store shares. The file store must also give the same answers after reopening.

struct MemoryKind {
    // Turns `reopen()` into a no-op: a memory store made anew would be empty, so checks after
    // reopening repeat on the same object.
    static constexpr bool Persistent = false;
    static std::unique_ptr<PreferenceStore> open(const fs::path&) { return std::make_unique<MemoryPreferenceStore>(); }
};

struct SqliteKind {
    static constexpr bool Persistent = true;
    static std::unique_ptr<PreferenceStore> open(const fs::path& path) {
        return std::make_unique<SqlitePreferenceStore>(path);
    }
};

// GoogleTest puts this name into the suite's name where it would otherwise use the type's index.
// It depends only on `Persistent`, so a further kind would need a test of its own here to get a
// distinct name.
struct KindNames {
    template <class Kind>
    static std::string GetName(int) {
        return Kind::Persistent ? "Sqlite" : "Memory";
    }
};

// Holds one store of the given kind from `SetUp` to `TearDown`. Tests fetch it through `store()`
// each time, because `reopen()` destroys the object and a reference kept across that call would
// dangle.
template <class Kind>
class PreferenceStoreBehaviour : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        store_ = Kind::open(storePath());
    }

    void TearDown() override {
        // Closes the store while its folder still exists; the folder goes later, with the base
        // class's members.
        store_.reset();
        TempDirTest::TearDown();
    }

    void reopen() {
        if constexpr (Kind::Persistent) {
            // The old store is closed before the new one is made. Assigning directly would open
            // the second while the first still held the file, and the values might not have come
            // from a fresh start.
            store_.reset();
            store_ = Kind::open(storePath());
        }
    }

    PreferenceStore& store() { return *store_; }

private:
    std::unique_ptr<PreferenceStore> store_;
};

using StoreKinds = ::testing::Types<MemoryKind, SqliteKind>;
// Each typed test below is built once for each kind. Its fixture depends on the type parameter,
// which is why inherited members are reached through `this->`.
TYPED_TEST_SUITE(PreferenceStoreBehaviour, StoreKinds, KindNames);

TYPED_TEST(PreferenceStoreBehaviour, AbsentKeyReadsZeroAndDeletingItIsHarmless) {
    EXPECT_EQ(this->store().getInt("never-written"), 0);
    EXPECT_FALSE(this->store().hasKey("never-written"));
    EXPECT_NO_THROW(this->store().deleteKey("never-written"));
    // Checked again after reopening, so that a deletion that wrongly left an entry in the file
    // would show.
    this->reopen();
    EXPECT_FALSE(this->store().hasKey("never-written"));
    EXPECT_EQ(this->store().getInt("never-written"), 0);
}

TYPED_TEST(PreferenceStoreBehaviour, EveryKeyKeepsItsOwnValueAcrossReopening) {
    // Keys that differ only in case, trailing space or bytes after a zero must stay apart,
    // and SQL inside a key must be stored as text, never run.
    const std::vector<std::pair<std::string, int>> entries = {
        {"volume", 7},
        {"Volume", 8},
        {"volume ", 9},
        {"", 10},
        {"a'; DROP TABLE x; --", 11},
        {"x'); DROP TABLE preferences; --", 12},
        {"say \"hi\" with spaces\tand tabs\n", 13},
        {"ünïcødé ключ 鍵 🎮", 14},
        {"\xff\xfe not UTF-8", 18},
        {std::string("zero\0after", 10), 15},
        {"zero", 16},
        {std::string(5000, 'k'), 17},
        {"stored-zero", 0},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"minus-one", -1},
    };
    // All keys are written before any is read, so two keys that were treated as one would show the
    // later value: were case ignored, "volume" would read 8 and not 7. The explicit length 10
    // keeps the bytes after the zero (4 + 1 + 5); without it the key would end at "zero" and equal
    // the next one.
    for (const auto& [key, value] : entries) {
        this->store().setInt(key, value);
    }
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
        for (const auto& [key, value] : entries) {
            // Asked apart from the value, because "stored-zero" reads 0 just as an absent key
            // does.
            EXPECT_TRUE(this->store().hasKey(key)) << key;
            EXPECT_EQ(this->store().getInt(key), value) << key;
        }
        // Sets up the second pass; the reopening that ends the second pass is followed by no
        // check.
        this->reopen();
    }
}

TYPED_TEST(PreferenceStoreBehaviour, WritingAKeyAgainReplacesItsValue) {
    this->store().setInt("level", 3);
    this->store().setInt("level", -40);
    this->reopen();
    EXPECT_EQ(this->store().getInt("level"), -40);
}

TYPED_TEST(PreferenceStoreBehaviour, DeletedKeyIsGoneWhileOthersStay) {
    // A key with a quote in it shows that deletion, like writing, takes the key as plain text. Its
    // neighbour "kept" would be lost if the SQL were run or the deletion reached too far.
    this->store().setInt("a'; DROP TABLE x; --", 5);
    this->store().setInt("kept", 6);
    this->store().deleteKey("a'; DROP TABLE x; --");
    this->reopen();
    EXPECT_FALSE(this->store().hasKey("a'; DROP TABLE x; --"));
    EXPECT_EQ(this->store().getInt("a'; DROP TABLE x; --"), 0);
    EXPECT_EQ(this->store().getInt("kept"), 6);
    EXPECT_NO_THROW(this->store().deleteKey("a'; DROP TABLE x; --"));
}

// ---------------------------------------------------------------------------------------------
// The file store: recovery, sharing between processes, locks and unusable paths.

using SqlitePreferenceStoreTest = TempDirTest;

TEST_F(SqlitePreferenceStoreTest, ZeroByteFileIsInitialisedInPlaceWithoutRecovery) {
    writeBytes(storePath(), "");
    // Shared by both openings below, so a report from either would fail the check. The inner block
    // closes the first store, which makes the second read what reached the file.
    std::vector<std::string> messages;
    {
        SqlitePreferenceStore store(storePath(), recordingOptions(messages));
        store.setInt("volume", 4);
    }
    SqlitePreferenceStore store(storePath(), recordingOptions(messages));
    EXPECT_EQ(store.getInt("volume"), 4);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"prefs.db"});
}

// One way to make a file that is no valid store. `make` runs on the store path before the store is
// opened, and `name` becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
struct InvalidFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // expected inside the report
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it the struct would
// appear as raw bytes.
void PrintTo(const InvalidFileCase& c, std::ostream* os) { *os << c.name; }

class InvalidStoreFileTest : public TempDirTest, public ::testing::WithParamInterface<InvalidFileCase> {};

// The same 5023 bytes on each call (23 of text, then 5000), so a test can compare against them.
// The formula starts 11, 48, 85 and, as 37 is odd, goes through all 256 byte values before
// repeating, zero and line ends included.
std::string garbageBytes() {
    std::string bytes = "this is not a database\n";
    for (int i = 0; i < 5000; ++i) {
        bytes += static_cast<char>((i * 37 + 11) % 256);
    }
    return bytes;
}

// A real store with the pages after the first overwritten; the file header stays intact.
void makeDamagedStore(const fs::path& path) {
    SqlitePreferenceStore(path).setInt("volume", 9);
    // Adds 300 rows with keys of about 65 characters, some 20 KB, so that the file grows well past
    // the part overwritten below. The insert names no columns and relies on the table having just
    // a key and a value, in that order.
    runSql(path,
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
           "INSERT INTO preferences SELECT printf('key-%d-%.60c', i, 'p'), i FROM n;");
    std::string bytes = readBytes(path);
    // Keeps the loop within the string: it writes up to offset 12287, so a shorter file must stop
    // here.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // With 4096-byte pages this covers the second and third page. The first stays whole, so SQLite
    // still takes the file for a database and the damage has to be found by the integrity check.
    for (std::size_t i = 4096; i < 3 * 4096; ++i) {
        bytes[i] = static_cast<char>(0xA5);
    }
    writeBytes(path, bytes);
}

// The cases fail at different depths: bytes SQLite rejects outright, sound databases with the
// wrong columns, and a right layout on damaged pages. `reason` ties each to the check expected to
// catch it.
const InvalidFileCase InvalidFiles[] = {
    {"GarbageBytes", [](const fs::path& p) { writeBytes(p, garbageBytes()); }, "file is not a database"},
    {"TruncatedHeader", [](const fs::path& p) { writeBytes(p, "SQLite"); }, "file is not a database"},
    {"OurApplicationIdButOtherColumns",
     [](const fs::path& p) {
         // Starting from a real store gives the file its application id, so only the replaced
         // table is wrong. The row 'volume' = 9 is there to show that nothing is carried over into
         // the new store.
         SqlitePreferenceStore(p).setInt("volume", 9);
         runSql(p,
                "DROP TABLE preferences; CREATE TABLE preferences(name TEXT, score REAL);"
                "INSERT INTO preferences VALUES('volume', 9);");
     },
     "expected columns"},
    {"OurApplicationIdAndAColumnNoWriteCanFill",
     [](const fs::path& p) {
         // SQLite adds a NOT NULL column only with a default, so the table is rebuilt through
         // `copy` to lose that default. What remains is an `owner` column that rejects an insert
         // giving just key and value.
         SqlitePreferenceStore(p).setInt("volume", 9);
         runSql(p, "ALTER TABLE preferences ADD COLUMN owner TEXT NOT NULL DEFAULT 'x';"
                   "CREATE TABLE copy AS SELECT * FROM preferences; DROP TABLE preferences;"
                   "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, owner TEXT NOT NULL);"
                   "INSERT INTO preferences SELECT * FROM copy; DROP TABLE copy;");
     },
     "expected columns"},
    {"DamagedPages", makeDamagedStore, "integrity check"},
};

// Names the tests after their cases; GoogleTest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Files, InvalidStoreFileTest, ::testing::ValuesIn(InvalidFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets a zone far from UTC for one test, so that a local time stamp would show.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // Copies the text, since the pointer from `getenv` may no longer hold the old value
            // once `setenv` has run.
            old_ = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was not set is removed again, not set to an empty text, which is a
        // different state. `tzset` makes the C library take up the change.
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

TEST_P(InvalidStoreFileTest, IsKeptAsideUnchangedReportedAndReplacedByAnEmptyStore) {
    // In this POSIX form a minus sign means ahead of UTC: at 12:00 UTC local time is 17:45. A
    // stamp in local time would thus lie in the future and fail the upper bound below.
    const ScopedTimeZone zone("UTC-05:45");
    GetParam().make(storePath());
    // An assertion that fails inside `make` leaves only that function; without this check the test
    // would go on with a half-made file.
    ASSERT_FALSE(HasFatalFailure());
    const std::string original = readBytes(storePath());
    // Taken before the store opens, in whole seconds like the stamp, so a recovery within the same
    // second still passes the lower bound.
    const std::time_t before = std::time(nullptr);

    std::vector<std::string> messages;
    {
        SqlitePreferenceStore store(storePath(), recordingOptions(messages));
        EXPECT_FALSE(store.hasKey("volume"));
        EXPECT_EQ(store.getInt("volume"), 0);
        store.setInt("volume", 3);
    }

    const std::vector<std::string> files = filesInDir();
    ASSERT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
    const std::string asideName = files[1];
    std::smatch stamp;
    const std::regex pattern(R"(prefs\.db\.corrupt-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2}))");
    ASSERT_TRUE(std::regex_match(asideName, stamp, pattern)) << asideName;
    std::tm parts{};
    // `tm` counts years from 1900 and months from 0, so year 2000 becomes 100 and month 01 becomes
    // 0.
    parts.tm_year = std::stoi(stamp[1]) - 1900;
    parts.tm_mon = std::stoi(stamp[2]) - 1;
    parts.tm_mday = std::stoi(stamp[3]);
    parts.tm_hour = std::stoi(stamp[4]);
    parts.tm_min = std::stoi(stamp[5]);
    parts.tm_sec = std::stoi(stamp[6]);
    // Reads the parts as UTC; `mktime` would apply the zone set above and hide a local stamp.
    const std::time_t stamped = ::timegm(&parts);
    EXPECT_GE(stamped, before);  // a UTC time of this run
    EXPECT_LE(stamped, std::time(nullptr));

    // Compared inside `EXPECT_TRUE` so that a failure prints the sentence and not thousands of
    // binary bytes.
    EXPECT_TRUE(readBytes(dir_ / asideName) == original) << "the file set aside differs from the original";

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(storePath().string() + " is not a valid store"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("moved it to " + (dir_ / asideName).string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(GetParam().reason), std::string::npos) << messages[0];

    // The new store is a valid one: reopening keeps the value and reports nothing.
    SqlitePreferenceStore reopened(storePath(), recordingOptions(messages));
    EXPECT_EQ(reopened.getInt("volume"), 3);
    // The vector still holds the report of the first opening, so 1 means that this opening added
    // none.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, RecoveryNeverReplacesEarlierCopiesAndTakesTheJournalAlong) {
    const std::string garbage = garbageBytes();
    writeBytes(storePath(), garbage);
    writeBytes(dir_ / "prefs.db-journal", "journal of the damaged file");
    // Copies from earlier recoveries under every name this run could pick.
    const std::time_t now = std::time(nullptr);
    std::vector<std::pair<fs::path, std::string>> earlier;
    // Takes twelve names, from one second before now to ten after, because the second in which the
    // store will recover is not known. The test counts on the opening below falling inside that
    // span.
    for (std::time_t t = now - 1; t <= now + 10; ++t) {
        std::tm parts{};
        ::gmtime_r(&t, &parts);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
        earlier.emplace_back(dir_ / ("prefs.db.corrupt-" + std::string(stamp)), "earlier copy " + std::string(stamp));
        writeBytes(earlier.back().first, earlier.back().second);
    }

    std::vector<std::string> messages;
    SqlitePreferenceStore store(storePath(), recordingOptions(messages));
    store.setInt("volume", 1);

    fs::path aside;
    for (const auto& [copy, content] : earlier) {
        EXPECT_EQ(readBytes(copy), content);
        // With the plain name taken, the copy is expected under the same stamp plus "-1". Which
        // stamp was used is unknown, so each is tried.
        if (fs::exists(copy.string() + "-1")) {
            aside = copy.string() + "-1";
        }
    }
    ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(filesInDir());
    EXPECT_TRUE(readBytes(aside) == garbage);
    // SQLite looks for a journal under the database's name plus "-journal", so the moved journal
    // must follow the new name to stay paired with its file.
    EXPECT_EQ(readBytes(aside.string() + "-journal"), "journal of the damaged file");
    // A journal left here would carry the name that belongs to the new, unrelated database.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db-journal"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("moved it to " + aside.string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(aside.string() + "-journal"), std::string::npos) << messages[0];
}

TEST_F(SqlitePreferenceStoreTest, WriteFromOneProcessIsReadByTheNext) {
    // The temporary store closes at the end of this statement, before the fork: an SQLite
    // connection must not be carried into a child process.
    SqlitePreferenceStore(storePath()).setInt("from-parent", 11);

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child has its own copy of the test's memory, so a failed expectation there would not
    // reach the parent; it answers by exit code alone. A wrong value gives 2 and the write still
    // goes ahead, and an exception from either step gives 3.
    if (child == 0) {
        int code = 0;
        try {
            SqlitePreferenceStore store(storePath());
            code = store.getInt("from-parent") == 11 ? 0 : 2;
            store.setInt("from-child", 22);
        } catch (...) {
            code = 3;
        }
        // Leaves without closing the store: the write must already be on disk.
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only when the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: child did not see the parent's value, 3: child threw";

    SqlitePreferenceStore store(storePath());
    EXPECT_EQ(store.getInt("from-child"), 22);
}

TEST_F(SqlitePreferenceStoreTest, LockHeldByAnotherConnectionFailsOpenAndWritesWithinTheTimeout) {
    SqlitePreferenceStore::Options options;
    // Short, because three operations below each wait it out: about 150 ms in all, against 6 s
    // with the default.
    options.lockTimeout = 50ms;
    SqlitePreferenceStore store(storePath(), options);
    store.setInt("k", 1);

    RawDb other(storePath());
    // Takes the lock at once and shuts out readers as well as writers, which is why `getInt` is
    // expected to fail too. The store was opened and written first, so the file already has its
    // table.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), "");

    // Expects `operation` to throw the store's own error, and that the message names the file, the
    // cause and the time waited. Another type of exception passes through and fails the test.
    const auto expectLockError = [&](const std::function<void()>& operation) {
        try {
            operation();
            ADD_FAILURE() << "no error while the file was locked";
        } catch (const PreferenceStoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(storePath().string()), std::string::npos) << message;
            EXPECT_NE(message.find("another process holds it locked"), std::string::npos) << message;
            // The configured timeout is the one in use, not the 2 s default.
            EXPECT_NE(message.find("still locked after 50 ms"), std::string::npos) << message;
        }
    };
    expectLockError([&] { store.setInt("k", 5); });
    expectLockError([&] { store.getInt("k"); });
    expectLockError([&] { SqlitePreferenceStore second(storePath(), options); });

    ASSERT_EQ(other.exec("ROLLBACK"), "");
    EXPECT_EQ(store.getInt("k"), 1);  // the refused write left nothing behind
    store.setInt("k", 2);
    EXPECT_EQ(SqlitePreferenceStore(storePath()).getInt("k"), 2);
}

TEST_F(SqlitePreferenceStoreTest, UnopenablePathThrowsNamingIt) {
    fs::create_directory(dir_ / "a-directory");
    writeBytes(dir_ / "a-file", "x");
    // Three different obstacles: the parent folder is missing, the path is itself a folder, and
    // the parent is a plain file.
    const fs::path paths[] = {
        dir_ / "missing" / "prefs.db",
        dir_ / "a-directory",
        dir_ / "a-file" / "prefs.db",
    };
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        try {
            SqlitePreferenceStore store(path);
            ADD_FAILURE() << "opened";
        } catch (const PreferenceStoreError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
    // A failed opening must not change anything: no missing folder is made, and what stood in the
    // way is still there.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_TRUE(fs::is_directory(dir_ / "a-directory"));
    EXPECT_EQ(readBytes(dir_ / "a-file"), "x");
}

TEST_F(SqlitePreferenceStoreTest, StoredValueThatIsNoIntReadsZeroReportedOnceAndIsReplacedByAnAddition) {
    SqlitePreferenceStore(storePath()).setInt("k", 1);
    // The values are 2^40, one below the smallest int, a text, a fraction and a blob. Cut to 32
    // bits, 2^40 would also give 0, so the report is what shows that it was noticed; the second
    // would turn into 2147483647.
    for (const char* stored : {"1099511627776", "-2147483649", "'seven'", "2.5", "x'00ff'"}) {
        SCOPED_TRACE(stored);
        // Without a WHERE clause this changes each row, and "k" is the only one. It also
        // overwrites the 500 left by the round before.
        runSql(storePath(), std::string("UPDATE preferences SET value = ") + stored);
        std::vector<std::string> messages;
        SqlitePreferenceStore::Options options;
        options.onUnusableValue = [&](const std::string& message) { messages.push_back(message); };
        SqlitePreferenceStore store(storePath(), options);
        EXPECT_EQ(store.getInt("k"), 0);
        // The second read must give 0 again without a second report, which the count below checks.
        EXPECT_EQ(store.getInt("k"), 0);
        ASSERT_EQ(messages.size(), 1u) << "one line per key";
        EXPECT_NE(messages[0].find(storePath().string() + ": the value under key \"k\""), std::string::npos)
            << messages[0];
        EXPECT_NE(messages[0].find("; it reads as 0"), std::string::npos) << messages[0];
        // The unusable value counts as 0, so 0 + 500 is stored, and the next read finds a proper
        // int.
        EXPECT_EQ(store.addInt("k", 500), 500);
        EXPECT_EQ(store.getInt("k"), 500);
    }
}

TEST_F(SqlitePreferenceStoreTest, AnAdditionIsHeldAtTheEndsOfTheIntRange) {
    SqlitePreferenceStore store(storePath());
    EXPECT_EQ(store.addInt("absent", 7), 7);
    store.setInt("k", 2147483000);
    // The true sum, 2147484000, is 353 above the largest int, so the result stops at 2147483647.
    // Adding -5 then gives 2147483642, which shows that the limited value was what got stored.
    EXPECT_EQ(store.addInt("k", 1000), 2147483647);
    EXPECT_EQ(store.addInt("k", -5), 2147483642);
}

// A newer version's store, with more columns and tables, is used as it stands; its other data stays.
TEST_F(SqlitePreferenceStoreTest, AStoreWithMoreColumnsAndTablesIsUsedAsItIs) {
    SqlitePreferenceStore(storePath()).setInt("Quest", 4);
    // An insert of just key and value still works here: `updated` may be null and `revision` has a
    // default. That separates this file from the invalid case whose `owner` column has neither.
    runSql(storePath(),
           "ALTER TABLE preferences ADD COLUMN updated TEXT;"
           "ALTER TABLE preferences ADD COLUMN revision INTEGER NOT NULL DEFAULT 1;"
           "CREATE TABLE achievements(name TEXT); INSERT INTO achievements VALUES('first flight');");
    std::vector<std::string> messages;
    {
        SqlitePreferenceStore store(storePath(), recordingOptions(messages));
        EXPECT_EQ(store.getInt("Quest"), 4);
        // A new key, so the store has to insert a row and the added columns must fill themselves.
        store.setInt("SavedQuest", 5);
    }
    // The streamed part is evaluated only on failure, so `front()` is not called on an empty
    // vector.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"prefs.db"});
    EXPECT_EQ(SqlitePreferenceStore(storePath()).getInt("SavedQuest"), 5);
}

// Another application's SQLite database is no store of ours to set aside: it keeps its name and
// its bytes, and opening it fails saying so.
TEST_F(SqlitePreferenceStoreTest, AnotherApplicationsDatabaseIsLeftAsItIsAndReported) {
    // The first database has other tables and sets no id. The second has a fitting `preferences`
    // table but a different id, 252645135, which is 0x0f0f0f0f in hexadecimal; the right columns
    // alone must not make it a store.
    const std::pair<const char*, const char*> foreign[] = {
        {"CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('volume', 9);",
         "it is a SQLite database of another application"},
        {"PRAGMA application_id = 252645135;"
         "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
         "INSERT INTO preferences VALUES('volume', 9);",
         "application_id 0x0f0f0f0f"},
    };
    for (const auto& [sql, reason] : foreign) {
        SCOPED_TRACE(reason);
        // Lets each script start from a new file; removing a file that does not exist, as in the
        // first round, is no error.
        fs::remove(storePath());
        runSql(storePath(), sql);
        const std::string original = readBytes(storePath());
        try {
            SqlitePreferenceStore store(storePath());
            ADD_FAILURE() << "opened as a store";
        } catch (const PreferenceStoreError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("it is left as it is"), std::string::npos) << error.what();
        }
        // One name in the folder means that no copy was set aside and no journal was left behind.
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"prefs.db"});
        EXPECT_EQ(readBytes(storePath()), original);
    }
}

}  // namespace
}  // namespace velquora
