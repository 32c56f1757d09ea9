#pragma once

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Orvel {

/// A map that iterates in the order in which its keys were added. Keys need `<`.
///
/// As with a vector, adding or removing an entry invalidates references to the others. Removing takes linear time.
template <class Key, class Value>
class OrderedMap {
public:
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> initial)
    {
        for (const auto& [key, value] : initial)
            Add(key, value);
    }

    /// Adds a default value for a new key.
    Value& operator[](const Key& key)
    {
        const auto [position, isNew] = positions.try_emplace(key, entries.size());
        if (isNew)
            entries.emplace_back(key, Value());
        return entries[position->second].second;
    }

    /// Answers false, and changes nothing, when the key is there already.
    bool TryAdd(const Key& key, Value value)
    {
        if (!positions.try_emplace(key, entries.size()).second)
            return false;
        entries.emplace_back(key, std::move(value));
        return true;
    }

    /// Throws `std::invalid_argument` when the key is there already.
    void Add(const Key& key, Value value)
    {
        if (!TryAdd(key, std::move(value)))
            throw std::invalid_argument("An item with the same key has already been added.");
    }

    bool Remove(const Key& key)
    {
        const auto found = positions.find(key);
        if (found == positions.end())
            return false;
        const size_t removed = found->second;
        positions.erase(found);
        for (auto& [other, position] : positions) {
            if (position > removed)
                --position;
        }
        entries.erase(entries.begin() + removed);
        return true;
    }

    void Clear()
    {
        positions.clear();
        entries.clear();
    }

    bool ContainsKey(const Key& key) const { return positions.contains(key); }

    /// Null when the key is absent.
    const Value* Find(const Key& key) const
    {
        const auto found = positions.find(key);
        return found == positions.end() ? nullptr : &entries[found->second].second;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// Throws `std::out_of_range` when the key is absent.
    const Value& At(const Key& key) const
    {
        if (const Value* value = Find(key))
            return *value;
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    Value& At(const Key& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

    Value GetOrDefault(const Key& key, Value fallback = Value()) const
    {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    std::vector<Key> Keys() const
    {
        std::vector<Key> keys;
        for (const auto& [key, value] : entries)
            keys.push_back(key);
        return keys;
    }

    std::vector<Value> Values() const
    {
        std::vector<Value> values;
        for (const auto& [key, value] : entries)
            values.push_back(value);
        return values;
    }

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    /// A value may be changed through these, but not its key.
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<value_type> entries;
    std::map<Key, size_t> positions;
};

} // namespace Orvel
