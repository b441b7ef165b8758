#pragma once
// A store over another that hands each failure of the store beneath to an action of its owner,
// and can tell it of each change: the engine traces the changes and turns failures into error
// lines, a run notes its store's first failure to stop on, the browser tells the page.

#include "platform/PreferenceStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace velquora {

class WatchedPreferenceStore final : public PreferenceStore {
public:
    struct Actions {
        // Sees each failure of the store beneath. The failure then reaches the caller, unless
        // `absorbFailures`: then a read gives 0 or false and a write or delete is dropped.
        std::function<void(const PreferenceStoreError&)> onFailure{};
        bool absorbFailures = false;
        // Once an operation has failed, every later write, delete and addition fails at once,
        // changing nothing: a read that failed gave its caller no value to build on (0 + 1 for
        // the next level must not replace the level stored).
        bool refuseChangesAfterFailure = false;
        // After a write (the value stored) or a delete (none) that the store beneath carried out.
        std::function<void(const std::string& key, std::optional<int> value)> onChange{};
    };

    // Over `store`, which must outlive this one.
    WatchedPreferenceStore(PreferenceStore& store, Actions actions) : store_(store), actions_(std::move(actions)) {}
    // Over `store`, kept as long as this one or another holder keeps it.
    WatchedPreferenceStore(std::shared_ptr<PreferenceStore> store, Actions actions)
        : owned_(std::move(store)), store_(*owned_), actions_(std::move(actions)) {}

    int getInt(const std::string& key) override {
        return watch(0, [&] { return store_.getInt(key); });
    }
    void setInt(const std::string& key, int value) override {
        if (watch(false,
                  [&] {
                      refuseAfterFailure(key);
                      store_.setInt(key, value);
                      return true;
                  }) &&
            actions_.onChange)
            actions_.onChange(key, value);
    }
    bool hasKey(const std::string& key) override {
        return watch(false, [&] { return store_.hasKey(key); });
    }
    void deleteKey(const std::string& key) override {
        if (watch(false,
                  [&] {
                      refuseAfterFailure(key);
                      store_.deleteKey(key);
                      return true;
                  }) &&
            actions_.onChange)
            actions_.onChange(key, std::nullopt);
    }
    int addInt(const std::string& key, int delta) override {
        std::optional<int> sum;
        watch(0, [&] {
            refuseAfterFailure(key);
            return *(sum = store_.addInt(key, delta));
        });
        if (sum && actions_.onChange) actions_.onChange(key, *sum);
        return sum.value_or(0);
    }

private:
    // `operation`'s result, or `absorbed` when it failed and failures are absorbed.
    template <class Result, class Operation>
    Result watch(Result absorbed, Operation operation) {
        try {
            return operation();
        } catch (const PreferenceStoreError& error) {
            failed_ = true;
            if (actions_.onFailure) actions_.onFailure(error);
            if (!actions_.absorbFailures) throw;
            return absorbed;
        }
    }

    // Throws when changes are refused after a failure; `key` names the change in the message.
    void refuseAfterFailure(const std::string& key) const {
        if (failed_ && actions_.refuseChangesAfterFailure)
            throw PreferenceStoreError("the change of key \"" + key +
                                       "\" was not made: the preference store failed earlier in this run");
    }

    std::shared_ptr<PreferenceStore> owned_;  // null when the store is another's
    PreferenceStore& store_;
    Actions actions_;
    bool failed_ = false;  // an operation of the store beneath has failed
};

}  // namespace velquora
