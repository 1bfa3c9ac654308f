#pragma once

#include "framework/services/att/AttStatus.h"
#include "platform/core/Event.h"

namespace Zelt::Framework::Services::Att {

class IAttService {
public:
    using AuthorizationListener = Platform::Delegate<void(AttStatus)>;

    virtual ~IAttService() = default;
    virtual Platform::DelegateKey AddOnAuthorizationTracked(AuthorizationListener listener) = 0;
    virtual bool RemoveOnAuthorizationTracked(const AuthorizationListener& listener) = 0;
    virtual AttStatus GetAuthorizationTrackingStatus() = 0;
};

}  // namespace Zelt::Framework::Services::Att
