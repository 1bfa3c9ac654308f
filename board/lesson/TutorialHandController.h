// The lesson's hand: while a step is armed it slides across or down the board in the step's
// direction, one stroke per second, starting again the frame after each stroke.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

class MetaContext;
namespace Platform {
class GameObject;
}

class TutorialHandController : public Platform::Behaviour {
public:
    static constexpr float StrokeSeconds = 1.0f;
    static constexpr float HandScale = 0.7f;

    Platform::GameObject* hand = nullptr;
    bool isAnimating = false;
    int pieceIndex = 0;
    MetaContext* metaContext = nullptr;

    void Awake() override;
    void Update() override;

private:
    void StartStroke(const std::string& state);
    void StopStroke();
};
