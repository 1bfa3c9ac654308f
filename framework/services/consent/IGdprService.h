/*
 * Lets the menu and other callers read or set consent, reach the settings and delete action, and
 * follow changes without knowing the implementing service. Removing a listener takes an equal
 * delegate, not the returned key.
 */
#pragma once

#include <functional>

#include "platform/core/Event.h"

namespace Zelt::Framework::Services::Consent {

class GdprSettings;

class IGdprService {
public:
    using Action = std::function<void()>;
    using ConsentListener = Platform::Delegate<void(bool)>;

    virtual ~IGdprService() = default;
    virtual bool GetConsent() = 0;
    virtual void SetConsent(bool val) = 0;
    virtual GdprSettings* GetSettings() = 0;
    virtual Action GetDeleteAction() = 0;
    virtual void ShowPrivacy() = 0;
    virtual Platform::DelegateKey AddOnConsent(ConsentListener listener) = 0;
    virtual bool RemoveOnConsent(const ConsentListener& listener) = 0;
};

}  // namespace Zelt::Framework::Services::Consent
