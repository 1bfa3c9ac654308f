/*
 * Keeps the live manager and its table of modules by class. Awake registers and initialises the
 * listed modules in order, AddModule does the same for a late one, and FindModule searches the
 * table. OnDestroy passes the shutdown on to the modules.
 */
#include "ui/framework/UIManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "framework/logging/Dbg.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Value.h"
#include "platform/engine/Engine.h"

namespace Zelt::UI {

using Zelt::Framework::Utils::Dbg;

namespace {
// The full, namespaced name of a type, as the miss message shows it.
std::string FullName(std::type_index type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // The demangled name is a malloc buffer owned by the caller; freeing null is harmless.
    std::free(name);
    return result;
}
}  // namespace

void UIManager::Awake() {
    // An engine reset drops objects without callbacks: forget the manager then as well.
    static const bool hooked = [] {
        // Added once per process, because the static is initialised only on the first Awake.
        Platform::Engine::resetting().Add([] { instance = nullptr; });
        return true;
    }();
    (void)hooked;
    instance = this;
    // Walks a copy, so a module may change the list while initialising. During its Initialize a
    // module can find itself and earlier ones, but not later ones.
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
    // A newer manager may have taken the slot already; it is then left in place.
    if (instance == this) instance = nullptr;
}

void UIManager::Register(UIModule* module) {
    // Takes the dynamic class of the object, so GetModule with a base class such as UIModule
    // misses a registered UIControlModule.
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
    Dbg::LogError("Module '" + FullName(type) + "' not found");
    return nullptr;
}

}  // namespace Zelt::UI
