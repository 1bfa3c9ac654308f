// The screen over the board: settings, restart, and the game-over button that appears when the
// board is full. Plays the high-score sound and asks for a review once per game.
#pragma once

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

    void OnAnyHighScore(MetaEntity* entity, std::int32_t value) override;
    void OnAnyEndSession(MetaEntity* entity) override;

    void OpenSettings();
    void OnRestart();
    void OnGameOver();

    // The flag has no removal event: a new game clears it, and the button goes with it.
    void LateUpdate() override;

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
};
