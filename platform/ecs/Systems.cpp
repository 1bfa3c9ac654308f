#include "platform/ecs/Systems.h"

namespace Platform::Ecs {

Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) return *this;
    ISystem* raw = system.get();
    if (auto* s = dynamic_cast<IInitializeSystem*>(raw)) initialize_.push_back(s);
    if (auto* s = dynamic_cast<IExecuteSystem*>(raw)) execute_.push_back(s);
    if (auto* s = dynamic_cast<ICleanupSystem*>(raw)) cleanup_.push_back(s);
    if (auto* s = dynamic_cast<ITearDownSystem*>(raw)) tearDown_.push_back(s);
    owned_.push_back(std::move(system));
    return *this;
}

// Index loops: a child may add systems to this list while it runs.
void Systems::Initialize() {
    for (std::size_t i = 0; i < initialize_.size(); ++i) initialize_[i]->Initialize();
}

void Systems::Execute() {
    for (std::size_t i = 0; i < execute_.size(); ++i) execute_[i]->Execute();
}

void Systems::Cleanup() {
    for (std::size_t i = 0; i < cleanup_.size(); ++i) cleanup_[i]->Cleanup();
}

void Systems::TearDown() {
    for (std::size_t i = 0; i < tearDown_.size(); ++i) tearDown_[i]->TearDown();
}

void Systems::ActivateReactiveSystems() {
    for (auto& s : owned_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) r->Activate();
        if (auto* n = dynamic_cast<Systems*>(s.get())) n->ActivateReactiveSystems();
    }
}

void Systems::DeactivateReactiveSystems() {
    for (auto& s : owned_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) r->Deactivate();
        if (auto* n = dynamic_cast<Systems*>(s.get())) n->DeactivateReactiveSystems();
    }
}

void Systems::ClearReactiveSystems() {
    for (auto& s : owned_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) r->Clear();
        if (auto* n = dynamic_cast<Systems*>(s.get())) n->ClearReactiveSystems();
    }
}

}  // namespace Platform::Ecs
