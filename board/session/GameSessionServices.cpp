/*
 * Passes the session's requests on to the game's registered services. Each call looks its service
 * up afresh, and a missing one comes back as null: assets then use the base class, loading returns
 * null, and sounds, saves and analytics are skipped. The popup runs through a settable hook
 * instead, and the hub is sought in the base class before the app registry.
 */
#include "board/session/GameSessionServices.h"

#include "board/record/SessionData.h"
#include "framework/services/IMonoService.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/effects/EffectHandlerService.h"
#include "shell/save/SaveService.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/services/IAssetService.h"

namespace {
std::function<void()>& ShowIngamePopupHook() {
    // A local static is built on first use, so the hook can be set at any point of start-up.
    static std::function<void()> hook;
    return hook;
}

// Takes the getter as a pointer so that it is called inside the try; a throwing getter then counts
// as no service.
template <typename T>
T* Registered(T* (*getter)()) {
    if (!GameServices::IsInitialized()) return nullptr;
    try {
        return getter();
    } catch (const std::exception&) {
        return nullptr;  // not registered in this run
    }
}
}  // namespace

Platform::GameObject* GameSessionServices::GetAsset(const std::string& path) {
    if (auto* assets = Registered(&GameServices::Asset)) return assets->GetAsset(path);
    return SessionServices::GetAsset(path);
}

void GameSessionServices::ReturnAsset(Platform::GameObject* instance) {
    if (auto* assets = Registered(&GameServices::Asset)) assets->ReturnAsset(instance);
    else SessionServices::ReturnAsset(instance);
}

void GameSessionServices::PlayAudio(const std::string& path, float volume, float pitch) {
    if (auto* effects = Registered(&GameServices::EffectHandler)) effects->PlayAudio(path, volume, pitch);
}

// Null means either that no save service is registered or that it loaded no row.
std::shared_ptr<SessionData> GameSessionServices::LoadSessionData() {
    if (auto* save = Registered(&GameServices::Save)) return save->LoadSessionData();
    return nullptr;
}

// For a state of GAME_OVER or END the save service removes the row instead of writing it.
// Otherwise it may rebuild data.simplifiedGridBlocks from the views, which is why data is not
// const.
void GameSessionServices::SaveSessionData(SessionData& data, bool flush) {
    if (auto* save = Registered(&GameServices::Save)) save->SaveSessionData(&data, flush);
}

void GameSessionServices::RemoveSessionData(bool flush) {
    if (auto* save = Registered(&GameServices::Save)) save->RemoveSessionData(flush);
}

void GameSessionServices::KeepSavedGameAside() {
    if (auto* save = Registered(&GameServices::Save)) {
        // The save service can be present without its persistence service, so both are checked.
        if (save->persistenceService) save->persistenceService->KeepRowAside(SaveService::SessionDataKey);
    }
}

void GameSessionServices::SendStartEvent(const SessionData& data, const std::string& type) {
    if (auto* analytics = Registered(&GameServices::AnalyticsHandler)) analytics->SendStartEvent(data, type);
}

void GameSessionServices::SendEndEvent(const SessionData& data) {
    if (auto* analytics = Registered(&GameServices::AnalyticsHandler)) analytics->SendEndEvent(data);
}

void GameSessionServices::ShowIngamePopup() {
    if (ShowIngamePopupHook()) ShowIngamePopupHook()();
}

// Replaces any earlier hook; an empty function switches the popup off.
void GameSessionServices::SetShowIngamePopup(std::function<void()> show) { ShowIngamePopupHook() = std::move(show); }

Zelt::Framework::Services::Mono::IMonoService* GameSessionServices::Hub() const {
    if (auto* hub = SessionServices::Hub()) return hub;
    // The locator must exist and not be destroyed before it is asked for the hub.
    if (!AppServices::serviceLocator() || AppServices::IsDestroyed()) return nullptr;
    try {
        return AppServices::Mono();
    } catch (const std::exception&) {
        return nullptr;
    }
}
