/*
 * Starts a run's engine from its options: the store is settled and seeded first, then handed to
 * the engine together with the screen and frame settings. A store can be wrapped beforehand so
 * that its first failure is remembered for the run to find.
 */
#include "app/run/RunEngine.h"

#include "app/run/MessageText.h"
#include "cabin/JoystickEvent.h"
#include "content/Catalog.h"
#include "platform/WatchedPreferenceStore.h"

namespace velquora {

std::unique_ptr<Engine> createRunEngine(const RunOptions& options, std::unique_ptr<PreferenceStore> store,
                                        PlatformServices services) {
    // Seeding needs a store, so the fallback is made before the loop; a key listed twice is
    // written twice, in order.
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    // Written straight to the store, before the engine traces its writes.
    for (const auto& [key, value] : options.prefs) store->setInt(key, value);
    EngineConfig config;
    config.framesPerSecond = options.fps;
    config.screenWidth = options.screenWidth;
    config.store = std::move(store);
    config.services = services;
    return createGameEngine(std::move(config));
}

std::unique_ptr<PreferenceStore> noteFirstFailure(std::unique_ptr<PreferenceStore> store,
                                                  std::optional<std::string>& failure) {
    // The callback holds `failure` by reference, so it writes to the caller's variable.
    return std::make_unique<WatchedPreferenceStore>(
        std::move(store),
        WatchedPreferenceStore::Actions{.onFailure = [&failure](const PreferenceStoreError& error) {
                                            // Later failures leave the first message in place.
                                            if (!failure) failure = error.what();
                                        },
                                        .refuseChangesAfterFailure = true});
}

std::string sceneList(const SceneCatalog& catalog) { return commaList(catalog.names(), 100); }

std::string_view steeringJoystick() { return SteeringJoystick; }

}  // namespace velquora
