// The layer of the UI under which shown context UIs are placed.
#pragma once

#include "ui/framework/UIModule.h"

namespace Platform {
class Transform;
}

class ContextUIModule : public Zelt::UI::UIModule {
public:
    void Initialize() override {}
    void Destroy() override {}
    Platform::Transform* Parent() const { return transform(); }
};
