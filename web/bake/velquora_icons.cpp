// Draws the page's icons with the game's renderer, off screen: an attendant of the game greeting
// the player under the sky, at the sizes installers ask for (192 and 512, a maskable 512 whose
// figure keeps inside the middle circle that masks leave, and Apple's 180). Each picture is drawn
// at twice its size and halved, for smooth edges.
//   velquora-icons DIR   (writes icon-192.png, icon-512.png, icon-maskable-512.png and
//                         apple-touch-icon.png into DIR, which must exist)
#include "app/render/Gl.h"
#include "app/render/OffscreenContext.h"
#include "app/render/SceneRenderer.h"
#include "app/run/RunEngine.h"
#include "app/window/PngFile.h"
#include "content/Authoring.h"
#include "content/models/Models.h"
#include "platform/RenderList.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace velquora {
namespace {

constexpr int Oversampling = 2;

struct Icon {
    const char* file;
    int size;
    float distance;  // of the camera from the figure: farther for the maskable icon's margin
    float lookHeight;
};

constexpr Icon Icons[] = {
    {"icon-192.png", 192, 2.0f, 1.3f},
    {"icon-512.png", 512, 2.0f, 1.3f},
    {"icon-maskable-512.png", 512, 3.0f, 1.2f},
    {"apple-touch-icon.png", 180, 2.0f, 1.3f},
};

void buildStage(Scene& scene) {
    const Author roots(scene);
    SceneObject& attendant = model(roots.shown("Attendant"), "attendant0");
    attendant.setRotation(Quat::fromEuler(0, 200, 0));
    attendant.add(Animator{});
    SceneObject& burger = model(roots.shown("Burger"), "burger");
    burger.setPosition({0.42f, 1.05f, -0.35f});
    burger.setLocalScale({2.2f, 2.2f, 2.2f});
}

// Halves `pixels` (`size` × Oversampling square, RGBA) by averaging each block.
std::vector<unsigned char> downsample(const std::vector<std::uint8_t>& pixels, int size) {
    const int big = size * Oversampling;
    std::vector<unsigned char> out(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < Oversampling; ++dy)
                    for (int dx = 0; dx < Oversampling; ++dx)
                        sum += pixels[(static_cast<std::size_t>(y * Oversampling + dy) * big + x * Oversampling + dx) * 4 + c];
                out[(static_cast<std::size_t>(y) * size + x) * 4 + c] =
                    c == 3 ? 255 : static_cast<unsigned char>(sum / (Oversampling * Oversampling));
            }
    return out;
}

int run(const std::string& dir) {
    RunOptions options;
    options.scene = "Icon";
    std::unique_ptr<Engine> engine = createRunEngine(options);
    engine->catalog().add("Icon", buildStage);
    engine->launch("Icon");
    for (const Icon& icon : Icons) {
        const int big = icon.size * Oversampling;
        OffscreenContext context(big, big);
        SceneRenderer renderer(modelLibrary());
        const Vec3 look{0, icon.lookHeight, 0};
        const Vec3 eye{0, icon.lookHeight + 0.2f, -icon.distance};
        renderer.draw(extractRenderList(*engine, modelLibrary().wallLayers()), {eye, Quat::lookRotation(look - eye), 40},
                      big, big);
        glFinish();
        const std::string path = dir + '/' + icon.file;
        if (const std::optional<std::string> failure = writePng(path, downsample(context.pixels(), icon.size), icon.size,
                                                                icon.size)) {
            std::fprintf(stderr, "velquora-icons: %s\n", failure->c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace
}  // namespace velquora

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc != 2 || first == "-h" || first == "--help") {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "Usage: velquora-icons DIR\nDraws the page's icons with the game's renderer into DIR: "
                     "icon-192.png, icon-512.png, icon-maskable-512.png, apple-touch-icon.png.\n");
        return argc == 2 ? 0 : 2;
    }
    try {
        return velquora::run(first);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velquora-icons: %s\n", error.what());
        return 1;
    }
}
