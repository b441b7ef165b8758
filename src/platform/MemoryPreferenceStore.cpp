/*
 * Keeps integer preferences in a map in memory, and builds addInt from a store's getInt and
 * setInt.
 */
#include "platform/PreferenceStore.h"

#include "platform/Math.h"

namespace velquora {

int PreferenceStore::addInt(const std::string& key, int delta)
{
    const int sum = addSaturated(getInt(key), delta);
    setInt(key, sum);
    return sum;
}

int MemoryPreferenceStore::getInt(const std::string& key)
{
    const auto it = values_.find(key);
    // A missing key reads as 0 without being added, so hasKey still tells it from a stored 0.
    return it == values_.end() ? 0 : it->second;
}

void MemoryPreferenceStore::setInt(const std::string& key, int value)
{
    values_.insert_or_assign(key, value);
}

bool MemoryPreferenceStore::hasKey(const std::string& key)
{
    return values_.contains(key);
}

void MemoryPreferenceStore::deleteKey(const std::string& key)
{
    values_.erase(key);
}

}  // namespace velquora
