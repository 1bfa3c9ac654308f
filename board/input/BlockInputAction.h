// Blocks (or, as UnblockInputAction, unblocks) the whole screen's touches, completing at once.
#pragma once

#include "shell/actions/AbstractAction.h"

class BlockInputAction : public AbstractAction {
public:
    void Create() override {}
    void Start() override;
    void End() override {}
    void Update() override {}
};

class UnblockInputAction : public AbstractAction {
public:
    void Create() override {}
    void Start() override;
    void End() override {}
    void Update() override {}
};
