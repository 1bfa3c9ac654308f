// The consent gate of start-up: until the player has accepted once, the consent menu is shown
// and the service stays INITIALIZING, so the locator and everything after it wait.
#pragma once

#include "framework/services/AbstractService.h"
#include "framework/services/consent/IGdprService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "platform/engine/Object.h"

namespace Zelt::Framework::Services::Consent {

class GdprMenu;

class GdprService : public AbstractService, public IGdprService {
public:
    static constexpr const char* PERSISTENCY__IS_ACCEPTED = "is_accepted";

    Platform::Event<bool> OnConsent;

    // `action` deletes everything (the shell's delete-all-and-quit).
    GdprService(ICorePersistenceService& corePeristence, Action action);
    ~GdprService() override;

    // Creates the menu from the settings' template. Without stored consent and without a menu
    // to ask with, it throws InvalidOperationException rather than wait for ever.
    void OnInit() override;
    void OnDestroy() override;

    bool GetConsent() override { return isAccepted; }
    // Releases start-up for false as well as for true.
    void SetConsent(bool val) override;
    GdprSettings* GetSettings() override { return settings; }
    Action GetDeleteAction() override { return action; }
    void ShowPrivacy() override;
    Platform::DelegateKey AddOnConsent(ConsentListener listener) override { return OnConsent.Add(std::move(listener)); }
    bool RemoveOnConsent(const ConsentListener& listener) override { return OnConsent.Remove(listener); }

    // The menu while its object lives, else null.
    GdprMenu* menu() const;

private:
    bool isAccepted = false;
    ICorePersistenceService& corePeristence;
    Action action;
    Platform::Ref<GdprMenu> gdprMenu;
    GdprSettings* settings = nullptr;
};

}  // namespace Zelt::Framework::Services::Consent
