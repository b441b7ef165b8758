/*
 * Walks a built scene depth first and gives each object the look of every row that matches its
 * path.
 */
#include "content/Screens.h"

#include <functional>

namespace velquora {

// The slash test keeps matches to whole names: "start" matches "MainCanvas/start" but not
// "MainCanvas/restart". The size test must come first, or the index before the suffix would wrap
// below zero.
bool rowMatches(std::string_view row, std::string_view path) {
    return path == row ||
           (path.size() > row.size() && path.ends_with(row) && path[path.size() - row.size() - 1] == '/');
}

std::vector<std::string_view> present(Scene& scene, std::span<const WidgetLook> looks) {
    std::vector<bool> matched(looks.size(), false);
    const std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        const std::string path = object.path();
        for (std::size_t row = 0; row < looks.size(); ++row)
            if (rowMatches(looks[row].path, path)) {
                object.add(looks[row].look);
                matched[row] = true;
            }
        for (const auto& child : object.children()) visit(*child);
    };
    for (const auto& root : scene.roots()) visit(*root);
    std::vector<std::string_view> unmatched;
    for (std::size_t row = 0; row < looks.size(); ++row)
        if (!matched[row]) unmatched.push_back(looks[row].path);
    return unmatched;
}

}  // namespace velquora
