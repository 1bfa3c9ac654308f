#include "framework/services/att/AttService.h"

#include "framework/logging/Dbg.h"

namespace Zelt::Framework::Services::Att {

using Utils::Dbg;

const char* ToString(AttStatus status) {
    switch (status) {
        case AttStatus::NOT_DETERMINED: return "NOT_DETERMINED";
        case AttStatus::RESTRICTED: return "RESTRICTED";
        case AttStatus::DENIED: return "DENIED";
        case AttStatus::AUTHORIZED: return "AUTHORIZED";
    }
    return "NOT_DETERMINED";
}

AttService::AttService(Mono::IMonoService& monoService) : monoService(monoService) {}

void AttService::OnInit() {
    Dbg::Log("Initialization of Att Service");
    monoService.AttachCoroutine(RequestAuthorization());
}

void AttService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

Platform::DelegateKey AttService::AddOnAuthorizationTracked(AuthorizationListener listener) {
    return OnAuthorizationTracked.Add(std::move(listener));
}

bool AttService::RemoveOnAuthorizationTracked(const AuthorizationListener& listener) {
    return OnAuthorizationTracked.Remove(listener);
}

AttStatus AttService::GetAuthorizationTrackingStatus() { return AttStatus::AUTHORIZED; }

void AttService::RequestAuthorizationTracking() {}

Platform::Routine AttService::RequestAuthorization() {
    const AttStatus status = AttStatus::AUTHORIZED;
    Dbg::Log(std::string("Request authorization received => ") + ToString(status));
    Status = ServiceStatus::INITIALIZED;
    OnAuthorizationTracked.Invoke(status);
    co_await Platform::Wait::NextFrame();
}

}  // namespace Zelt::Framework::Services::Att
