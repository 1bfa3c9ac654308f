// Step component: lifts board pieces (by config id) or tiles above the darkening.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "shell/tutorial/ITutorialStep.h"

class HighlightBoard : public Platform::Behaviour, public ITutorialStep {
public:
    void Enter(const std::string& id) override;
    void Exit() override;

    std::vector<std::string> pieceIds;
    std::vector<Platform::int2> tilePositions;
    bool useSortingOrders = false;
};
