// Snapshots of collections into a caller's reusable buffer.
#pragma once

#include <vector>

struct DictionaryExtensions {
    // Appends every element in enumeration order; the buffer is not cleared first.
    template <typename Collection, typename T>
    static std::vector<T>& ToList(const Collection& collection, std::vector<T>& buffer) {
        for (const auto& element : collection) buffer.push_back(element);
        return buffer;
    }
};
