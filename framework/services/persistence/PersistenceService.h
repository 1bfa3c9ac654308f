// The same row store over the engine's key-value preferences instead of a database: each key
// is one preferences entry holding the value's JSON text. Nothing in the game constructs it.
#pragma once

#include "framework/services/AbstractService.h"
#include "framework/services/persistence/IPersistenceService.h"

namespace Zelt::Framework::Services {

class PersistenceService : public AbstractService, public IPersistenceService {
public:
    PersistenceService() = default;

    void OnInit() override;
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    // Deletes every preferences key, not only the ones this store wrote.
    void RemoveAll() override;
    std::optional<std::string> GetJson(const std::string& key) override;
    // flush asks the preferences store to write its file; false when that failed.
    bool SetJson(const std::string& key, const std::string& json, bool flush) override;
    bool Flush() override;
};

}  // namespace Zelt::Framework::Services
