// The screen-wide touch blocker: a counted request, so several parties block and unblock on
// their own; the blocker object is active while the count is above zero.
#pragma once

#include "ui/framework/UIModule.h"

namespace Platform {
class GameObject;
}

class InputBlockerUIModule : public Zelt::UI::UIModule {
public:
    void Initialize() override {}
    void Destroy() override {}

    // +1 or -1, no lower bound; the blocker is active exactly when the count is above 0.
    void SetInputBlocked(bool block);

    Platform::GameObject* inputBlocker = nullptr;
    int inputBlock = 0;
};
