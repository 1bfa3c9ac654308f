/*
 * Reads the stored consent at start-up, builds the menu and either finishes initialization or
 * leaves the player to answer. The answer comes back through SetConsent, which saves it, marks the
 * service INITIALIZED and tells the listeners. The menu object is owned by the engine and is
 * looked up through a reference each time it is needed.
 */
#include "framework/services/consent/GdprService.h"

#include "framework/logging/Dbg.h"
#include "framework/services/consent/GdprMenu.h"
#include "framework/services/consent/GdprSettings.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/GameObject.h"

namespace Zelt::Framework::Services::Consent {

using Utils::Dbg;

GdprService::GdprService(ICorePersistenceService& corePeristence, Action action)
    : corePeristence(corePeristence), action(std::move(action)) {
    settings = GdprSettings::Instance();
    if (!settings) Dbg::LogError("Could not find Zelt Gdpr Settings at Resources/ZeltGdprSettings");
}

GdprService::~GdprService() {
    // The menu object may outlive the service (engine-owned); its buttons must not reach it.
    if (auto* m = menu()) m->gdprService = nullptr;
}

GdprMenu* GdprService::menu() const { return gdprMenu.Get(); }

void GdprService::OnInit() {
    Dbg::Log("Initialization of Gdpr Service");
    isAccepted = corePeristence.Get<bool>(PERSISTENCY__IS_ACCEPTED, false);

    GdprMenu* created = nullptr;
    if (settings) {
        if (auto* object = Platform::Object::Instantiate(settings->menuTemplate)) {
            // The menu must survive scene changes, since ShowPrivacy can ask for it long after
            // start-up.
            Platform::Object::DontDestroyOnLoad(object);
            // The argument true includes inactive objects, so a template saved as hidden still
            // yields its GdprMenu.
            created = object->GetComponentInChildren<GdprMenu>(true);
            if (!created) {
                Dbg::LogError("The consent menu template \"" + settings->menuTemplate + "\" has no GdprMenu");
                Platform::Object::Destroy(object);
            }
        }
    }
    gdprMenu = created;
    if (created) created->Init(this);

    if (isAccepted) {
        // Init has just shown the menu. With consent already stored it is hidden again but kept
        // for ShowPrivacy.
        if (created) created->gameObject()->SetActive(false);
        Status = ServiceStatus::INITIALIZED;
    } else if (created) {
        created->ShowConsent();
    } else {
        throw Platform::InvalidOperationException(
            "Consent is not stored and the consent menu could not be created from \"" +
            (settings ? settings->menuTemplate : std::string("Resources/ZeltGdprSettings")) + "\"");
    }
    // Also raised with false while the menu is still waiting, so listeners can hear false here and
    // then the player's answer from SetConsent.
    OnConsent.Invoke(isAccepted);
}

void GdprService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

// The value and the status are set before the event, so listeners that query the service see the
// new state. A stored false makes the next start ask again.
void GdprService::SetConsent(bool val) {
    isAccepted = val;
    corePeristence.Set(PERSISTENCY__IS_ACCEPTED, val);
    Status = ServiceStatus::INITIALIZED;
    OnConsent.Invoke(val);
    Dbg::Log(std::string("Gdpr set consent => ") + (val ? "True" : "False"));
}

void GdprService::ShowPrivacy() {
    auto* m = menu();
    if (!m) {
        Dbg::LogError("The consent menu is not there; the privacy panel cannot be shown");
        return;
    }
    m->ShowPrivacy();
}

}  // namespace Zelt::Framework::Services::Consent
