#include "content/LevelScene.h"

namespace velquora {

void buildLevelScene(Scene& scene) { scene.create("GameManager"); }  // skeleton: being authored

}  // namespace velquora
