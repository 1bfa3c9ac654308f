// A part of the UI root, handed out by its exact class through UIManager::GetModule.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Zelt::UI {

class UIModule : public Platform::Behaviour {
public:
    virtual void Initialize() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Zelt::UI
