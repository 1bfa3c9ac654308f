// A system that runs over the entities its collector gathered since its last run.
//
// Execute(): keep the gathered entities that pass Filter now, in gathering order; clear the
// collector; call Execute(entities) once when any are left; then let them go (also when Execute
// throws). Derived classes override Filter and Execute(entities); because the latter hides the
// base's Execute(), a derived class that is called directly adds
//     using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/ISystem.h"

namespace Platform::Ecs {

template <typename TEntity>
class ReactiveSystem : public IReactiveSystem {
public:
    ~ReactiveSystem() override = default;

    void Activate() override { collector_->Activate(); }
    void Deactivate() override { collector_->Deactivate(); }
    void Clear() override { collector_->ClearCollectedEntities(); }

    // Final: system lists rely on it doing nothing while the collector is empty.
    void Execute() final {
        if (collector_->count() == 0) return;
        // Lets go of the kept entities however this ends (a throwing Filter or Execute).
        struct Release {
            ReactiveSystem& s;
            ~Release() {
                for (TEntity* e : s.buffer_) e->Release(&s);
                s.buffer_.clear();
            }
        } release{*this};
        for (Entity* e : collector_->collectedEntities()) {
            auto* entity = static_cast<TEntity*>(e);
            if (Filter(*entity)) {
                entity->Retain(this);
                buffer_.push_back(entity);
            }
        }
        collector_->ClearCollectedEntities();
        if (!buffer_.empty()) Execute(buffer_);
    }

    const Collector* IdleWhileEmpty() const final { return collector_.get(); }

    std::string ToString() const { return "ReactiveSystem(" + collector_->ToString() + ")"; }

protected:
    explicit ReactiveSystem(std::unique_ptr<Collector> collector) : collector_(std::move(collector)) {}
    ReactiveSystem(ContextBase& context, const TriggerOnEvent& trigger)
        : collector_(context.CreateCollector(trigger)) {}
    ReactiveSystem(ContextBase& context, const std::vector<TriggerOnEvent>& triggers)
        : collector_(context.CreateCollector(triggers)) {}

    virtual bool Filter(TEntity& entity) = 0;
    virtual void Execute(std::vector<TEntity*>& entities) = 0;

    Collector& collector() { return *collector_; }

private:
    std::unique_ptr<Collector> collector_;
    std::vector<TEntity*> buffer_;
};

}  // namespace Platform::Ecs
