#include "ui/framework/UIManager.h"

#include "framework/logging/Dbg.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Value.h"

namespace Zelt::UI {

using Zelt::Framework::Utils::Dbg;

void UIManager::Awake() {
    instance = this;
    for (UIModule* module : std::vector<UIModule*>(modules)) {
        if (!module) continue;
        Register(module);
        module->Initialize();
    }
    isInitialized = true;
}

void UIManager::OnDestroy() {
    const auto registered = modulesMap;
    for (const auto& [type, module] : registered)
        if (UIModule* m = module.Get()) m->Destroy();
    if (instance == this) instance = nullptr;
}

void UIManager::Register(UIModule* module) {
    const std::type_index type(typeid(*module));
    for (const auto& entry : modulesMap)
        if (entry.first == type) throw Platform::DuplicateKeyException("An item with the same key has already been added. Key: " + Platform::DemangledName(type));
    modulesMap.emplace_back(type, module);
}

void UIManager::AddModule(UIModule* module) {
    if (!instance || !module) return;
    instance->Register(module);
    module->Initialize();
}

UIModule* UIManager::FindModule(std::type_index type) {
    if (instance)
        for (const auto& [registered, module] : instance->modulesMap)
            if (registered == type) return module.Get();
    Dbg::LogError("Module '" + Platform::DemangledName(type) + "' not found");
    return nullptr;
}

}  // namespace Zelt::UI
