// Step component: lifts UI elements (by UIHighlighter id) above the darkening.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "shell/tutorial/ITutorialStep.h"

class HighlightUI : public Platform::Behaviour, public ITutorialStep {
public:
    struct Data {
        std::string id;
        bool raycast = false;  // the lifted element keeps receiving touches
    };

    void Enter(const std::string& id) override;
    void Exit() override;

    std::vector<Data> objects;
};
