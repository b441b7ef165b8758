// velquora-sim as a process under hostile input: every option with missing, empty, huge,
// negative, non-numeric and non-UTF-8 values; scenario files that cannot be scenarios; standard
// output closed, full or a pipe nobody reads; files it may not write. Each case must end with its
// documented exit status and a message naming the input, never a signal or a hang.

#include "platform/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/StoreFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velquora {
namespace {

namespace fs = std::filesystem;

// FifoWithWriter leaves standard input as it is for Empty, on /dev/null. What it adds is a second
// process that writes a short scenario into the folder's "fifo", which the case has to name as its
// scenario.
enum class Input { Empty, Closed, FifoWithWriter };
// File sends standard output to "out" in the case's folder, the one choice whose text is read back
// into Outcome. Full is /dev/full, a device that opens normally and fails writes with "No space
// left on device".
enum class Output { File, Null, Closed, UnreadPipe, Full, AppendedToStore };

// The table fills these fields by position, so their order is part of every row: a new field
// belongs at the end with a default, or the rows that spell out all fields change meaning.
struct HostileCase {
    std::string name;
    // "@" starts a name in the case's folder, made and given whole: "@store.db"; "%" one made
    // and given as a name relative to that folder, where the runner runs: "%store.db".
    std::vector<std::string> args;
    // The expected exit status. With status 2 and Output::File the test also demands an empty
    // standard output.
    int status;
    std::string message;  // a part of standard error; empty: standard error stays empty
    Input input = Input::Empty;
    Output output = Output::File;
    // Handed to limitChild for the runner. With 0 no regular file can grow at all, so the rows
    // that use it to make a store write fail send standard output to /dev/null, which the limit
    // does not touch.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool withoutFileOverride = false;  // drop root's right to read and write any file
    std::string keptStore = {};        // a store of the folder that keeps its bytes and passes the integrity check
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages;
// without it the parameter would be shown as raw bytes.
void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

// A whole scenario played to a stored score: level 2 from the loading scene, confirmed and won.
constexpr char WinScenario[] = "wait 5.2\nclick okButton\nraise win\nwait 4.1\nexpect pref TotalScore 500\n";

using testing::readFile;
using testing::writeFile;

// The files a case may name, each made when a case names it, in a folder of the case's own.
void makeFile(const fs::path& dir, const std::string& name) {
    // Creates nothing when the name is already there, so a file can be asked for twice: a kept
    // store is made by the test and named again by the arguments. A name that matches no branch
    // creates nothing either, which is how a row gets a missing scenario or a trace path that does
    // not exist yet.
    const fs::path path = dir / name;
    std::error_code unnamed;  // a name too long to be made is the case's own input
    // symlink_status looks at the link itself. A dangling link such as "journal-link" therefore
    // counts as present, where following it would report nothing and a second create_symlink would
    // throw.
    if (fs::exists(fs::symlink_status(path, unnamed))) return;
    if (name == "win.txt") {
        // The scenario brings its own scene and Quest value, so the rows that play win.txt give no
        // --scene.
        writeFile(path, std::string("# args: --scene Loading --pref Quest=1\n") + WinScenario);
    } else if (name == "nul.txt") {
        writeFile(path, std::string("frames 1\nclick ok\0Button\n", 25));
    } else if (name == "huge-wait.txt") {
        writeFile(path, "frames 1\nwait 1e30\n");
    } else if (name == "huge-frames.txt") {
        // The largest signed 64-bit integer, so the row asks for a refusal by the command's own
        // bound and not just for a failure to read the digits.
        writeFile(path, "frames 9223372036854775807\n");
    } else if (name == "long-line.txt") {
        // 100 chunks of 1 MiB make one line of 104857600 bytes without a line break. Writing it in
        // pieces keeps the test itself from holding the whole line in memory.
        std::ofstream line(path, std::ios::binary);
        const std::string chunk(1 << 20, 'w');
        for (int i = 0; i < 100; ++i) line << chunk;
    } else if (name == "unreadable.txt") {
        // The content has to be written before the permissions go. Root could read the file all
        // the same, which is why its row sets withoutFileOverride.
        writeFile(path, "frames 1\n");
        fs::permissions(path, fs::perms::none);
    } else if (name == "fifo") {
        ::mkfifo(path.c_str(), 0600);
    } else if (name == "folder") {
        fs::create_directory(path);
    } else if (testing::makeSpecialStore(path, name)) {
    } else if (name == "store-link.db") {
        // The target is made first, so this link resolves. Link targets here are relative, and the
        // system resolves them from the folder that holds the link, not from the working
        // directory.
        makeFile(dir, "store.db");
        fs::create_symlink("store.db", path);
    } else if (name == "journal-link") {
        // Dangling when the run starts: nothing here makes the journal, so the runner has to
        // recognise the clash from where the link points, without a file to compare.
        fs::create_symlink("store.db-journal", path);
    } else if (name == "new-store-link") {
        // Here the store itself does not exist yet either; the row gives "new.db" without a
        // prefix, so no file is made for it.
        fs::create_symlink("new.db", path);
    } else if (name == "store.db" || name == "readonly.db") {
        // The store object is a temporary that is destroyed at the end of this statement, before
        // the file is made read-only below or its bytes are read by the test.
        SqlitePreferenceStore(path).setInt("Quest", 1);
        if (name == "readonly.db")
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
}

class SimHostileInput : public ::testing::TestWithParam<HostileCase> {
protected:
    // Members are initialised in the order they are declared, so the folder must stay above dir,
    // which takes its path.
    const testing::TempFolder folder{"velquora-sim-hostile"};
    const fs::path dir = folder.path();
};

// What is left of a finished runner. The meaning of status depends on exited, so exited has to be
// checked first.
struct Outcome {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended it
    std::string out, err;
};

// Plays one case in a process of its own: makes the files the arguments name, starts the FIFO
// writer if asked, forks the runner with its standard streams redirected, drains standard error
// and then collects the end status. The folder must be new to the case, since files already in it
// are reused.
Outcome runSim(const HostileCase& hostile, const fs::path& dir) {
    std::vector<std::string> args{VELQUORA_SIM_PATH};
    for (const std::string& arg : hostile.args) {
        // Other arguments go through unchanged and no file is made for them. "@store.db" becomes
        // the full path of store.db in the folder, "%store.db" becomes "store.db", and
        // "./store.db-journal" stays as written and names a file that does not exist.
        if (!arg.starts_with('@') && !arg.starts_with('%')) {
            args.push_back(arg);
            continue;
        }
        makeFile(dir, arg.substr(1));
        args.push_back(arg.starts_with('@') ? (dir / arg.substr(1)).string() : arg.substr(1));
    }
    const fs::path out = dir / "out";
    pid_t writer = -1;
    // Opening a FIFO for writing blocks until some process opens it for reading, so the writer
    // needs a process of its own; the test would otherwise stop here before the runner had
    // started.
    if (hostile.input == Input::FifoWithWriter) {
        writer = ::fork();
        if (writer == 0) {
            const int fifo = ::open((dir / "fifo").c_str(), O_WRONLY);
            const std::string scenario = "frames 2\nexpect shown loadobj\n";
            // _exit ends the forked copy without running the test program's exit handlers or
            // flushing the output buffers it inherited, which would print buffered text twice.
            _exit(fifo >= 0 && ::write(fifo, scenario.data(), scenario.size()) == ssize_t(scenario.size()) ? 0 : 1);
        }
    }

    // Made after the writer is forked, so that it holds neither: standard error is read to its
    // end while the runner runs (a pipe, so that a file-size limit does not cut it).
    int unread[2] = {-1, -1}, err[2] = {-1, -1};
    if (hostile.output == Output::UnreadPipe) {
        EXPECT_EQ(::pipe(unread), 0);
    }
    EXPECT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    // From here to execChild this is the runner's process. The streams are set up first, while the
    // test's own working directory, limits and rights still apply.
    if (child == 0) {
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        // Closed after /dev/null was put there, so descriptor 0 is free when the runner starts,
        // and not merely empty.
        if (hostile.input == Input::Closed) ::close(0);
        ::dup2(err[1], 2);
        ::close(err[0]);
        switch (hostile.output) {
            case Output::File:
                ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
                break;
            case Output::Null:
                ::dup2(::open("/dev/null", O_WRONLY), 1);
                break;
            case Output::Closed:
                ::close(1);
                break;
            // The child gives up its copy of the read end as well. A pipe reports "Broken pipe"
            // only once no process holds a read end, so one copy left open would let the writes
            // succeed.
            case Output::UnreadPipe:
                ::dup2(unread[1], 1);
                ::close(unread[0]);
                break;
            case Output::Full:
                ::dup2(::open("/dev/full", O_WRONLY), 1);
                break;
            // Opened without O_CREAT or O_TRUNC, so the redirection leaves the store's bytes alone
            // and needs store.db to exist already. The row names it as its kept store, which the
            // test makes beforehand.
            case Output::AppendedToStore:
                ::dup2(::open((dir / "store.db").c_str(), O_WRONLY | O_APPEND), 1);
                break;
        }
        // Gives the "%" names and the plain relative ones their meaning. The table expects no
        // status but 0 and 2, so 127 shows up as a failed case.
        if (::chdir(dir.c_str()) != 0) _exit(127);
        // Applied after the redirections are open, so the limit and the dropped right bear on what
        // the runner does and not on this setup.
        testing::limitChild(hostile.fileSizeLimit, hostile.withoutFileOverride, 60);
        testing::execChild(args);
    }
    if (hostile.output == Output::UnreadPipe) {
        ::close(unread[0]);  // nobody reads: every write to the pipe fails
        ::close(unread[1]);
    }
    ::close(err[1]);
    Outcome outcome;
    // Read to the end before waiting. A runner with more to say than the pipe holds would block in
    // its write, and a parent already waiting for it would never drain the pipe. The end arrives
    // because the parent has closed its own write end just above.
    outcome.err = testing::readToEnd(err[0]);
    const testing::ProcessEnd end = testing::waitForEnd(child);
    // The test for a positive value matters: writer is -1 when there is none or when fork failed,
    // and kill with -1 signals every process the caller may signal.
    if (writer > 0) {
        ::kill(writer, SIGKILL);  // a writer the runner never waited for
        ::waitpid(writer, nullptr, 0);
    }
    outcome.exited = end.exited;
    outcome.status = end.status;
    // Read after the runner has ended, so the text is complete. The other outputs leave no file
    // "out" to read.
    outcome.out = hostile.output == Output::File ? readFile(out) : "";
    return outcome;
}

TEST_P(SimHostileInput, EndsWithItsExitStatusAndAMessageNamingTheInput) {
    const HostileCase& hostile = GetParam();
    std::string keptBytes;
    // The kept store has to exist before its bytes are recorded. runSim then finds it in the
    // folder and does not make it again, so the comparison at the end is against this very file.
    if (!hostile.keptStore.empty()) {
        makeFile(dir, hostile.keptStore);
        keptBytes = readFile(dir / hostile.keptStore);
    }
    const Outcome outcome = runSim(hostile, dir);
    // Stops the test here, because status holds a signal number in this case: a runner ended by
    // SIGINT, signal 2, would otherwise pass as exit status 2.
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.status << " (" << strsignal(outcome.status)
                                << "); standard error:\n"
                                << outcome.err;
    EXPECT_EQ(outcome.status, hostile.status) << outcome.err;
    // An empty message needs its own branch, since searching for an empty string succeeds in any
    // text.
    if (hostile.message.empty())
        EXPECT_EQ(outcome.err, "");
    else
        EXPECT_NE(outcome.err.find(hostile.message), std::string::npos) << outcome.err;
    // This holds as well for the rows that fail in the middle of a run, since those give --trace
    // and their trace goes to that path.
    if (hostile.status == 2 && hostile.output == Output::File) {
        EXPECT_EQ(outcome.out, "") << "nothing ran";
    }
    // The bytes are compared before the integrity check, because SQLite may itself write to a
    // database it opens.
    if (!hostile.keptStore.empty()) {
        EXPECT_EQ(readFile(dir / hostile.keptStore), keptBytes) << "the store changed";
        EXPECT_EQ(testing::integrityCheck(dir / hostile.keptStore), "ok");
    }
}

// Serves as a number far past any integer type, as an unknown scene name and, after "@", as a file
// name longer than the file system accepts.
const std::string Huge(100000, '9');
// The bytes 0xFF and 0xFE do not occur in valid UTF-8. The messages must show them escaped, as the
// text \xff\xfe, hence the doubled backslashes in the table.
const std::string NotUtf8 = "\xff\xfe";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SimHostileInput,
    ::testing::Values(
        HostileCase{"fps missing", {"--fps"}, 2, "option --fps needs a value (--fps N)"},
        HostileCase{"fps empty", {"--fps", ""}, 2, "--fps \"\": expected frames per second"},
        HostileCase{"fps huge", {"--fps", Huge}, 2, "expected frames per second, a whole number from 1 to 1000"},
        HostileCase{"fps negative", {"--fps", "-60"}, 2, "--fps \"-60\": expected frames per second"},
        HostileCase{"fps not numeric", {"--fps", "6O"}, 2, "--fps \"6O\": expected frames per second"},
        HostileCase{"fps not UTF-8", {"--fps", NotUtf8}, 2, "--fps \"\\xff\\xfe\": expected frames per second"},
        HostileCase{"screen width missing", {"--screen-width"}, 2, "option --screen-width needs a value"},
        HostileCase{"screen width empty", {"--screen-width="}, 2, "--screen-width \"\": expected the screen width"},
        HostileCase{"screen width huge", {"--screen-width", "100001"}, 2, "a whole number from 1 to 100000"},
        HostileCase{"screen width negative", {"--screen-width", "-1"}, 2, "--screen-width \"-1\""},
        HostileCase{"screen width not numeric", {"--screen-width", "wide"}, 2, "--screen-width \"wide\""},
        HostileCase{"screen width not UTF-8", {"--screen-width", NotUtf8}, 2, "--screen-width \"\\xff\\xfe\""},
        HostileCase{"scene missing", {"--scene"}, 2, "option --scene needs a value (--scene NAME)"},
        HostileCase{"scene empty", {"--scene", ""}, 2, "--scene \"\": no scene has that name (scenes: "},
        HostileCase{"scene huge", {"--scene", Huge}, 2, "no scene has that name (scenes: "},
        HostileCase{"scene negative", {"--scene", "-1"}, 2, "--scene \"-1\": no scene has that name"},
        HostileCase{"scene not UTF-8", {"--scene", NotUtf8}, 2, "--scene \"\\xff\\xfe\": no scene has that name"},
        HostileCase{"pref missing", {"--pref"}, 2, "option --pref needs a value (--pref KEY=VALUE)"},
        HostileCase{"pref empty", {"--pref", ""}, 2, "--pref \"\": expected KEY=VALUE"},
        HostileCase{"pref value huge", {"--pref", "Quest=" + Huge}, 2, "VALUE must be an integer from -2147483648"},
        HostileCase{"pref value negative", {"--scene", "Loading", "--pref", "Quest=-2147483648"}, 0, ""},
        HostileCase{"pref value not numeric", {"--pref", "Quest=x"}, 2, "--pref \"Quest=x\": VALUE must be an integer"},
        HostileCase{"pref key not UTF-8", {"--scene", "Loading", "--pref", NotUtf8 + "=1"}, 0, ""},
        HostileCase{"prefs missing", {"--prefs"}, 2, "option --prefs needs a value (--prefs PATH)"},
        HostileCase{"prefs empty", {"--prefs", ""}, 2, "--prefs needs a file path, found an empty one"},
        HostileCase{"prefs huge", {"--scene", "Loading", "--prefs", "@" + Huge}, 2, "preference store"},
        HostileCase{"prefs a folder", {"--scene", "Loading", "--prefs", "@folder"}, 2, "folder"},
        HostileCase{"prefs not UTF-8", {"--scene", "Loading", "--prefs", "@" + NotUtf8 + ".db"}, 0, ""},
        HostileCase{"prefs read-only", {"--scene", "Loading", "--prefs", "@readonly.db"}, 2,
                    "readonly.db cannot be written: the file is read-only", Input::Empty, Output::File,
                    RLIM_INFINITY, true},
        HostileCase{"trace missing", {"--trace"}, 2, "option --trace needs a value (--trace PATH)"},
        HostileCase{"trace empty", {"--trace="}, 2, "--trace needs a file path, found an empty one"},
        HostileCase{"trace huge", {"--scene", "Loading", "--trace", "@" + Huge}, 2, "cannot write the trace to"},
        HostileCase{"trace onto a named pipe nobody reads", {"--scene", "Loading", "--trace", "@fifo"}, 2,
                    "fifo\": it is a named pipe that no process opened for reading within 5 s"},
        HostileCase{"trace a folder", {"--scene", "Loading", "--trace", "@folder"}, 2, "Is a directory"},
        HostileCase{"trace into a full disk", {"--trace", "/dev/full", "@win.txt"}, 2,
                    "writing the trace to \"/dev/full\" failed: No space left on device"},
        HostileCase{"trace past the file size limit", {"--trace", "@limited-trace.txt", "@win.txt"}, 2,
                    "failed: File too large", Input::Empty, Output::File, 64},
        HostileCase{"scenario a folder", {"@folder"}, 2, "folder\": it is a directory"},
        HostileCase{"scenario unreadable", {"@unreadable.txt"}, 2, "unreadable.txt\": Permission denied",
                    Input::Empty, Output::File, RLIM_INFINITY, true},
        HostileCase{"scenario missing", {"@" + NotUtf8 + ".txt"}, 2, "\\xff\\xfe.txt\": No such file or directory"},
        HostileCase{"scenario a 100 MB line", {"@long-line.txt"}, 2,
                    "long-line.txt:1: the line is longer than 65536 bytes"},
        HostileCase{"scenario with a NUL byte", {"@nul.txt"}, 2, "nul.txt:2: a NUL byte at column 9"},
        HostileCase{"scenario endless zeros", {"/dev/zero"}, 2, "/dev/zero:1: the line is longer than 65536 bytes"},
        HostileCase{"scenario a named pipe with a writer", {"--scene", "Loading", "@fifo"}, 0, "",
                    Input::FifoWithWriter},
        HostileCase{"scenario a named pipe without one", {"--scene", "Loading", "@fifo"}, 0, ""},
        HostileCase{"wait 1e30", {"--scene", "Loading", "@huge-wait.txt"}, 2,
                    "huge-wait.txt:2: \"1e30\" is out of range for S, the seconds to wait (0 to 864000)"},
        HostileCase{"frames past the bound", {"--scene", "Loading", "@huge-frames.txt"}, 2,
                    "huge-frames.txt:1: \"9223372036854775807\" is out of range for N, the number of frames"},
        HostileCase{"standard input closed", {"--scene", "Loading"}, 0, "", Input::Closed},
        HostileCase{"standard output closed", {"@win.txt"}, 2,
                    "writing the trace to standard output failed: Bad file descriptor", Input::Empty, Output::Closed},
        HostileCase{"standard output a pipe nobody reads", {"@win.txt"}, 2,
                    "writing the trace to standard output failed: Broken pipe", Input::Empty, Output::UnreadPipe},
        HostileCase{"help into a full disk", {"--help"}, 2, "writing to standard output failed", Input::Empty,
                    Output::Full},
        HostileCase{"standard output a full disk", {"@win.txt"}, 2,
                    "writing the trace to standard output failed: No space left on device", Input::Empty,
                    Output::Full},
        HostileCase{"store write fails during the run", {"--prefs", "@store.db", "@win.txt"}, 2,
                    "could not write key \"TotalScore\"", Input::Empty, Output::Null, 0},
        // Outputs onto the store's files by names that do not exist yet, or through links.
        HostileCase{"trace onto the store's journal, not yet made", {"--prefs", "%store.db", "--trace",
                    "./store.db-journal", "%win.txt"}, 2, "names the same file as the preference store's journal file",
                    Input::Empty, Output::File, RLIM_INFINITY, false, "store.db"},
        HostileCase{"trace through a dangling link to the journal", {"--prefs", "%store.db", "--trace",
                    "%journal-link", "%win.txt"}, 2, "--trace \"journal-link\" names the same file as the preference "
                    "store's journal file", Input::Empty, Output::File, RLIM_INFINITY, false, "store.db"},
        HostileCase{"trace onto the journal of a store given through a link", {"--prefs", "%store-link.db",
                    "--trace", "store.db-journal", "%win.txt"}, 2, "the preference store's journal file",
                    Input::Empty, Output::File, RLIM_INFINITY, false, "store.db"},
        HostileCase{"trace through a dangling link to a new store", {"--prefs", "new.db", "--trace",
                    "%new-store-link", "%win.txt"}, 2, "--trace \"new-store-link\" names the same file as the "
                    "preference store"},
        HostileCase{"trace onto a WAL store's write-ahead log", {"--prefs", "%wal.db", "--trace", "./wal.db-wal",
                    "%win.txt"}, 2, "the preference store's wal file", Input::Empty, Output::File, RLIM_INFINITY,
                    false, "wal.db"},
        HostileCase{"trace onto a store given before another", {"--prefs", "%store.db", "--prefs", "other.db",
                    "--trace", "./store.db", "%win.txt"}, 2, "--trace \"./store.db\" names the same file as the "
                    "preference store", Input::Empty, Output::File, RLIM_INFINITY, false, "store.db"},
        HostileCase{"standard output appended onto the store", {"--prefs", "%store.db", "%win.txt"}, 2,
                    "standard output names the same file as the preference store; writing the trace would destroy "
                    "it", Input::Empty, Output::AppendedToStore, RLIM_INFINITY, false, "store.db"},
        // The bots stop at the end of the frame in which the trace or the store first failed.
        HostileCase{"autoplay onto a full disk", {"--autoplay", "--trace", "/dev/full"}, 2,
                    "writing the trace to \"/dev/full\" failed: No space left on device; the run stopped at frame 1\n"},
        HostileCase{"monkey onto a full disk", {"--monkey", "1", "--trace", "/dev/full"}, 2,
                    "monkey: seed 1, 1 frames in 1 program run"},
        HostileCase{"autoplay with a store that cannot be written", {"--autoplay", "--prefs", "@store.db"}, 2,
                    "could not write key \"PrivacyPolicy\"", Input::Empty, Output::Null, 0},
        // Stores of values and shapes this version did not write.
        HostileCase{"store value a real number", {"--prefs", "%real.db", "%win.txt"}, 0,
                    "real.db: the value under key \"TotalScore\" is not an integer (real \"2.5\"); it reads as 0",
                    Input::Empty, Output::Null},
        HostileCase{"store value past the int range", {"--prefs", "%huge.db", "%win.txt"}, 0,
                    "huge.db: the value under key \"TotalScore\" (1099511627776) is out of the range of an int; it "
                    "reads as 0", Input::Empty, Output::Null},
        HostileCase{"store of a newer version, with an extra column and table", {"--prefs", "%newer.db"}, 0, "",
                    Input::Empty, Output::File, RLIM_INFINITY, false, "newer.db"},
        HostileCase{"store another program's database", {"--prefs", "%foreign.db"}, 2,
                    "foreign.db is not a store of this game (it is a SQLite database of another application); it is "
                    "left as it is", Input::Empty, Output::File, RLIM_INFINITY, false, "foreign.db"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
        // GoogleTest accepts letters, digits and underscores in a name and requires the names to
        // differ, so "wait 1e30" becomes "wait_1e30". Two rows must not differ in punctuation
        // alone, or their names would collide.
        std::string name;
        // The cast keeps a negative char out of isalnum, whose behaviour is undefined for it.
        for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });
// clang-format on

}  // namespace
}  // namespace velquora
