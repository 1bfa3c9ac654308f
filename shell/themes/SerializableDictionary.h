// The storable form of a map in authored assets: an ordered list of key/value pairs. It keeps
// duplicates and has no look-up of its own; its owner builds a map from it.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Reflection.h"

template <typename K, typename V>
struct SerializableKeyValuePair {
    K Key{};
    V Value{};
    TESSERA_REFLECT(SerializableKeyValuePair, Key, Value)
};

template <typename K, typename V>
class SerializableDictionary {
public:
    std::vector<SerializableKeyValuePair<K, V>> list;

    // Appends without checking for the key.
    void Add(K key, V value) { list.push_back({std::move(key), std::move(value)}); }

    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }
    auto begin() { return list.begin(); }
    auto end() { return list.end(); }

    TESSERA_REFLECT(SerializableDictionary, list)
};
