/*
 * Keeps integer preferences in an in-memory map, writing nothing to disk.
 */
#include "platform/PreferenceStore.h"

namespace velquora {

int MemoryPreferenceStore::getInt(const std::string& key)
{
    const auto it = values_.find(key);
    // A missing key reads as 0, like a stored 0; hasKey tells them apart.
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
