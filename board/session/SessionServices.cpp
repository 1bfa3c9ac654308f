/*
 * Gives the session replaceable access to game services: a base class whose saving, sound and
 * event calls do nothing, and one process-wide slot holding the object in use. Asset calls go to
 * the shared object pool, and the slot starts with a GameSessionServices. A hub has to be set, or
 * supplied by an override of Hub(), before Mono() is called.
 */
#include "board/session/SessionServices.h"

#include "board/session/GameSessionServices.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/services/IMonoService.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/GameObject.h"

using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::GameObjectPool;

namespace {
std::unique_ptr<SessionServices>& Installed() {
    // Built on the first call, so Current() has an object to return even before an Install.
    static std::unique_ptr<SessionServices> services = std::make_unique<GameSessionServices>();
    return services;
}
}  // namespace

Platform::GameObject* SessionServices::GetAsset(const std::string& path) {
    Platform::GameObject* instance = GameObjectPool::Instance().GetGameObject(path);
    if (!instance) {
        Dbg::Log("Asset cannot found, loading default tile", Zelt::Framework::Utils::LogColor::RED);
        return nullptr;
    }
    instance->SetActive(true);
    return instance;
}

void SessionServices::ReturnAsset(Platform::GameObject* instance) {
    GameObjectPool::Instance().PoolGameObject(instance);
}

void SessionServices::PlayAudio(const std::string&, float, float) {}
std::shared_ptr<SessionData> SessionServices::LoadSessionData() { return nullptr; }
void SessionServices::SaveSessionData(SessionData&, bool) {}
void SessionServices::RemoveSessionData(bool) {}
void SessionServices::KeepSavedGameAside() {}
void SessionServices::SendStartEvent(const SessionData&, const std::string&) {}
void SessionServices::SendEndEvent(const SessionData&) {}
void SessionServices::ShowIngamePopup() {}

Zelt::Framework::Services::Mono::IMonoService& SessionServices::Mono() const {
    auto* hub = Hub();
    if (!hub) throw Platform::InvalidOperationException("SessionServices: no engine-callback hub is set");
    return *hub;
}

SessionServices& SessionServices::Current() { return *Installed(); }

void SessionServices::Install(std::unique_ptr<SessionServices> services) {
    // The old object is destroyed here, so a reference taken from Current() must not be kept
    // across an Install. A null argument is swapped for a new GameSessionServices, so the slot
    // stays filled.
    Installed() = services ? std::move(services) : std::make_unique<GameSessionServices>();
}
