/*
 * Switches the consent menu between its two panels and passes button presses to the consent
 * service. Init supplies the service, which the menu does not own and which may become null again
 * when the service is destroyed, so the handlers test it before use. Showing one panel hides the
 * other, and closing hides both along with the menu object.
 */
#include "framework/services/consent/GdprMenu.h"

#include "framework/logging/Dbg.h"
#include "framework/services/consent/GdprSettings.h"
#include "framework/services/consent/IGdprService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/UrlOpener.h"

namespace Zelt::Framework::Services::Consent {

using Utils::Dbg;

void GdprMenu::SetPanel(Platform::Transform* panel, bool active) {
    if (panel) panel->gameObject()->SetActive(active);
}

void GdprMenu::Init(IGdprService* service) {
    gdprService = service;
    gameObject()->SetActive(true);
    SetPanel(consentTransform, true);
    SetPanel(privacyTransform, false);
}

void GdprMenu::ShowConsent() {
    gameObject()->SetActive(true);
    SetPanel(consentTransform, true);
    SetPanel(privacyTransform, false);
}

void GdprMenu::ShowPrivacy() {
    gameObject()->SetActive(true);
    SetPanel(privacyTransform, true);
    SetPanel(consentTransform, false);
}

void GdprMenu::OpenLink(bool terms) {
    auto* settings = gdprService ? gdprService->GetSettings() : nullptr;
    if (!settings) {
        Dbg::LogError("Could not find Zelt Gdpr Settings at Resources/ZeltGdprSettings");
        return;
    }
    Platform::Sdk::UrlOpener::OpenURL(terms ? settings->termsOfServiceLink : settings->privacyLink);
}

void GdprMenu::OnTermsButton() { OpenLink(true); }
void GdprMenu::OnPrivacyButton() { OpenLink(false); }

// Consent is stored and its listeners run before the menu closes. Without a service the button
// merely closes the menu.
void GdprMenu::OnAcceptButton() {
    if (gdprService) gdprService->SetConsent(true);
    OnCloseButton();
}

void GdprMenu::OnCloseButton() {
    SetPanel(privacyTransform, false);
    SetPanel(consentTransform, false);
    gameObject()->SetActive(false);
}

void GdprMenu::OnDeleteButton() {
    if (!gdprService) return;
    // Calling an empty std::function would throw, so the action is tested first.
    if (auto action = gdprService->GetDeleteAction()) action();
}

}  // namespace Zelt::Framework::Services::Consent
