// velquora as a process under hostile input, off screen: outputs that name the store, its
// companion files, the scenario played or each other; files it cannot write; unusable and locked
// stores; bad sizes, frame counts and rates; unknown options and scenes; no display. Each case
// ends with its documented exit status and a message naming the input, never a signal or a hang,
// and a case that names the store leaves it byte for byte as it was.

#include "platform/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/StoreFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace velquora {
namespace {

namespace fs = std::filesystem;

// Level 2 from the loading scene, confirmed and won: the store's TotalScore grows by 500.
constexpr char WinScenario[] =
    "# args: --scene Loading --pref Quest=1\nwait 5.2\nclick okButton\nraise win\nwait 4.1\n"
    "expect pref TotalScore 500\n";

// The table fills this aggregate by position and leaves the tail to its defaults, so the order of
// the fields is part of every row. A field put in the middle would shift the later values, and
// many of them would still convert silently. For example, a row ending in false, {},
// RLIM_INFINITY, false, true keeps the environment and file size limit as they are and sets only
// outputFull.
struct WindowCase {
    // Also the source of the test's printed name, so it must stay unique once punctuation and
    // spaces become underscores. A name that begins with "store locked" makes the test hold a lock
    // on store.db during the run.
    std::string name;
    // "@" starts a name in the case's folder, made and given whole: "@store.db"; "%" one made
    // and given as a name relative to that folder, where velquora runs: "%store.db".
    std::vector<std::string> args;
    // The table expects 0 for a finished run, 1 for an unmet expectation, 2 for refused or failing
    // input and 3 for no display. The 127 of a failed chdir in runWindow is none of these, so it
    // shows up as a mismatch.
    int status;
    // An empty string is found in every text, so a row with "" checks the exit status and nothing
    // about standard error.
    std::string message;  // a part of standard error
    bool storeKept = false;  // store.db (or the "%NAME.db" named) keeps its bytes and passes the integrity check
    // Applied after runWindow's own variables, so a row can take back the offscreen driver that is
    // set by default. An absent value removes the variable, while an empty string would set it to
    // empty.
    std::map<std::string, std::optional<std::string>> environment = {};  // none: unset
    // In bytes, applied in the child only. Rows use 64 and 4096 to cut a trace or a picture
    // partway, and 0 to make store writes fail. Standard error still arrives under a limit of 0,
    // because it goes to a pipe and not to a regular file.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool withoutFileOverride = false;  // drop root's right to read and write any file
    bool outputFull = false;           // standard output on /dev/full
    unsigned timeoutSeconds = 60;      // a run past it is ended by SIGALRM, and the case fails
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a case by its name. It
// has to stay in the namespace of WindowCase, or failure output falls back to a dump of the
// object's bytes.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

using testing::readFile;
using testing::writeFile;

// The files a case may name, each made when a case names it.
void makeFile(const fs::path& dir, const std::string& name) {
    // A name that no branch below knows is left unmade. That is how a case gets a well-formed path
    // to something missing, such as "@none.txt", or to an output that velquora itself would have
    // to create.
    const fs::path path = dir / name;
    // What already exists is kept, so the test can make the store, note its bytes, and let
    // runWindow ask for the same name again without changing it. symlink_status looks at the link
    // itself, so a link whose target is gone also counts as existing. Neither step opens the file,
    // which matters while StoreLock is held.
    if (fs::exists(fs::symlink_status(path))) return;
    if (name == "store.db") {
        // The store object is destroyed at the end of this branch, so its connection is closed
        // before the test reads the file's bytes or starts velquora on it.
        SqlitePreferenceStore store(path);
        store.setInt("Quest", 3);
        store.setInt("TotalScore", 1500);
    } else if (name == "store-link.db") {
        // The target is made first, since a link to the store needs a store to lead to. The link
        // holds the full path, so it resolves from whichever folder it is used in.
        makeFile(dir, "store.db");
        fs::create_symlink(dir / "store.db", path);
    } else if (name == "store-hard.db") {
        makeFile(dir, "store.db");
        // A hard link is a second directory entry for the same file, and resolving the path does
        // not lead back to store.db. Only the file's identity, its device and inode, shows that
        // the two names are one file.
        fs::create_hard_link(dir / "store.db", path);
    } else if (testing::makeSpecialStore(path, name)) {
    } else if (name == "level2.db") {
        // Holds Quest but no TotalScore. Played with win-unseeded.txt, which passes no --pref, the
        // run has no seeding write to fail on, so a file size limit of 0 is first reported for
        // TotalScore.
        SqlitePreferenceStore(path).setInt("Quest", 1);
    } else if (name == "win-unseeded.txt") {
        // Keeps the steps of WinScenario but replaces its first line: strchr finds the first
        // newline and the 1 steps past it. The new args line lacks --pref Quest=1, so the store's
        // own content decides the level and nothing is written to it in advance. WinScenario must
        // therefore keep its args on one line.
        writeFile(path, std::string("# args: --scene Loading\n") + (std::strchr(WinScenario, '\n') + 1));
    } else if (name == "readonly.db") {
        SqlitePreferenceStore(path).setInt("Quest", 1);
        // Root may write a file whatever its mode says, so this mode only bites when the case also
        // sets withoutFileOverride.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    } else if (name == "text.db") {
        writeFile(path, "not a store\n");
    } else if (name == "win.txt") {
        writeFile(path, WinScenario);
    } else if (name == "unmet.txt") {
        writeFile(path, "frames 2\nexpect shown nothingHere\n");
    } else if (name == "bad-line.txt") {
        writeFile(path, "frames 1\nwiat 2\n");
    } else if (name == "bad-args.txt") {
        writeFile(path, "# args: --trace t.txt\nframes 1\n");
    } else if (name == "existing.txt") {
        writeFile(path, "kept\n");
    } else if (name == "folder") {
        fs::create_directory(path);
    } else if (name == "fifo") {
        ::mkfifo(path.c_str(), 0600);
    }
}

// The fixture keeps no state of its own. Each case works in a fresh temporary folder made in the
// test body, so rows can be added, removed or reordered freely.
class WindowHostileInput : public ::testing::TestWithParam<WindowCase> {};

struct Outcome {
    // When exited is true, status is the exit code; otherwise it is the number of the signal that
    // ended the process. The two share a range, so exited has to be checked before status is
    // compared.
    testing::ProcessEnd end;
    std::string err;
};

// Runs velquora with `args` ("@name" made in `dir` first) off screen unless the environment
// says otherwise, its standard error read to its end.
Outcome runWindow(const WindowCase& c, const fs::path& dir) {
    // The program's own path comes first because this vector becomes the whole argument list, with
    // the program at index 0.
    std::vector<std::string> args{VELQUORA_WINDOW_PATH};
    for (const std::string& arg : c.args) {
        if (!arg.starts_with('@') && !arg.starts_with('%')) {
            args.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(1);
        // Only the part before the first slash is made. "@none/shot.png" asks for "none", which no
        // branch of makeFile knows, so the folder stays missing as that case needs. Without a
        // slash, find returns npos and substr keeps the whole name.
        makeFile(dir, name.substr(0, name.find('/')));
        // An "@" name becomes a full path and works from any folder. A "%" name stays bare and
        // resolves only because the child changes into dir before it starts velquora.
        args.push_back(arg.starts_with('@') ? (dir / name).string() : name);
    }
    int err[2] = {-1, -1};
    EXPECT_EQ(::pipe(err), 0);
    // Everything that makes files is done before this point, so the child only redirects, sets its
    // environment and limits, and runs the program. The pipe has to exist already for both
    // processes to share it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        ::dup2(::open(c.outputFull ? "/dev/full" : "/dev/null", O_WRONLY), 1);
        ::dup2(err[1], 2);
        ::close(err[0]);
        // Plain relative arguments such as "new.db" resolve here too, which keeps them inside the
        // temporary folder. On failure _exit is used rather than exit, so the child does not run
        // the exit handlers or flush the buffers it copied from the test process.
        if (::chdir(dir.c_str()) != 0) _exit(127);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        // Comes after the two defaults above so that the case has the last word: NoDisplay, for
        // one, unsets the SDL_VIDEODRIVER that was set a moment ago.
        for (const auto& [variable, value] : c.environment) {
            if (value)
                ::setenv(variable.c_str(), value->c_str(), 1);
            else
                ::unsetenv(variable.c_str());
        }
        // Called in the child, so the test process keeps its own limits and rights. Resource
        // limits and a pending alarm both outlive an exec and therefore hold for velquora itself.
        testing::limitChild(c.fileSizeLimit, c.withoutFileOverride, c.timeoutSeconds);
        testing::execChild(args);
    }
    ::close(err[1]);
    Outcome outcome;
    // Read to the end before waiting: a child with more to say than the pipe holds blocks in its
    // write, and a parent already waiting for it would never empty the pipe. The end is seen only
    // because the parent has closed its own copy of the writing side.
    outcome.err = testing::readToEnd(err[0]);
    // Collects the child after its output has ended, so no finished process is left behind for the
    // next case.
    outcome.end = testing::waitForEnd(child);
    return outcome;
}

// Holds the store at `path` locked, as another program writing to it would.
class StoreLock {
public:
    // BEGIN EXCLUSIVE takes the lock at once. A plain BEGIN would take none until a later
    // statement touched the database, and the run under test would find the store free.
    explicit StoreLock(const fs::path& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~StoreLock() {
        // The transaction holds no change, so rolling it back leaves the file's bytes as they were
        // and the later comparison stays fair.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // The object owns one connection and closes it in its destructor; a copy would close the same
    // handle a second time.
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    // Owned by this object from construction to destruction; the lock lasts exactly as long as the
    // connection's open transaction.
    sqlite3* db_ = nullptr;
};

// The order of the steps matters: make the store, note its bytes, lock it, run, check the outcome,
// unlock, and only then read the store again.
TEST_P(WindowHostileInput, EndsWithItsExitStatusAndAMessageNamingTheInput) {
    const WindowCase& c = GetParam();
    const testing::TempFolder folder("velquora-window-hostile");
    const fs::path& dir = folder.path();
    // The store a case names as "%NAME.db", or store.db.
    const auto named = std::ranges::find_if(c.args, [](const std::string& arg) {
        // Takes the first match only. In the write-ahead log case "%wal.db" matches and gives
        // "wal.db", while "./wal.db-wal" starts with a dot and is passed over.
        return arg.starts_with('%') && arg.ends_with(".db");
    });
    const std::string storeName = named != c.args.end() ? named->substr(1) : "store.db";
    std::string storeBytes;
    // The second condition makes the store for cases that name it without promising to keep it,
    // such as those whose writes fail. Their bytes are read as well, but compared only when
    // storeKept is set.
    if (c.storeKept || std::ranges::any_of(c.args, [](const std::string& arg) { return arg.starts_with("@store"); })) {
        makeFile(dir, storeName);
        // Must come before the lock is taken. SQLite locks with POSIX file locks on Unix, and a
        // process loses all such locks on a file as soon as it closes any descriptor of that file.
        // Reading the store here after locking it would silently unlock it.
        storeBytes = readFile(dir / storeName);
    }
    std::optional<StoreLock> lock;
    // The lock belongs to the test process and is not inherited across fork, so velquora meets it
    // as a lock held by somebody else.
    if (c.name.starts_with("store locked")) lock.emplace(dir / "store.db");
    const Outcome outcome = runWindow(c, dir);
    // Fatal, because the status of a killed process is a signal number: without this stop, signal
    // 2 would pass for the expected exit status 2.
    ASSERT_TRUE(outcome.end.exited) << "ended by signal " << outcome.end.status << " ("
                                    << strsignal(outcome.end.status) << "); standard error:\n"
                                    << outcome.err;
    EXPECT_EQ(outcome.end.status, c.status) << outcome.err;
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    if (c.storeKept) {
        // Released before the store is looked at again, since the integrity check opens its own
        // connection and would be refused while the exclusive transaction is open.
        lock.reset();
        EXPECT_EQ(readFile(dir / storeName), storeBytes) << "the store changed";
        // An empty companion file carries no pages and is accepted. One with bytes in it means
        // that something was left outside the main file, which the comparison of store.db alone
        // would not show.
        for (const char* companion : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(fs::exists(dir / (storeName + companion)) && fs::file_size(dir / (storeName + companion)) > 0)
                << companion;
        // Done last, since opening a store in write-ahead mode can itself create the companion
        // files that the loop above looks for.
        EXPECT_EQ(testing::integrityCheck(dir / storeName), "ok");
    }
}

// Neither byte can occur anywhere in valid UTF-8. The case expects them back as the visible
// escapes \xff\xfe, not as raw bytes.
const std::string NotUtf8 = "\xff\xfe";
// SDL_VIDEODRIVER is in the list because runWindow sets it to offscreen for every case; with only
// the two display variables unset, the run would go ahead off screen.
const std::map<std::string, std::optional<std::string>> NoDisplay = {
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, WindowHostileInput,
    ::testing::Values(
        // Outputs that would destroy the store or the scenario, or overwrite each other.
        WindowCase{"recording onto the store", {"--prefs", "@store.db", "--record", "@store.db", "--frames", "30"}, 2,
                   "names the same file as the preference store; writing the recording would destroy it", true},
        WindowCase{"trace onto the store", {"--prefs", "@store.db", "--trace", "@store.db", "--frames", "3"}, 2,
                   "names the same file as the preference store; writing the trace would destroy it", true},
        WindowCase{"screenshot onto the store", {"--prefs", "@store.db", "--screenshot", "@store.db"}, 2,
                   "names the same file as the preference store; writing the screenshot would destroy it", true},
        WindowCase{"recording onto a link to the store", {"--prefs", "@store.db", "--record", "@store-link.db",
                   "--force", "--frames", "3"}, 2, "names the same file as the preference store", true},
        WindowCase{"trace onto a hard link to the store", {"--prefs", "@store.db", "--trace", "@store-hard.db",
                   "--frames", "3"}, 2, "names the same file as the preference store", true},
        WindowCase{"screenshot onto the store's journal", {"--prefs", "@store.db", "--screenshot",
                   "@store.db-journal"}, 2, "the preference store's journal file", true},
        WindowCase{"trace onto the store's write-ahead log", {"--prefs", "@store.db", "--trace", "@store.db-wal",
                   "--frames", "3"}, 2, "the preference store's wal file", true},
        WindowCase{"trace onto the desktop store", {"--trace", "@data/velquora/prefs.sqlite"}, 2,
                   "names the same file as the preference store"},
        WindowCase{"screenshot onto a store not yet made", {"--prefs", "new.db", "--screenshot", "./new.db",
                   "--frames", "3"}, 2, "--screenshot \"./new.db\" names the same file as the preference store"},
        WindowCase{"trace onto the desktop store, off screen", {"--frames", "3", "--trace",
                   "data/velquora/prefs.sqlite"}, 2, "names the same file as the preference store"},
        WindowCase{"trace onto a WAL store's write-ahead log", {"--prefs", "%wal.db", "--size", "64x64", "--trace",
                   "./wal.db-wal", "--play", "%win.txt"}, 2, "the preference store's wal file", true},
        WindowCase{"recording onto the journal of a store given before another", {"--prefs", "%store.db", "--prefs",
                   "other.db", "--record", "store.db-journal", "--frames", "3"}, 2,
                   "the preference store's journal file", true},
        WindowCase{"trace onto the played scenario", {"--play", "@win.txt", "--trace", "@win.txt"}, 2,
                   "names the same file as the scenario"},
        WindowCase{"store naming the played scenario", {"--prefs", "@win.txt", "--play", "@win.txt"}, 2,
                   "names the same file as the scenario; it is no preference store"},
        WindowCase{"trace and screenshot on one file, not yet made", {"--trace", "t.txt", "--screenshot", "./t.txt",
                   "--frames", "3"}, 2, "the screenshot and the trace would overwrite each other"},
        WindowCase{"recording and trace on one file", {"--record", "@out.txt", "--trace", "@out.txt", "--frames",
                   "2"}, 2, "the recording and the trace would overwrite each other"},
        WindowCase{"recording onto an existing file", {"--record", "@existing.txt", "--frames", "2"}, 2,
                   "existing.txt\": the file exists; give --force to replace it"},
        WindowCase{"recording onto an existing file, forced", {"--scene", "Loading", "--record", "@existing.txt",
                   "--force", "--frames", "2"}, 0, ""},
        // Outputs that cannot be written.
        WindowCase{"trace into a full disk", {"--scene", "Loading", "--trace", "/dev/full", "--frames", "5"}, 2,
                   "writing the trace to \"/dev/full\" failed: No space left on device"},
        WindowCase{"recording into a full disk", {"--scene", "Loading", "--record", "/dev/full", "--force",
                   "--frames", "5"}, 2, "writing the recording to \"/dev/full\" failed: No space left on device"},
        WindowCase{"screenshot into a full disk", {"--scene", "Loading", "--screenshot", "/dev/full"}, 2,
                   "writing the screenshot to \"/dev/full\" failed: No space left on device"},
        WindowCase{"trace past the file size limit", {"--scene", "Loading", "--trace", "@trace.txt", "--frames",
                   "5"}, 2, "trace.txt\" failed: File too large", false, {}, 64},
        WindowCase{"screenshot past the file size limit", {"--scene", "Loading", "--screenshot", "@shot.png"}, 2,
                   "shot.png\" failed: File too large", false, {}, 4096},
        WindowCase{"screenshot into a missing folder", {"--scene", "Loading", "--screenshot", "@none/shot.png"}, 2,
                   "cannot write the screenshot to \""},
        WindowCase{"screenshot onto a named pipe nobody reads", {"--scene", "Loading", "--size", "64x64",
                   "--screenshot", "@fifo"}, 2, "fifo\": it is a named pipe that no process opened for reading within 5 s"},
        WindowCase{"trace into a folder", {"--scene", "Loading", "--trace", "@folder", "--frames", "1"}, 2,
                   "folder\": Is a directory"},
        WindowCase{"help into a full disk", {"--help"}, 2, "writing to standard output failed", false, {},
                   RLIM_INFINITY, false, true},
        // Stores that cannot be used, off screen.
        WindowCase{"store a folder", {"--prefs", "@folder", "--frames", "1"}, 2, "cannot use the preference store"},
        WindowCase{"store read-only", {"--prefs", "@readonly.db", "--pref", "Quest=2", "--frames", "1"}, 2,
                   "readonly.db", false, {}, RLIM_INFINITY, true},
        WindowCase{"store locked by another process", {"--prefs", "@store.db", "--pref", "Quest=2", "--frames",
                   "1"}, 2, "locked", true},
        WindowCase{"store write fails before the run", {"--prefs", "@store.db", "--size", "64x64", "--play",
                   "@win.txt"}, 2, "store.db: could not write key \"Quest\"", false, {}, 0},
        WindowCase{"store write fails during the run", {"--prefs", "@level2.db", "--size", "64x64", "--play",
                   "@win-unseeded.txt"}, 2, "level2.db: could not write key \"TotalScore\"", false, {}, 0},
        WindowCase{"store not a store", {"--prefs", "@text.db", "--scene", "Loading", "--frames", "1"}, 0,
                   "is not a valid store"},
        WindowCase{"store value a real number", {"--prefs", "%real.db", "--size", "64x64", "--play",
                   "@win-unseeded.txt"}, 0, "real.db: the value under key \"TotalScore\" is not an integer (real "
                   "\"2.5\"); it reads as 0"},
        WindowCase{"store value past the int range", {"--prefs", "%huge.db", "--size", "64x64", "--play",
                   "@win-unseeded.txt"}, 0, "huge.db: the value under key \"TotalScore\" (1099511627776) is out of "
                   "the range of an int; it reads as 0"},
        WindowCase{"store of a newer version, with an extra column and table", {"--prefs", "%newer.db", "--frames",
                   "2"}, 0, "", true},
        WindowCase{"store another program's database", {"--prefs", "%foreign.db", "--frames", "2"}, 2,
                   "foreign.db is not a store of this game (it is a SQLite database of another application); it is "
                   "left as it is", true},
        WindowCase{"store path empty", {"--prefs", ""}, 2, "--prefs needs a file path, found an empty one"},
        // Scenes, sizes, frame counts, rates, prefs and options.
        WindowCase{"scene unknown", {"--prefs", "@store.db", "--scene", "Nowhere", "--frames", "1"}, 2,
                   "--scene \"Nowhere\": no scene has that name (scenes: ", true},
        WindowCase{"scene empty", {"--scene", "", "--frames", "1"}, 2, "--scene \"\": no scene has that name"},
        WindowCase{"scene not UTF-8", {"--scene", NotUtf8, "--frames", "1"}, 2, "--scene \"\\xff\\xfe\""},
        WindowCase{"scene missing", {"--scene"}, 2, "option --scene needs a value (--scene NAME)"},
        WindowCase{"size not a size", {"--size", "big"}, 2, "--size \"big\": expected WIDTHxHEIGHT"},
        WindowCase{"size too small", {"--size", "10x10"}, 2, "--size \"10x10\""},
        WindowCase{"size too large", {"--size", "9000x100"}, 2, "--size \"9000x100\""},
        WindowCase{"size missing", {"--size"}, 2, "option --size needs a value (--size WxH)"},
        WindowCase{"frames zero", {"--frames", "0"}, 2, "--frames \"0\": expected the number of frames"},
        WindowCase{"frames huge", {"--frames", "10000001"}, 2, "a whole number from 1 to 10000000"},
        WindowCase{"frames not numeric", {"--frames", "many"}, 2, "--frames \"many\""},
        WindowCase{"fps zero", {"--fps", "0", "--frames", "1"}, 2, "--fps \"0\": expected frames per second"},
        WindowCase{"fps empty", {"--fps=", "--frames", "1"}, 2, "--fps \"\": expected frames per second"},
        WindowCase{"pref not a number", {"--pref", "Quest=x"}, 2, "--pref \"Quest=x\": VALUE must be an integer"},
        WindowCase{"mute given a value", {"--mute=yes"}, 2, "option --mute takes no value, found \"--mute=yes\""},
        WindowCase{"unknown option", {"--bogus"}, 2, "unknown option \"--bogus\""},
        WindowCase{"a runner's option", {"--autoplay"}, 2, "unknown option \"--autoplay\""},
        WindowCase{"the runner's screen width", {"--screen-width", "800"}, 2, "--size WxH"},
        WindowCase{"a scenario without --play", {"@win.txt"}, 2, "velquora plays no scenario, found \""},
        WindowCase{"help", {"--help"}, 0, ""},
        WindowCase{"version", {"--version"}, 0, ""},
        // Played scenarios.
        WindowCase{"played scenario missing", {"--play", "@none.txt"}, 2, "none.txt\": No such file or directory"},
        WindowCase{"played scenario a folder", {"--play", "@folder"}, 2, "folder\": it is a directory"},
        WindowCase{"played scenario with a bad line", {"--play", "@bad-line.txt"}, 2, "bad-line.txt:2: "},
        WindowCase{"played scenario with a bad args line", {"--play", "@bad-args.txt"}, 2,
                   "bad-args.txt:1: option --trace cannot be given in the scenario"},
        WindowCase{"played scenario with an unmet expectation", {"--scene", "Loading", "--size", "64x64", "--play",
                   "@unmet.txt"}, 1, "unmet.txt:2: expect shown nothingHere"},
        WindowCase{"played scenario won, its last frame written", {"--size", "64x64", "--play", "@win.txt",
                   "--screenshot", "@shot.png"}, 0, ""},
        WindowCase{"played scenario with frames", {"--play", "@win.txt", "--frames", "3"}, 2,
                   "--frames and --play cannot be combined"},
        // No display: said at once, the store untouched.
        WindowCase{"no display", {"--prefs", "@store.db"}, 3, "no display to open the window on", true, NoDisplay,
                   RLIM_INFINITY, false, false, 2},
        WindowCase{"a display that cannot be reached", {"--prefs", "@store.db"}, 3,
                   "cannot open a display (DISPLAY \":48721\", WAYLAND_DISPLAY unset); SDL found only its offscreen "
                   "driver", true, {{"DISPLAY", ":48721"}, {"WAYLAND_DISPLAY", std::nullopt},
                   {"SDL_VIDEODRIVER", std::nullopt}}, RLIM_INFINITY, false, false, 2},
        WindowCase{"a Wayland display that cannot be reached", {"--prefs", "@store.db"}, 3,
                   "cannot open a display (DISPLAY unset, WAYLAND_DISPLAY \"velquora-none\")", true,
                   {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", "velquora-none"}, {"SDL_VIDEODRIVER", std::nullopt}},
                   RLIM_INFINITY, false, false, 2}),
    [](const ::testing::TestParamInfo<WindowCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and requires them
        // to be unique. "trace onto the desktop store, off screen" becomes
        // "trace_onto_the_desktop_store__off_screen", so two names that differ only in punctuation
        // would collide.
        std::string name;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
// clang-format on

// A run off screen given SIGINT or SIGTERM once it has started ends at the end of its frame
// with 128 plus the signal, its trace ending on a whole line.
TEST(WindowSignals, EndARunAtAFramesEndWritingNothingHalfWay) {
    const testing::TempFolder folder("velquora-window-signals");
    // A named pipe in place of a trace file lets the test see each line as it is written, and so
    // know when the run is under way without sleeping. Both signals use the same pipe, one run
    // after the other.
    const fs::path fifo = folder.path() / "trace";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const int signal : {SIGINT, SIGTERM}) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::dup2(::open("/dev/null", O_WRONLY), 2);
            testing::limitChild(RLIM_INFINITY, false, 60);
            // Ten million is the largest count --frames accepts, so the run is still far from its
            // own end when the signal arrives and the exit status can be put down to the signal.
            testing::execChild({VELQUORA_WINDOW_PATH, "--scene", "Loading", "--size", "64x64", "--frames", "10000000",
                                "--trace", fifo.string()});
        }
        // Opening a named pipe for reading blocks until the other side is opened for writing, so
        // this returns when velquora opens its trace.
        const int trace = ::open(fifo.c_str(), O_RDONLY);
        ASSERT_GE(trace, 0);
        std::string lines;
        char chunk[4096];
        bool signalled = false;
        // Reading goes on after the signal until the child closes its end. If it stopped there, a
        // child blocked on a full pipe could not finish its line, and the check on the last line
        // would have nothing to judge.
        for (ssize_t count; (count = ::read(trace, chunk, sizeof chunk)) != 0;) {
            if (count < 0) {
                // An interrupted read has taken nothing from the pipe and is simply tried again;
                // another error ends the loop.
                if (errno == EINTR) continue;
                break;
            }
            lines.append(chunk, static_cast<std::size_t>(count));
            // Its first lines are written once the run has started, handlers in place.
            if (!signalled) ::kill(child, signal);
            // Set on every pass but changed only by the first, so the signal is sent once however
            // many chunks follow.
            signalled = true;
        }
        ::close(trace);
        const testing::ProcessEnd end = testing::waitForEnd(child);
        ASSERT_TRUE(end.exited) << "ended by signal " << end.status;
        // SIGINT is 2 and SIGTERM is 15, so the expected codes are 130 and 143. They are ordinary
        // exit codes: a process killed by the signal itself would already have failed the check
        // above.
        EXPECT_EQ(end.status, 128 + signal);
        // An empty trace fails here too, as it does not end with a newline.
        EXPECT_TRUE(lines.ends_with('\n')) << lines;
    }
}

// A signal that comes while the last frame's picture is written ends nothing: every frame has
// run, and the picture is written whole.
TEST(WindowSignals, ASignalWhileThePictureIsWrittenLetsTheRunEndAsItWould) {
    const testing::TempFolder folder("velquora-window-signal-picture");
    const fs::path fifo = folder.path() / "shot.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::dup2(::open("/dev/null", O_WRONLY), 2);
        testing::limitChild(RLIM_INFINITY, false, 60);
        // A picture larger than a pipe holds: its write waits for the reader.
        testing::execChild({VELQUORA_WINDOW_PATH, "--size", "2048x2048", "--screenshot", fifo.string()});
    }
    const int picture = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(picture, 0);
    char chunk[4096];
    // A first read with data proves that writing has begun, and the rest of the picture cannot fit
    // in the pipe. The signal sent next therefore lands while the write is still waiting.
    const ssize_t first = ::read(picture, chunk, sizeof chunk);
    ASSERT_GT(first, 0);
    ::kill(child, SIGTERM);
    // Bytes taken from a pipe cannot be read again, so the first chunk is put back in front of the
    // rest. Draining the pipe is also what lets the child finish its write.
    const std::string png = std::string(chunk, static_cast<std::size_t>(first)) + testing::readToEnd(picture);
    const testing::ProcessEnd end = testing::waitForEnd(child);
    ASSERT_TRUE(end.exited) << "ended by signal " << end.status;
    // Zero and not 143, in contrast to a signal that arrives while frames are still to come.
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(png.starts_with("\x89PNG"));
    // A PNG ends with an empty IEND chunk, whose checksum is the same in every file, so these
    // eight bytes close any complete picture. A write cut short would lack them.
    EXPECT_TRUE(png.ends_with(std::string("IEND\xae\x42\x60\x82", 8))) << "the picture was cut";
}

// Every pref-set traced before a SIGKILL is in the store, which passes SQLite's integrity check
// and opens as it is; its score never goes back.
TEST(WindowStore, SurvivesKill9AtRandomMomentsOfAnOffScreenRun) {
    const testing::TempFolder folder("velquora-window-kill");
    // The store is not made here: the first run creates it, and all later runs go on with whatever
    // the previous kill left behind.
    const fs::path store = folder.path() / "store.db", scenario = folder.path() / "win.txt",
                   fifo = folder.path() / "trace";
    writeFile(scenario, WinScenario);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A constant seed gives the same kill counts on each run with the same standard library, so a
    // failing iteration can be tried again, though the exact moment of the kill still varies.
    std::mt19937 random(7);
    int scoreBefore = 0;
    for (int iteration = 0; iteration < 6; ++iteration) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::dup2(::open("/dev/null", O_WRONLY), 2);
            testing::limitChild(RLIM_INFINITY, false, 120);
            testing::execChild({VELQUORA_WINDOW_PATH, "--prefs", store.string(), "--size", "64x64", "--play",
                                scenario.string(), "--trace", fifo.string()});
        }
        // Killed after a random number of its ten trace lines: some runs before the win, some
        // just after its write, some left to end by themselves.
        const int killAfter = std::uniform_int_distribution<int>(1, 12)(random);
        const int trace = ::open(fifo.c_str(), O_RDONLY);
        ASSERT_GE(trace, 0);
        std::string text;
        int lines = 0;
        char c = 0;
        std::optional<int> lastScore;
        // One byte at a time, so that the count stops exactly at a newline and the kill follows
        // the chosen line directly. If killAfter is 12 and the run writes ten lines, read returns
        // 0 when the child closes the pipe and the loop ends with lines at 10.
        while (lines < killAfter && ::read(trace, &c, 1) == 1) {
            text += c;
            if (c != '\n') continue;
            ++lines;
            // The searched text is 21 characters long, spaces included, so the number starts at at
            // + 21. A line with " pref-set TotalScore 500" gives 500, as stoi stops at the
            // newline.
            if (const std::size_t at = text.find(" pref-set TotalScore "); at != std::string::npos)
                lastScore = std::stoi(text.substr(at + 21));
            text.clear();
        }
        ::kill(child, SIGKILL);
        ::close(trace);
        // kill only sends the signal. Waiting ensures that the process is gone and its file locks
        // with it before the store is opened below. The result is ignored, since a run may be
        // killed or may have ended by itself.
        testing::waitForEnd(child);

        sqlite3* db = nullptr;
        // Without SQLITE_OPEN_CREATE a missing store fails here instead of passing as a new, empty
        // one. Write access is needed because SQLite may have to roll back a journal that the
        // killed run left half done.
        ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
        // first. A sound database gives the single row "ok"; otherwise the rows describe what is
        // damaged.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        // Finalized before the close, because sqlite3_close refuses to close a connection that
        // still has a statement open.
        sqlite3_finalize(check);
        sqlite3_close(db);
        bool recovered = false;
        SqlitePreferenceStore::Options options;
        options.onRecovered = [&](const std::string&) { recovered = true; };
        // Opened only after SQLite's own check, so that the check sees the file as the kill left
        // it and not after any recovery by this class. The callback refers to the local flag,
        // which is declared earlier and so outlives the store.
        SqlitePreferenceStore opened(store, options);
        EXPECT_FALSE(recovered) << "iteration " << iteration;
        const int score = opened.getInt("TotalScore");
        // Equal is allowed, because a run killed before its win adds nothing.
        EXPECT_GE(score, scoreBefore) << "iteration " << iteration;
        if (lastScore) {
            // The store may be ahead of the last line read, as a write can land before its trace
            // line is read, but it must never be behind it.
            EXPECT_GE(score, *lastScore) << "a traced write was lost in iteration " << iteration;
        }
        scoreBefore = score;
    }
}

// Two windows playing on one store, each of them winning level 2: the store holds both wins.
// Each run waits to open its trace until the test reads it, so that both level scenes have read
// the score before either level is won.
TEST(WindowStore, TwoPlayedWinsOnOneStoreBothAddTheirScore) {
    const testing::TempFolder folder("velquora-window-two-wins");
    const fs::path store = folder.path() / "store.db", scenario = folder.path() / "win.txt";
    makeFile(folder.path(), "store.db");  // TotalScore 1500
    // The steps of WinScenario without its closing expectation. Starting from 1500, a run may find
    // 2000 or 2500 at its end, depending on how far the other one has come, so no single value
    // could be expected.
    writeFile(scenario, "# args: --scene Loading --pref Quest=1\nwait 5.2\nclick okButton\nraise win\nwait 4.1\n");
    std::vector<pid_t> children;
    std::vector<fs::path> fifos;
    for (const char* name : {"first", "second"}) {
        // Each run has its own pipe, as two writers on one pipe would mix their lines and the test
        // could not tell whose they were.
        fifos.push_back(folder.path() / name);
        ASSERT_EQ(::mkfifo(fifos.back().c_str(), 0600), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::dup2(::open("/dev/null", O_WRONLY), 2);
            testing::limitChild(RLIM_INFINITY, false, 120);
            testing::execChild({VELQUORA_WINDOW_PATH, "--prefs", store.string(), "--size", "64x64", "--play",
                                scenario.string(), "--trace", fifos.back().string()});
        }
        children.push_back(child);
    }
    std::vector<int> traces;
    for (const fs::path& fifo : fifos) traces.push_back(::open(fifo.c_str(), O_RDONLY));
    std::vector<std::string> lines;
    // The first trace is read to its end while the second run's lines wait in its pipe. That works
    // because a trace this short fits there; a much longer one would hold the second run back
    // until the first had finished.
    for (const int trace : traces) lines.push_back(testing::readToEnd(trace));
    for (const pid_t child : children) {
        const testing::ProcessEnd end = testing::waitForEnd(child);
        // Not fatal, so the second child is still waited for when the first one fails.
        EXPECT_TRUE(end.exited && end.status == 0) << end.status;
    }
    // The leading 2 matches both 2000 and 2500, since either run may be the first to write. Had
    // the run added to anything but the stored 1500 or 2000, it would trace a different number.
    EXPECT_NE(lines[0].find("pref-set TotalScore 2"), std::string::npos) << lines[0];
    // 1500 plus two wins of 500. If each run wrote back the score it had read at its start plus
    // 500, both would store 2000 and one win would vanish. The store is opened here only after
    // both processes have ended.
    EXPECT_EQ(SqlitePreferenceStore(store).getInt("TotalScore"), 2500) << "a win was lost:\n" << lines[0] << lines[1];
}

}  // namespace
}  // namespace velquora
