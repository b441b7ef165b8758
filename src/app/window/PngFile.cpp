/*
 * Encodes pixels as a PNG in memory and then writes the bytes out, so a picture that cannot be
 * encoded leaves the file at the path untouched.
 */
#include "app/window/PngFile.h"

#include "app/run/OutputFiles.h"
#include "app/run/MessageText.h"

#include <stb_image_write.h>

namespace velquora {

std::optional<std::string> writePng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
                                    int height) {
    std::vector<unsigned char> png;
    // Captures nothing, so that it converts to the plain function pointer stb takes; the vector
    // arrives through context.
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    // This stb setting is global, so it is set before each encoding.
    stbi_flip_vertically_on_write(0);
    // The last argument is the bytes in a row: 1280 pixels take 5120.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return "cannot encode the screenshot for " + quoteScenarioText(path);
    try {
        OutputFile file(path, "the screenshot");
        file.stream().write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return file.close();
    } catch (const OutputFileError& error) {
        return error.what();
    }
}

}  // namespace velquora
