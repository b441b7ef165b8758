#pragma once
// The engine of a program run, with its store and its platform's services: how the runner, the
// window and the browser start the game.

#include "app/run/RunOptions.h"
#include "platform/Engine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velquora {

class SceneCatalog;

// The game's engine for a run with `options`, its first scene not loaded yet. Its store is
// `store` (a fresh in-memory one when null), seeded first with options.prefs: they are setup,
// not effects of the game, so they are not traced. The trace is kept in memory; to stream it
// as it is written, give it an output (engine->trace().setOutput) before the run plays.
// Throws PreferenceStoreError when a seed cannot be stored.
std::unique_ptr<Engine> createRunEngine(const RunOptions& options, std::unique_ptr<PreferenceStore> store = nullptr,
                                        PlatformServices services = {});

// `store` with its first failure kept in `failure`, which must outlive it; every failure still
// reaches the caller, and after one no change is made any more. A run checks `failure` to stop
// at the end of its frame and say why.
std::unique_ptr<PreferenceStore> noteFirstFailure(std::unique_ptr<PreferenceStore> store,
                                                  std::optional<std::string>& failure);

// The names of the scenes in `catalog`, as the programs' help and messages list them.
std::string sceneList(const SceneCatalog& catalog);

// The joystick that steers the avatar: the keys W A S D and the arrows hold it in the shells,
// and a recorded session's "stick" is its position.
std::string_view steeringJoystick();

}  // namespace velquora
