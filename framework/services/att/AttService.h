// Tracking authorisation: the desktop has no prompt, so the answer is AUTHORIZED, at once and
// always.
#pragma once

#include "framework/services/AbstractService.h"
#include "framework/services/IMonoService.h"
#include "framework/services/att/IAttService.h"

namespace Zelt::Framework::Services::Att {

class AttService : public AbstractService, public IAttService {
public:
    Platform::Event<AttStatus> OnAuthorizationTracked;

    explicit AttService(Mono::IMonoService& monoService);

    void OnInit() override;
    void OnDestroy() override;

    Platform::DelegateKey AddOnAuthorizationTracked(AuthorizationListener listener) override;
    bool RemoveOnAuthorizationTracked(const AuthorizationListener& listener) override;
    AttStatus GetAuthorizationTrackingStatus() override;
    void RequestAuthorizationTracking();

private:
    Platform::Routine RequestAuthorization();

    Mono::IMonoService& monoService;
};

}  // namespace Zelt::Framework::Services::Att
