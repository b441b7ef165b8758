#pragma once
// A picture written as a PNG file, every failure reported: the file is encoded in memory first,
// then written, flushed and closed as any other output.

#include <optional>
#include <string>
#include <vector>

namespace velquora {

// Writes `rgba` (four bytes a pixel, rows from the top) as a PNG to `path`. Returns why it failed:
// "cannot encode the screenshot for "PATH"", "cannot write the screenshot to "PATH": REASON", or
// "writing the screenshot to "PATH" failed: REASON".
std::optional<std::string> writePng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
                                    int height);

}  // namespace velquora
