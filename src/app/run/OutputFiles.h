#pragma once
// The files a run writes. Before anything runs, no output may name a file the run keeps (the
// preference store, a file SQLite keeps beside it, the scenario) or another output, by any
// spelling or link; while it runs, a write, flush or close that fails is kept with its reason,
// so that the run can stop and say so.

#include "app/run/FdStreamBuf.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velquora {

// An output named on the command line: "--trace", its path, and what it holds ("the trace").
// An output already open (the runner's standard output) gives its descriptor instead of a path.
struct NamedOutput {
    std::string option;
    std::string path;
    std::string contents;
    int descriptor = -1;
};

struct RunFiles {
    std::optional<std::string> storeOption;  // how the stores were named ("--prefs"), for messages
    // Every store the run may open or was told of: each --prefs given, the desktop's own.
    std::vector<std::string> stores;
    std::optional<std::string> scenario;  // the scenario played; none for standard input
    std::vector<NamedOutput> outputs;
};

// Refuses an output that names a store, a file SQLite keeps beside it (-journal, -wal, -shm),
// the scenario or an earlier output, and a store that names the scenario. Names are compared
// where they lead: directories and links resolved, the last name followed through links even
// when nothing is there yet, and files that exist by device and inode. Throws UsageError.
// Character devices (/dev/null) are told apart by nothing: any number of outputs may share one.
void requireSeparateFiles(const RunFiles& files);

// The file `path` leads to: its directory resolved through every link and its last name
// followed while it is a link, a dangling one included (writing through it creates the target).
std::filesystem::path resolvedName(const std::string& path);

// An output that cannot be opened; the message names it and the reason.
class OutputFileError : public std::runtime_error {
public:
    OutputFileError(const std::string& message, bool exists) : std::runtime_error(message), exists_(exists) {}
    // The file was refused because it exists.
    bool exists() const { return exists_; }

private:
    bool exists_;
};

// A file opened for writing: created, or emptied when it exists and `replace` allows it.
class OutputFile {
public:
    // `contents` names what it holds in messages ("the trace"). Throws OutputFileError naming
    // the path and the reason.
    OutputFile(const std::string& path, std::string contents, bool replace = true);

    std::ostream& stream() { return stream_; }
    // Flushes and closes the file; the failure of any write, the flush or the close, if one failed.
    std::optional<std::string> close();
    // The first write that failed so far: "writing the trace to "PATH" failed: REASON".
    std::optional<std::string> failure() const;

private:
    std::string path_;
    std::string contents_;
    std::unique_ptr<FdStreamBuf> buffer_;
    std::ostream stream_;
};

}  // namespace velquora
