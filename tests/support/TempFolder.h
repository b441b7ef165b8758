#pragma once
// A fresh, empty folder under the system's temporary folder for the files of one test or run.
// Its name is unique to the call, so that tests running at the same time (in this build tree or
// another) never share one; it goes, with everything in it, when the object goes.

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace velquora::testing {

class TempFolder {
public:
    // `prefix` begins the folder's name: "velquora-prefs" gives /tmp/velquora-prefs-a1B2c3.
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot create a folder like " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);  // a test may lock it
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace velquora::testing
