// The session services over the game's registries: the asset pool, the sound effects, the save
// service, the analytics glue, the popups and the framework's hub. Where a registry is not up
// (tools, tests), it falls back to the plain behaviour.
#pragma once

#include "board/session/SessionServices.h"

class GameSessionServices : public SessionServices {
public:
    Platform::GameObject* GetAsset(const std::string& path) override;
    void ReturnAsset(Platform::GameObject* instance) override;
    void PlayAudio(const std::string& path, float volume, float pitch) override;
    std::shared_ptr<SessionData> LoadSessionData() override;
    void SaveSessionData(SessionData& data, bool flush) override;
    void RemoveSessionData(bool flush) override;
    void KeepSavedGameAside() override;
    void SendStartEvent(const SessionData& data, const std::string& type) override;
    void SendEndEvent(const SessionData& data) override;
    void ShowIngamePopup() override;

protected:
    Zelt::Framework::Services::Mono::IMonoService* Hub() const override;
};
