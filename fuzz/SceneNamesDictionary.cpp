// Prints a libFuzzer dictionary of the scene names and of the name of every object the authored
// scenes hold once loaded (with the scenes they add), so that the runner's fuzzer finds them.

#include "app/sim/ScenarioRunner.h"
#include "content/Catalog.h"
#include "platform/Trace.h"

#include <iostream>
#include <set>
#include <string>

int main() {
    using namespace velquora;
    SceneCatalog catalog;
    registerScenes(catalog);
    std::set<std::string> names;
    for (const std::string& scene : catalog.names()) {
        names.insert(scene);
        RunOptions run;
        run.scene = scene;
        const std::unique_ptr<Engine> engine = createRunEngine(run);
        engine->launch(scene);
        for (int frame = 0; frame < 10; ++frame) engine->step();
        engine->forEachObject([&](SceneObject& object) {
            names.insert(object.name());
            for (const auto& script : object.scripts()) names.insert(scriptClassName(*script));
        });
    }
    for (const std::string& name : names) {
        std::string escaped;
        for (char c : name) {
            if (c == '"' || c == '\\') escaped += '\\';
            escaped += c;
        }
        std::cout << '"' << escaped << "\"\n";
    }
}
