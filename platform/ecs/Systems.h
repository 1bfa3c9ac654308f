// Ordered lists of systems. Systems runs the initialise, execute, cleanup and tear-down steps of
// its children in the order they were added (a child takes part in the steps it implements);
// Feature is a named list, the unit the world's event and cleanup groups are made of. Lists own
// their children and nest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/ISystem.h"
#include "platform/ecs/ReactiveSystem.h"

namespace Platform::Ecs {

class Systems : public virtual IInitializeSystem,
                public virtual IExecuteSystem,
                public virtual ICleanupSystem,
                public virtual ITearDownSystem {
public:
    Systems() = default;
    ~Systems() override;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Returns this list, for chaining. A null system is ignored.
    Systems& Add(std::unique_ptr<ISystem> system);

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    // Over the reactive children, nested lists included.
    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void ClearReactiveSystems();

    int count() const { return static_cast<int>(owned_.size()); }
    // The children in the order they were added.
    const std::vector<std::unique_ptr<ISystem>>& children() const { return owned_; }

private:
    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<IExecuteSystem*> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
};

class Feature : public Systems {
public:
    explicit Feature(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace Platform::Ecs
