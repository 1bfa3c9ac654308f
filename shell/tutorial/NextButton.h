// Step component bound to a button: sends "NextButtonClicked" with its id.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

class NextButton : public Platform::Behaviour {
public:
    void Clicked();
    std::string id;
};
