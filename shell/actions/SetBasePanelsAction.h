// Loads a base-panels asset by resource path and shows or hides its panels, completing at once.
#pragma once

#include <string>

#include "shell/actions/AbstractAction.h"

class SetBasePanelsAction : public AbstractAction {
public:
    SetBasePanelsAction(std::string id, bool show) : id(std::move(id)), show(show) {}

    void Create() override {}
    void Start() override;
    void End() override {}
    void Update() override {}

    std::string id;
    bool show;
};
