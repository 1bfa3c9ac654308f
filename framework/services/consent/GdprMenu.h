// The consent menu's behaviour, carried by the menu template: a consent panel and a privacy
// panel, and the handlers the template binds to its buttons.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform {
class Transform;
}

namespace Zelt::Framework::Services::Consent {

class IGdprService;

class GdprMenu : public Platform::Behaviour {
public:
    IGdprService* gdprService = nullptr;
    // Set by the template.
    Platform::Transform* consentTransform = nullptr;
    Platform::Transform* privacyTransform = nullptr;

    // Keeps the service, activates the menu, shows the consent panel and hides the privacy one.
    void Init(IGdprService* service);
    void ShowConsent();
    void ShowPrivacy();

    void OnTermsButton();
    void OnPrivacyButton();
    void OnAcceptButton();
    void OnCloseButton();
    void OnDeleteButton();

private:
    static void SetPanel(Platform::Transform* panel, bool active);
    void OpenLink(bool terms);
};

}  // namespace Zelt::Framework::Services::Consent
