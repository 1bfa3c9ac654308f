/*
 * Loads the consent settings on first use and shares one cached pointer until the engine resets,
 * after which the next Instance call loads again.
 */
#include "framework/services/consent/GdprSettings.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace Zelt::Framework::Services::Consent {

GdprSettings* GdprSettings::instance = nullptr;

GdprSettings* GdprSettings::Instance() {
    if (!instance) instance = Load();
    return instance;
}

GdprSettings* GdprSettings::Load() {
    // Outlives ResetInstance, so repeated loads do not add further reset handlers.
    static bool subscribed = false;
    if (!subscribed) {
        subscribed = true;
        Platform::Engine::resetting().Add([] { ResetInstance(); });
    }
    return Platform::Resources::Load<GdprSettings>(path);
}

void GdprSettings::ResetInstance() { instance = nullptr; }

void GdprSettings::ReadFields(const Platform::Json::Json& object) { PopulateCopy(object, *this); }

}  // namespace Zelt::Framework::Services::Consent
