// Creates up to 20 paused flights from a producer, resumes them when it starts, and completes
// once every one of them has reached its target. An amount of 0 or less completes in Start.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "shell/actions/AbstractAction.h"
#include "ui/flying/FlyingObjectModule.h"

class FlyingObjectData;
struct FlyingObjectEventArgs;

class CreateFlyingObjectAction : public AbstractAction {
public:
    static constexpr int MaxFlyers = 20;

    CreateFlyingObjectAction(std::function<std::shared_ptr<FlyingObjectData>()> data, int amount)
        : data(std::move(data)), amount(amount) {}
    ~CreateFlyingObjectAction() override;

    void Create() override;
    void Start() override;
    void End() override;
    void Update() override {}

    std::function<std::shared_ptr<FlyingObjectData>()> data;
    int amount;
    std::vector<std::shared_ptr<FlyingObjectData>> spawnedObjects;

private:
    void OnReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);
    Platform::Ref<FlyingObjectModule> module;  // the UI root's; the UI may go first
    bool subscribed = false;
};
