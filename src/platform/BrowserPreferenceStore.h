#pragma once
// The preference store of the browser build, kept in the page's localStorage. localStorage is
// the one browser storage that a page can write synchronously: a value is stored when setItem
// returns, so every write is kept before the store's call returns, across reloads and browser
// restarts with the same profile. (IndexedDB commits only after the call has returned.)

#include "PreferenceStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace velquora {

class BrowserPreferenceStore final : public PreferenceStore {
public:
    // Prefix of the storage keys the store owns; another page of the same origin keeps its own.
    static constexpr const char* KeyPrefix = "velquora:";
    // Prefix under which a value that is not an integer is kept aside when the store opens.
    static constexpr const char* AsidePrefix = "velquora-unreadable:";

    struct Options {
        // Receives a message when a value that is not an integer was moved aside on opening.
        std::function<void(const std::string&)> onRecovered;
    };

    // Opens the store. Throws PreferenceStoreError when the page may not use its storage, or
    // the storage refuses a write (blocked by the browser, private mode, no quota left).
    BrowserPreferenceStore();
    explicit BrowserPreferenceStore(Options options);

    int getInt(const std::string& key) override;
    // Stores `value`, kept when it returns. Throws PreferenceStoreError when the storage refuses
    // the write; the value is then kept for this session only, and reads give it back.
    void setInt(const std::string& key, int value) override;
    bool hasKey(const std::string& key) override;
    // Throws PreferenceStoreError as setInt does; the key then reads as absent in this session.
    void deleteKey(const std::string& key) override;

private:
    // The stored value under `key`, from this session's unsaved changes first.
    std::optional<int> read(const std::string& key);

    // Values the storage refused this session, by key (nullopt: a refused delete).
    std::map<std::string, std::optional<int>> unsaved_;
};

}  // namespace velquora
