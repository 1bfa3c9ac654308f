// The record of small settings: key -> the value's own JSON text, kept as one JSON object in the
// store's row "core_persistence" and written only when the store flushes.
#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "framework/services/persistence/IPersistenceService.h"
#include "platform/core/OrderedMap.h"

namespace Zelt::Framework::Services {

class CorePersistenceService : public AbstractService, public ICorePersistenceService {
public:
    static constexpr const char* PERSISTENCE_KEY = "core_persistence";

    explicit CorePersistenceService(IPersistenceService& persistenceService);

    void OnInit() override;
    void OnDestroy() override;

    // Also true for a row key of the store ("meta_data"), though the record has no such key.
    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    void Save(bool flush) override;
    std::string GetOrAddJson(const std::string& key, const std::string& initialJson) override;
    void SetJson(const std::string& key, const std::string& json) override;

    const Platform::OrderedMap<std::string, std::string>& Values() const { return corePersistenceDictionary; }

private:
    std::string MapJson() const;

    IPersistenceService& persistenceService;
    Platform::OrderedMap<std::string, std::string> corePersistenceDictionary;
};

}  // namespace Zelt::Framework::Services
