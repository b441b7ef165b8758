#pragma once
// The preference store: the game's only lasting data, a map from text keys to integers.

#include <map>
#include <stdexcept>
#include <string>

namespace velquora {

// A store operation that could not be carried out; the message names the file and the cause.
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // The value under `key`, 0 when the key is absent.
    virtual int getInt(const std::string& key) = 0;
    // Stores `value` under `key`; durable when it returns. Throws PreferenceStoreError.
    virtual void setInt(const std::string& key, int value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    // Removes `key`; removing an absent key is harmless. Throws PreferenceStoreError.
    virtual void deleteKey(const std::string& key) = 0;
    // Adds `delta` to the value under `key` (0 when absent), held at the ends of the int range,
    // and returns the new value; durable when it returns. A store that other processes share
    // reads and writes in one transaction, so that an addition made in between is not lost.
    // Throws PreferenceStoreError.
    virtual int addInt(const std::string& key, int delta);
};

// Keeps the values in memory for one program run; serves tests and runs without a file.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    bool hasKey(const std::string& key) override;
    void deleteKey(const std::string& key) override;

private:
    std::map<std::string, int> values_;
};

}  // namespace velquora
