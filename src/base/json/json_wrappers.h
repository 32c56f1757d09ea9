#pragma once

#include "base/containers/ordered_map.h"
#include "base/json/fields.h"

// Records that hold one collection, since only a record can be the whole of a JSON text. Devices have these shapes
// stored, so the names of their fields are fixed.

namespace Orvel {

template <class T>
struct ListSerialization {
    std::vector<T> target;
    FIELDS(target)
};

template <class T>
using JsonUtilityList = ListSerialization<T>;

template <class T>
struct JsonUtilityArray {
    std::vector<T> array;
    FIELDS(array)
};

/// A map as two parallel lists. Reading passes over the surplus of the longer, and throws for a repeated key.
template <class Key, class Value>
struct JsonUtilityDictionary {
    OrderedMap<Key, Value> target;
    std::vector<Key> keys;
    std::vector<Value> values;
    FIELDS(keys, values)

    void OnBeforeSerialize()
    {
        keys = target.Keys();
        values = target.Values();
    }

    void OnAfterDeserialize()
    {
        target.Clear();
        for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i)
            target.Add(keys[i], values[i]);
    }
};

} // namespace Orvel
