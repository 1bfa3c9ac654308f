// Currency flights as queued steps: coins of a currency from a screen point with a "+n" text, and
// the single star flight. Each creates its flights paused, resumes them when it starts and
// completes when its own flights are over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Object.h"
#include "shell/actions/AbstractAction.h"
#include "ui/flying/FlyingObjectModule.h"

class CurrencyFlyingObjectData;

class CreateCurrencyFlyingObjectAction : public AbstractAction {
public:
    static constexpr int MaxFlyers = 10;

    // An empty targetId takes the currency's configured floatingImageTarget.
    CreateCurrencyFlyingObjectAction(std::string currencyId, int amount, Platform::float2 viewportPosition,
                                     std::string targetId = {})
        : currencyId(std::move(currencyId)), amount(amount), viewportPosition(viewportPosition), targetId(std::move(targetId)) {}
    ~CreateCurrencyFlyingObjectAction() override;

    void Create() override;
    // Resumes the coins, then starts the "+n" text (not waited for).
    void Start() override;
    void End() override;
    void Update() override {}

    std::string currencyId;
    int amount;
    Platform::float2 viewportPosition;
    std::string targetId;
    std::vector<std::shared_ptr<FlyingObjectData>> spawnedObjects;

private:
    void OnDestroyed(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);
    Platform::Ref<FlyingObjectModule> module;
    bool subscribed = false;
};

class CreateStarFlyingObjectAction : public AbstractAction {
public:
    ~CreateStarFlyingObjectAction() override;

    void Create() override;
    void Start() override;
    void End() override;
    void Update() override {}

    std::shared_ptr<CurrencyFlyingObjectData> flyer;

private:
    void OnReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);
    Platform::Ref<FlyingObjectModule> module;
    bool subscribed = false;
};
