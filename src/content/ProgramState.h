#pragma once

namespace velquora {

// Sets every class-wide field of the game to its start value: what "program start" means.
// Pass it as EngineConfig::programStart.
void resetProgramState();

}  // namespace velquora
