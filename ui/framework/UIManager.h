// The root behaviour of the UI scene: owns the ordered UI modules and hands each out by its
// exact class. The live manager is cleared when its object goes away (a kept pointer would
// dangle); GetModule then logs its miss and returns null.
#pragma once

#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "ui/framework/UIModule.h"

namespace Zelt::UI {

class UIManager : public Platform::Behaviour {
public:
    // Set by the scene's builder before the object wakes.
    std::vector<UIModule*> modules;

    void Awake() override;
    void OnDestroy() override;

    template <typename T>
    static T* GetModule() {
        return dynamic_cast<T*>(FindModule(typeid(T)));
    }
    // Registers with the live manager and initialises; DuplicateKeyException for a second
    // module of one class.
    static void AddModule(UIModule* module);
    static UIManager* GetInstance() { return instance; }
    static bool IsInitialized() { return instance && instance->isInitialized; }

private:
    static UIModule* FindModule(std::type_index type);
    void Register(UIModule* module);

    static inline UIManager* instance = nullptr;
    bool isInitialized = false;
    std::vector<std::pair<std::type_index, Platform::Ref<UIModule>>> modulesMap;
};

}  // namespace Zelt::UI
