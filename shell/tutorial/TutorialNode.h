// The node kinds of an authored tutorial flow: events and conditions that lead into a step, and
// the steps themselves, each showing an object template of its own.
#pragma once

#include <memory>
#include <string>

#include "shell/tutorial/TutorialEventData.h"

class TutorialNode {
public:
    virtual ~TutorialNode() = default;
    // Hooks for authoring tools.
    virtual void Created() {}
    virtual void Removed() {}
};

class TutorialEventNode : public TutorialNode {
public:
    std::string id;
    std::shared_ptr<TutorialEventData> data;
};

class TutorialConditionNode : public TutorialNode {
public:
    std::string id;
    std::shared_ptr<TutorialConditionData> data;
};

class TutorialStepNode : public TutorialNode {
public:
    void Created() override {}
    void Removed() override {}

    std::string id;
    // Resource path of the template shown while the step is current (`template` is a keyword).
    std::string template_;
    bool isCheckpoint = false;
};
