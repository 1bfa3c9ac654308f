// Completes on the first frame at which its callback returns true.
#pragma once

#include <functional>

#include "shell/actions/AbstractAction.h"

class CallbackAction : public AbstractAction {
public:
    explicit CallbackAction(std::function<bool()> updateAction) : updateAction(std::move(updateAction)) {}

    void Create() override {}
    void Start() override {}
    void End() override {}
    void Update() override {
        if (updateAction && updateAction()) CompleteAction();
    }

    std::function<bool()> updateAction;
};
