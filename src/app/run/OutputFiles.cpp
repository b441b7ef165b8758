#include "app/run/OutputFiles.h"

#include "app/run/MessageText.h"
#include "app/run/UsageError.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace velquora {

namespace {

// Whether the two paths name one file: the same device and inode when both exist (so links and
// other spellings are caught), else the same canonical path (a file the run is about to create).
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first = {};
    struct stat second = {};
    const bool aExists = ::stat(a.c_str(), &first) == 0;
    const bool bExists = ::stat(b.c_str(), &second) == 0;
    if (aExists && bExists) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (aExists != bExists) return false;
    std::error_code aError, bError;
    const std::filesystem::path aPath = std::filesystem::weakly_canonical(a, aError);
    const std::filesystem::path bPath = std::filesystem::weakly_canonical(b, bError);
    return !aError && !bError && aPath == bPath;
}

bool characterDevice(const std::string& path) {
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace

void requireSeparateFiles(const RunFiles& files) {
    const std::string storeOption = files.storeOption.value_or("--prefs");
    if (files.store && files.scenario && sameFile(*files.store, *files.scenario))
        throw UsageError(storeOption + " " + quoteScenarioText(*files.store) +
                         " names the same file as the scenario; it is no preference store");
    struct Kept {
        std::string path;
        std::string description;
    };
    std::vector<Kept> kept;
    if (files.store) {
        kept.push_back({*files.store, "the preference store"});
        for (const char* companion : {"-journal", "-wal", "-shm"})
            kept.push_back({*files.store + companion, std::string("the preference store's ") + (companion + 1) + " file"});
    }
    if (files.scenario) kept.push_back({*files.scenario, "the scenario"});
    for (const NamedOutput& output : files.outputs) {
        if (characterDevice(output.path)) continue;
        const std::string named = output.option + " " + quoteScenarioText(output.path) + " names the same file as ";
        for (const Kept& file : kept)
            if (sameFile(output.path, file.path))
                throw UsageError(named + file.description + "; writing " + output.contents + " would destroy it");
        for (const NamedOutput& earlier : files.outputs) {
            if (&earlier == &output) break;
            if (sameFile(output.path, earlier.path))
                throw UsageError(named + earlier.option + " " + quoteScenarioText(earlier.path) + "; " +
                                 output.contents + " and " + earlier.contents + " would overwrite each other");
        }
    }
}

OutputFile::OutputFile(const std::string& path, std::string contents, bool replace)
    : path_(path), contents_(std::move(contents)), stream_(nullptr) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        throw OutputFileError("cannot write " + contents_ + " to " + quoteScenarioText(path) + ": " +
                                  (error == EEXIST ? std::string("the file exists") : std::strerror(error)),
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
