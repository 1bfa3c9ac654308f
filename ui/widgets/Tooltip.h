// A tip that stays open until the next touch anywhere; at most one is open at a time.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform::Touch {
class Finger;
}

class Tooltip : public Platform::Behaviour {
public:
    static Tooltip* currentTooltip;

    void Open();
    void Close();
    void OnDestroy() override;

private:
    void OnFingerDown(Platform::Touch::Finger* finger);
    bool subscribed_ = false;
};
