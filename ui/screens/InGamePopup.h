// The screen over the board: settings, restart, and the game-over button that appears when the
// board is full. Plays the high-score sound and asks for a review once per game.
#pragma once

#include <memory>

#include "platform/ecs/Group.h"
#include "ui/framework/UIPopup.h"
#include "world/meta/MetaListeners.h"

namespace Platform {
class GameObject;
}
class MetaContext;

class InGamePopup : public Zelt::UI::UIPopup<>, public IAnyHighScoreListener, public IAnyEndSessionListener {
public:
    static constexpr const char* HighScoreSound = "Sounds/Game/HIGHSCORE_ACHIEVED";

    Platform::GameObject* noSpaceLeft = nullptr;
    MetaContext* metaContext = nullptr;
    bool isInitialized = false;

    ~InGamePopup() override;

    void OnAnyHighScore(MetaEntity* entity, std::int32_t value) override;
    void OnAnyEndSession(MetaEntity* entity) override;
    // A new game clears the flag, and the game-over button goes with it.
    void OnEndSessionRemoved();

    void OpenSettings();
    void OnRestart();
    void OnGameOver();

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
    void OnDestroy() override;

private:
    void StopListeningForEndSessionRemoved();

    // The flag's removal comes from its group: a generated removal event would add a Meta
    // component, and Meta's component indices are stored.
    Platform::Ecs::Group* endSessionGroup_ = nullptr;
    Platform::Ecs::Group::ChangedEvent::Token endSessionRemovedToken_ = 0;
    std::weak_ptr<void> metaLifetime_;
};
