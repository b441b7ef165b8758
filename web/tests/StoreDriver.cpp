// Opens and drives BrowserPreferenceStore for store.test.mjs, which calls these functions by name
// on a page-less module (in Node, with a localStorage of its own).
#include "platform/BrowserPreferenceStore.h"

#include <emscripten.h>

#include <functional>
#include <memory>
#include <string>

using velquora::BrowserPreferenceStore;
using velquora::PreferenceStoreError;

namespace {

std::unique_ptr<BrowserPreferenceStore> store;
std::string message;  // what the last call reported, lines joined

// Runs `call`, keeping a store error's message; returns `failed` after an error.
int guarded(const std::function<int()>& call, int failed = -1) {
    message.clear();
    try {
        return call();
    } catch (const PreferenceStoreError& error) {
        message = error.what();
        return failed;
    }
}

}  // namespace

extern "C" {

// 0 when the store opened (the message lists what it moved aside), -1 when it could not.
EMSCRIPTEN_KEEPALIVE int storeOpen() {
    return guarded([] {
        store.reset();
        BrowserPreferenceStore::Options options;
        std::string recovered;
        options.onRecovered = [&recovered](const std::string& line) { recovered += line + '\n'; };
        store = std::make_unique<BrowserPreferenceStore>(std::move(options));
        message = recovered;
        return 0;
    });
}

EMSCRIPTEN_KEEPALIVE int storeGet(const char* key) {
    return guarded([key] { return store->getInt(key); }, 0);
}

EMSCRIPTEN_KEEPALIVE int storeHas(const char* key) {
    return guarded([key] { return store->hasKey(key) ? 1 : 0; }, 0);
}

EMSCRIPTEN_KEEPALIVE int storeSet(const char* key, int value) {
    return guarded([key, value] {
        store->setInt(key, value);
        return 0;
    });
}

EMSCRIPTEN_KEEPALIVE int storeDelete(const char* key) {
    return guarded([key] {
        store->deleteKey(key);
        return 0;
    });
}

EMSCRIPTEN_KEEPALIVE const char* storeMessage() { return message.c_str(); }

}  // extern "C"
