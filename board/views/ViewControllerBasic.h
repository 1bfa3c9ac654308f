// Base of the pooled board views: linked under the running Main's object, shown by activation,
// handed back to the pool on reset.
#pragma once

#include "platform/engine/Behaviour.h"

class ViewControllerBasic : public Platform::Behaviour {
public:
    // Parents the object under the object of Main::Instance, when there is one.
    virtual void Link();
    virtual void Show();
    // Stops the object's tweens and gives the object back to the pool.
    virtual void Reset();
};
