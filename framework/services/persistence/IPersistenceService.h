// The store of named rows, each one value kept as JSON text under a text key.
#pragma once

#include <optional>
#include <string>

#include "framework/logging/Dbg.h"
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

    // False when a flush was asked for and did not reach the file, or when the value cannot be
    // written (a number that is not finite): the row then keeps its last good value, logged as an
    // error, and a flush asked for still writes the other rows. Never throws for a storage error:
    // callers run inside pause and focus listeners.
    template <typename T>
    bool Set(const std::string& key, const T& value, bool flush) {
        std::string json;
        try {
            json = JsonText::Write(value);
        } catch (const Platform::FormatException& e) {
            RefusedValue(key, e.what());
            if (flush) Flush();
            return false;
        }
        return SetJson(key, json, flush);
    }

    // Writes every row to the file now; false when it did not get there.
    virtual bool Flush() = 0;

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

private:
    static void RefusedValue(const std::string& key, const std::string& reason) {
        Utils::Dbg::LogError("Row \"" + key + "\" is not saved: " + reason + "; it keeps its last saved value");
    }
};

}  // namespace Zelt::Framework::Services
