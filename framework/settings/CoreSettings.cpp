#include "framework/settings/CoreSettings.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace Zelt::Framework::Core {

CoreSettings* CoreSettings::instance = nullptr;

namespace {

// The resources own the asset and drop it on an engine reset; forget it then.
void ForgetOnEngineReset() {
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    Platform::Engine::resetting().Add([] { CoreSettings::ResetInstance(); });
}

}  // namespace

CoreSettings* CoreSettings::Instance() {
    if (!instance) instance = Load();
    return instance;
}

CoreSettings* CoreSettings::Load() {
    ForgetOnEngineReset();
    return Platform::Resources::Load<CoreSettings>(path);
}

void CoreSettings::ResetInstance() { instance = nullptr; }

void CoreSettings::ReadFields(const Platform::Json::Json& object) { PopulateCopy(object, *this); }

}  // namespace Zelt::Framework::Core
