// The player's stable anonymous id, the install date and whether this run starts without
// stored consent (a new install, which sends "install").
#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "framework/services/user/IUserService.h"
#include "platform/core/Guid.h"

namespace Zelt::Framework::Services::User {

class UserService : public AbstractService, public IUserService {
public:
    static constexpr const char* USER_ID_KEY = "user_id_key";
    static constexpr const char* GDPR_IS_ACCEPTED = "is_accepted";
    static constexpr const char* INSTALL_DATE = "install_date";

    UserService(ICorePersistenceService& corePersistence, Analytics::IAnalyticsService& analyticsService);

    void OnInit() override;
    void OnDestroy() override;

    bool IsNewInstall() override { return isNewInstall; }
    // Asked before OnInit, it reads the stored id (even an empty one) or generates one.
    std::string GetUserId() override;
    void SetUserId(const std::string& id) override;
    Platform::DateTime GetInstallTime() override { return installDate; }

    // The id of a source identifier: the MD5 digest of its lower-case text, printed as an
    // identifier made from those 16 bytes (first three groups little-endian).
    static std::string UserIdFrom(const Platform::Guid& source);

private:
    void GenerateUserId();
    void AddPayloads();

    ICorePersistenceService& corePersistence;
    Analytics::IAnalyticsService& analyticsService;
    bool isNewInstall = false;
    std::string userId;
    Platform::DateTime installDate;
};

}  // namespace Zelt::Framework::Services::User
