/*
 * Restores the player's id and install date from core persistence, creating whichever is missing.
 * OnInit settles the consent flag, the date and the id in that order, and only then registers the
 * analytics payloads. Those payloads are callbacks that read the members when called, so an id
 * changed through SetUserId shows up in them; they capture this, so the service must outlive their
 * use.
 */
#include "framework/services/user/UserService.h"

#include "framework/logging/Dbg.h"
#include "framework/services/user/Md5.h"
#include "platform/json/Json.h"

namespace Zelt::Framework::Services::User {

using Utils::Dbg;

UserService::UserService(ICorePersistenceService& corePersistence, Analytics::IAnalyticsService& analyticsService)
    : corePersistence(corePersistence), analyticsService(analyticsService) {}

void UserService::OnInit() {
    Dbg::Log("Initialization of User Service");
    const bool accepted = corePersistence.Get<bool>(GDPR_IS_ACCEPTED, false);
    isNewInstall = !accepted;
    // Runs before AddPayloads, so this service has not yet registered user_id and install_date. It
    // repeats on each start until the consent flag is stored as true.
    if (!accepted) analyticsService.TrackCustomEvent("install", {});
    if (!corePersistence.Has(INSTALL_DATE)) {
        installDate = Platform::DateTime::Now();
        corePersistence.Set(INSTALL_DATE, installDate);
    }
    // Reading the date back even on the first run makes installDate the stored form from the
    // start.
    installDate = corePersistence.Get<Platform::DateTime>(INSTALL_DATE, Platform::DateTime::Now());
    userId = corePersistence.Get<std::string>(USER_ID_KEY, "");
    // A stored empty id counts as missing here and is replaced.
    if (userId.empty()) GenerateUserId();
    AddPayloads();
    Dbg::Log("User id => " + userId + "  install date => " + installDate.ToString() +
             "  is new install => " + (isNewInstall ? "True" : "False"));
    Status = ServiceStatus::INITIALIZED;
}

void UserService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::string UserService::GetUserId() {
    if (!userId.empty()) return userId;
    if (corePersistence.Has(USER_ID_KEY)) userId = corePersistence.Get<std::string>(USER_ID_KEY, "");
    else GenerateUserId();
    return userId;
}

void UserService::SetUserId(const std::string& id) {
    userId = id;
    corePersistence.Set(USER_ID_KEY, id);
}

std::string UserService::UserIdFrom(const Platform::Guid& source) {
    // The digest depends only on the source's text, so the same source gives the same id.
    const auto digest = Md5(source.ToString());
    Platform::Guid::Bytes bytes{};
    std::copy(digest.begin(), digest.end(), bytes.begin());
    return Platform::Guid(bytes).ToString();
}

void UserService::GenerateUserId() {
    const Platform::Guid source = Platform::Guid::NewGuid();
    userId = UserIdFrom(source);
    Dbg::Log("Source id => " + source.ToString() + " , user id => " + userId);
    Dbg::Log("Generated user id => " + userId);
    // Only the derived id is stored; later runs read it back and never derive it again.
    corePersistence.Set(USER_ID_KEY, userId);
}

void UserService::AddPayloads() {
    analyticsService.AddToEventPayload("user_id", [this] { return Platform::Value(GetUserId()); });
    analyticsService.AddToEventPayload("install_date", [this] { return Platform::Value(installDate); });
}

}  // namespace Zelt::Framework::Services::User
