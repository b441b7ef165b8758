#pragma once
// The store as a run uses it: the first failure of the store beneath is noted, so that the run
// can stop at the end of its frame and say so, and passed on. From then on every write is
// refused: a read that failed gave the game no value, and what the game makes of it (0 + 1 for
// the next level) must not replace what the store holds.

#include "platform/PreferenceStore.h"

#include <memory>
#include <optional>
#include <string>

namespace velquora {

class WatchedStore final : public PreferenceStore {
    // Defined first: the operations below deduce their results from it.
    template <class Operation>
    decltype(auto) watch(Operation operation) {
        try {
            return operation();
        } catch (const PreferenceStoreError& error) {
            if (!failure_) failure_ = error.what();
            throw;
        }
    }

public:
    WatchedStore(std::unique_ptr<PreferenceStore> store, std::optional<std::string>& failure)
        : store_(std::move(store)), failure_(failure) {}

    int getInt(const std::string& key) override {
        return watch([&] { return store_->getInt(key); });
    }
    void setInt(const std::string& key, int value) override {
        refuseAfterFailure(key);
        watch([&] { store_->setInt(key, value); });
    }
    bool hasKey(const std::string& key) override {
        return watch([&] { return store_->hasKey(key); });
    }
    void deleteKey(const std::string& key) override {
        refuseAfterFailure(key);
        watch([&] { store_->deleteKey(key); });
    }
    int addInt(const std::string& key, int delta) override {
        refuseAfterFailure(key);
        return watch([&] { return store_->addInt(key, delta); });
    }

private:
    void refuseAfterFailure(const std::string& key) const {
        if (failure_)
            throw PreferenceStoreError("the change of key \"" + key +
                                       "\" was not made: the preference store failed earlier in this run");
    }

    std::unique_ptr<PreferenceStore> store_;
    std::optional<std::string>& failure_;
};

}  // namespace velquora
