/*
 * Keeps small settings in memory as key and JSON text, loaded from a single store row in the
 * constructor and handed back to the store as one object. Reads and changes touch only the map;
 * Save passes the whole map on, so changes reach the store together. The map is ready once
 * construction ends, and OnInit merely sets the status and logs.
 */
#include "framework/services/persistence/CorePersistenceService.h"

#include "framework/logging/Dbg.h"
#include "platform/json/Json.h"

namespace Zelt::Framework::Services {

using Zelt::Framework::Utils::Dbg;

CorePersistenceService::CorePersistenceService(IPersistenceService& store) : persistenceService(store) {
    if (auto text = persistenceService.GetJson(PERSISTENCE_KEY)) {
        try {
            auto object = Platform::Json::Parse(*text);
            // Valid JSON such as a list or a number is treated like unreadable text, because only
            // an object has keys; the throw leads to the handler below.
            if (!object.is_object()) throw Platform::FormatException("not a JSON object");
            for (const auto& [key, value] : object.items()) {
                // Values are JSON texts; a value stored as plain JSON is taken as its own text.
                corePersistenceDictionary.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
            }
        } catch (const std::exception& e) {
            // Without this record no service could start; begin afresh, with the old text kept
            // in a file of its own before anything can overwrite the row.
            corePersistenceDictionary.Clear();
            // Runs before the SetJson at the end of the constructor, which would replace the
            // unreadable text.
            const auto kept = persistenceService.KeepRowAside(PERSISTENCE_KEY);
            Dbg::LogError(std::string("Row \"") + PERSISTENCE_KEY + "\" cannot be read (" + e.what() +
                          "); settings start from their defaults" +
                          (kept ? "; its text is kept at " + *kept : std::string("; its text could not be kept")));
        }
    }
    // Covers a missing row, an empty object and a failed load alike: the row is set to {} without
    // asking for a flush.
    if (corePersistenceDictionary.Empty()) persistenceService.SetJson(PERSISTENCE_KEY, MapJson(), false);
}

void CorePersistenceService::OnInit() {
    Status = ServiceStatus::INITIALIZED;
    Dbg::Log(std::string("Initialization of Core Persistence Service"));
}

void CorePersistenceService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool CorePersistenceService::Has(const std::string& key) {
    // Looks in the record first and then among the store's rows, so true does not promise that the
    // record holds a value.
    return corePersistenceDictionary.ContainsKey(key) || persistenceService.Has(key);
}

void CorePersistenceService::Remove(const std::string& key) { corePersistenceDictionary.Remove(key); }

std::string CorePersistenceService::GetOrAddJson(const std::string& key, const std::string& initialJson) {
    // A hit returns the stored text and ignores the initial one. A miss also records the initial
    // value, so asking for a default makes it part of the next save.
    if (const std::string* text = corePersistenceDictionary.Find(key)) return *text;
    corePersistenceDictionary.Add(key, initialJson);
    return initialJson;
}

void CorePersistenceService::SetJson(const std::string& key, const std::string& json) {
    corePersistenceDictionary.Set(key, json);
}

std::string CorePersistenceService::MapJson() const {
    Platform::Json::Json object = Platform::Json::Json::object();
    // Values go in as JSON strings, not as nested JSON: a setting of true is written as "true" in
    // quotes. The constructor unwraps such strings, so the text comes back unchanged.
    for (const auto& [key, text] : corePersistenceDictionary) object[key] = text;
    return object.dump();
}

void CorePersistenceService::Save(bool flush) { persistenceService.SetJson(PERSISTENCE_KEY, MapJson(), flush); }

}  // namespace Zelt::Framework::Services
