// The store of named rows, each one value kept as JSON text under a text key.
#pragma once

#include <optional>
#include <string>

#include "framework/services/persistence/JsonText.h"

namespace Zelt::Framework::Services {

class IPersistenceService {
public:
    virtual ~IPersistenceService() = default;

    virtual bool Has(const std::string& key) = 0;

    template <typename T>
    T Get(const std::string& key, const T& initial) {
        auto text = GetJson(key);
        if (!text) return initial;
        return JsonText::Read<T>(*text, key);
    }

    // False only when a flush was asked for and did not reach the file; the value is kept in
    // memory either way. Never throws for a storage error: callers run inside pause and focus
    // listeners.
    template <typename T>
    bool Set(const std::string& key, const T& value, bool flush) {
        return SetJson(key, JsonText::Write(value), flush);
    }

    virtual void Remove(const std::string& key) = 0;
    virtual void RemoveAll() = 0;

    // The text form behind Get and Set; the row's JSON text, absent when there is no row
    // (a row without data reads as the empty text).
    virtual std::optional<std::string> GetJson(const std::string& key) = 0;
    virtual bool SetJson(const std::string& key, const std::string& json, bool flush) = 0;

    // Before a row that does not read is replaced: copies its text to a file of its own beside
    // the store (never overwritten, never deleted) and returns where, or nullopt when there is no
    // such row or nowhere to keep it.
    virtual std::optional<std::string> KeepRowAside(const std::string& key) {
        (void)key;
        return std::nullopt;
    }
};

}  // namespace Zelt::Framework::Services
