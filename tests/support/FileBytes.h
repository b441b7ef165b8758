#pragma once
// A file's bytes in tests: read whole, or written whole.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velquora::testing {

// Every byte of the file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace velquora::testing
