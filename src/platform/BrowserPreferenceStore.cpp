/*
 * Keeps integer preferences in the browser's storage through C functions, turning their failure
 * codes into PreferenceStoreError. The constructor opens the storage and reports each recovered
 * line. A write or delete that the storage refuses still throws, but is kept in unsaved_, which
 * reads consult first, so this store goes on answering with the latest values.
 */
#include "platform/BrowserPreferenceStore.h"

#include <cstddef>
#include <sstream>

// BrowserStorage.js
extern "C" {
int velquora_storage_open(const char* prefix, const char* aside);
int velquora_storage_get(const char* key, int* value);
int velquora_storage_set(const char* key, int value);
int velquora_storage_remove(const char* key);
int velquora_storage_text(char* buffer, int size);
}

namespace velquora {
namespace {

// The first call, with no buffer, gives the length; the second fills the text, its size counting
// the terminating zero that std::string already has room for.
std::string storageText() {
    std::string text(static_cast<std::size_t>(velquora_storage_text(nullptr, 0)), '\0');
    if (!text.empty()) velquora_storage_text(text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

// The storage key of a game key. A key with a zero byte cannot cross into the page intact.
std::string storageKey(const std::string& key) {
    if (key.find('\0') != std::string::npos)
        throw PreferenceStoreError("the browser's storage cannot keep a key holding a zero byte");
    return BrowserPreferenceStore::KeyPrefix + key;
}

}  // namespace

BrowserPreferenceStore::BrowserPreferenceStore() : BrowserPreferenceStore(Options{}) {}

BrowserPreferenceStore::BrowserPreferenceStore(Options options) {
    if (velquora_storage_open(KeyPrefix, AsidePrefix) != 0) throw PreferenceStoreError(storageText());
    // The same text call gives the reason after a failed open and the recovered lines after a
    // successful one.
    std::istringstream recovered(storageText());
    for (std::string line; std::getline(recovered, line);)
        if (options.onRecovered) options.onRecovered(line);
}

std::optional<int> BrowserPreferenceStore::read(const std::string& key) {
    // An entry holding nullopt is a refused deletion: the key reads as absent, whatever the
    // storage still holds.
    if (const auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    int value = 0;
    switch (velquora_storage_get(storageKey(key).c_str(), &value)) {
    case 1: return value;
    case 0: return std::nullopt;
    default: throw PreferenceStoreError(storageText());
    }
}

int BrowserPreferenceStore::getInt(const std::string& key) { return read(key).value_or(0); }

bool BrowserPreferenceStore::hasKey(const std::string& key) { return read(key).has_value(); }

void BrowserPreferenceStore::setInt(const std::string& key, int value) {
    const std::string stored = storageKey(key);
    if (velquora_storage_set(stored.c_str(), value) != 0) {
        unsaved_.insert_or_assign(key, value);
        throw PreferenceStoreError(storageText());
    }
    // Dropped only after a successful write; an older refused value left here would hide the
    // stored one.
    unsaved_.erase(key);
}

void BrowserPreferenceStore::deleteKey(const std::string& key) {
    const std::string stored = storageKey(key);
    if (velquora_storage_remove(stored.c_str()) != 0) {
        unsaved_.insert_or_assign(key, std::nullopt);
        throw PreferenceStoreError(storageText());
    }
    unsaved_.erase(key);
}

}  // namespace velquora
