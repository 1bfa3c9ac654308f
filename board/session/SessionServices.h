// The session's one door to the game services it calls: pooled template instances, sounds, the
// saved row "session_data", the game's analytics events, the screens and the engine-callback
// hub. The installed instance is what Main and the controllers use; the shell installs the one
// over its registries, tests install recording ones.
#pragma once

#include <memory>
#include <string>

class SessionData;

namespace Platform {
class GameObject;
}
namespace Zelt::Framework::Services::Mono {
class IMonoService;
}

class SessionServices {
public:
    virtual ~SessionServices() = default;

    // An active instance of the template at `path` from the process-wide pool, or null (logged).
    virtual Platform::GameObject* GetAsset(const std::string& path);
    virtual void ReturnAsset(Platform::GameObject* instance);

    virtual void PlayAudio(const std::string& path, float volume, float pitch);
    // Null when no game is saved.
    virtual std::shared_ptr<SessionData> LoadSessionData();
    // A finished game (GAME_OVER, END) removes the row instead.
    virtual void SaveSessionData(SessionData& data, bool flush);
    virtual void RemoveSessionData(bool flush);
    // Keeps the text of a saved game that cannot be resumed in a file of its own before the
    // new game's first save replaces it.
    virtual void KeepSavedGameAside();
    // type: "start" or "resume".
    virtual void SendStartEvent(const SessionData& data, const std::string& type);
    virtual void SendEndEvent(const SessionData& data);
    // Hides "main_popup" and shows "ingame_popup".
    virtual void ShowIngamePopup();

    // The hub the session runs on; throws InvalidOperationException while there is none.
    Zelt::Framework::Services::Mono::IMonoService& Mono() const;
    void Mono(Zelt::Framework::Services::Mono::IMonoService* hub) { mono_ = hub; }

    // The installed services; those over the game's registries until others are installed.
    static SessionServices& Current();
    // Null puts back the ones over the game's registries.
    static void Install(std::unique_ptr<SessionServices> services);

protected:
    // The hub set with Mono(hub), else none.
    virtual Zelt::Framework::Services::Mono::IMonoService* Hub() const { return mono_; }

private:
    Zelt::Framework::Services::Mono::IMonoService* mono_ = nullptr;
};
