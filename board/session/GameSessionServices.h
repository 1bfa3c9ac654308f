// The session services over the game's registries: the asset pool, the sound effects, the save
// service, the analytics glue, the popups and the framework's hub. Where a registry is not up
// (tools, tests), it falls back to the plain behaviour.
#pragma once

#include <functional>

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
    // Runs the hook the screens set (none: nothing is shown).
    void ShowIngamePopup() override;

    // The screens live above the board, so the scene that builds them beside Main sets how the
    // in-game screen replaces the main menu.
    static void SetShowIngamePopup(std::function<void()> show);

protected:
    Zelt::Framework::Services::Mono::IMonoService* Hub() const override;
};
