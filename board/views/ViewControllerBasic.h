// Base of the pooled board views: linked under the session host's object, shown by activation,
// handed back to the pool on reset.
#pragma once

#include "platform/engine/Behaviour.h"

class ViewControllerBasic : public Platform::Behaviour {
public:
    // Parents the object under the session host, when there is one.
    virtual void Link();
    virtual void Show();
    // Stops the object's tweens and gives the object back to the pool.
    virtual void Reset();
};
