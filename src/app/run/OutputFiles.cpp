#include "app/run/OutputFiles.h"

#include "app/run/MessageText.h"
#include "app/run/UsageError.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

namespace velquora {

namespace {

namespace fs = std::filesystem;

// Where a name leads, and the file there when one exists.
struct FileIdentity {
    fs::path resolved;
    std::optional<std::pair<dev_t, ino_t>> inode;
};

FileIdentity identify(const std::string& path) {
    FileIdentity identity{resolvedName(path), std::nullopt};
    struct stat status = {};
    if (::stat(path.c_str(), &status) == 0) identity.inode.emplace(status.st_dev, status.st_ino);
    return identity;
}

// Whether the two name one file: the same device and inode when both exist (so hard links are
// caught), else the same resolved name (a file the run or SQLite is about to create).
bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.inode && b.inode) return *a.inode == *b.inode;
    return a.resolved == b.resolved;
}

bool characterDevice(const std::string& path) {
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

// An open output's file, when it is a regular one; nothing to compare for a terminal or a pipe.
std::optional<FileIdentity> openRegularFile(int descriptor) {
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{fs::path(), std::pair{status.st_dev, status.st_ino}};
}

std::string describe(const NamedOutput& output) {
    return output.descriptor >= 0 ? output.option : output.option + " " + quoteScenarioText(output.path);
}

}  // namespace

fs::path resolvedName(const std::string& path) {
    std::error_code error;
    fs::path current = fs::absolute(path, error);
    if (error) return fs::path(path).lexically_normal();
    // A loop of links ends as the system ends it: after 40 hops.
    for (int hop = 0; hop < 40; ++hop) {
        const fs::path leaf = current.filename();
        fs::path directory = fs::weakly_canonical(current.parent_path(), error);
        if (error) directory = current.parent_path().lexically_normal();
        if (leaf.empty() || leaf == "." || leaf == "..") return fs::weakly_canonical(current, error);
        const fs::path name = directory / leaf;
        if (!fs::is_symlink(fs::symlink_status(name, error))) return name;
        const fs::path target = fs::read_symlink(name, error);
        if (error) return name;
        current = target.is_absolute() ? target : directory / target;
    }
    return current;
}

void requireSeparateFiles(const RunFiles& files) {
    const std::string storeOption = files.storeOption.value_or("--prefs");
    struct Kept {
        FileIdentity file;
        std::string description;
    };
    std::vector<Kept> kept;
    std::optional<FileIdentity> scenario;
    if (files.scenario) scenario = identify(*files.scenario);
    for (const std::string& store : files.stores) {
        const FileIdentity storeFile = identify(store);
        if (scenario && sameFile(storeFile, *scenario))
            throw UsageError(storeOption + " " + quoteScenarioText(store) +
                             " names the same file as the scenario; it is no preference store");
        kept.push_back({storeFile, "the preference store"});
        // SQLite keeps its files beside the database it opens, links resolved.
        for (const char* companion : {"-journal", "-wal", "-shm"})
            kept.push_back({identify(storeFile.resolved.string() + companion),
                            std::string("the preference store's ") + (companion + 1) + " file"});
    }
    if (scenario) kept.push_back({*scenario, "the scenario"});
    std::vector<std::pair<const NamedOutput*, FileIdentity>> earlier;
    for (const NamedOutput& output : files.outputs) {
        std::optional<FileIdentity> file;
        if (output.descriptor >= 0)
            file = openRegularFile(output.descriptor);
        else if (!characterDevice(output.path))
            file = identify(output.path);
        if (!file) continue;
        const std::string named = describe(output) + " names the same file as ";
        for (const Kept& keptFile : kept)
            if (sameFile(*file, keptFile.file))
                throw UsageError(named + keptFile.description + "; writing " + output.contents + " would destroy it");
        for (const auto& [other, otherFile] : earlier)
            if (sameFile(*file, otherFile))
                throw UsageError(named + describe(*other) + "; " + output.contents + " and " + other->contents +
                                 " would overwrite each other");
        earlier.emplace_back(&output, *file);
    }
}

namespace {

// How long an output on a named pipe waits for a process to read it.
constexpr auto PipeReaderWait = std::chrono::seconds(5);

// Opens a named pipe for writing once a process reads it, instead of waiting for one without
// end; -1 with errno ENXIO when none came within PipeReaderWait.
int openPipeForWriting(const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + PipeReaderWait;
    for (;;) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            // Writes wait for the reader, as they do on any pipe.
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO || std::chrono::steady_clock::now() >= giveUp) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

OutputFile::OutputFile(const std::string& path, std::string contents, bool replace)
    : path_(path), contents_(std::move(contents)), stream_(nullptr) {
    struct stat status = {};
    const bool pipe = ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
    const int fd = pipe && replace ? openPipeForWriting(path) : ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        const std::string reason = error == EEXIST ? std::string("the file exists")
                                   : pipe && error == ENXIO
                                       ? "it is a named pipe that no process opened for reading within " +
                                             std::to_string(PipeReaderWait.count()) + " s"
                                       : std::strerror(error);
        throw OutputFileError("cannot write " + contents_ + " to " + quoteScenarioText(path) + ": " + reason,
                              error == EEXIST);
    }
    buffer_ = std::make_unique<FdStreamBuf>(fd, true);
    stream_.rdbuf(buffer_.get());
}

std::optional<std::string> OutputFile::close() {
    stream_.flush();
    buffer_->close();
    return failure();
}

std::optional<std::string> OutputFile::failure() const {
    if (buffer_->error() == 0 && stream_) return std::nullopt;
    std::string text = "writing " + contents_ + " to " + quoteScenarioText(path_) + " failed";
    if (buffer_->error() != 0) text += std::string(": ") + std::strerror(buffer_->error());
    return text;
}

}  // namespace velquora
