// The record of small settings and counters that every service keeps between runs.
#pragma once

#include <string>

#include "framework/logging/Dbg.h"
#include "framework/services/persistence/JsonText.h"
#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Services {

class ICorePersistenceService {
public:
    virtual ~ICorePersistenceService() = default;

    virtual bool Has(const std::string& key) = 0;

    // A missing key is first stored with `initial`, so the default is saved with the record. A
    // stored value that does not read as T (wrong type, damaged text) gives `initial` with a
    // warning naming the key; the next Set replaces it.
    template <typename T>
    T Get(const std::string& key, const T& initial) {
        try {
            return JsonText::Read<T>(GetOrAddJson(key, JsonText::Write(initial)), key);
        } catch (const Platform::FormatException& e) {
            Utils::Dbg::LogWarning(std::string(e.what()) + "; the default is used");
            return initial;
        }
    }

    // A value that cannot be written (a number that is not finite) is refused with an error
    // naming the key; the key keeps its last good value.
    template <typename T>
    void Set(const std::string& key, const T& value) {
        try {
            SetJson(key, JsonText::Write(value));
        } catch (const Platform::FormatException& e) {
            Utils::Dbg::LogError("Setting \"" + key + "\" is not saved: " + std::string(e.what()) +
                                 "; it keeps its last value");
        }
    }

    virtual void Remove(const std::string& key) = 0;
    virtual void Save(bool flush) = 0;

    // The text form behind Get and Set.
    virtual std::string GetOrAddJson(const std::string& key, const std::string& initialJson) = 0;
    virtual void SetJson(const std::string& key, const std::string& json) = 0;
};

}  // namespace Zelt::Framework::Services
