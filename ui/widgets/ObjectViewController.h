// Shows and returns a pooled view by activating and deactivating its object.
#pragma once

#include "platform/engine/Behaviour.h"
#include "ui/widgets/IObjectView.h"

class ObjectViewController : public Platform::Behaviour, public IObjectView {
public:
    void Show() override;
    void Return() override;
};
