// Base of the game's view models: in Visible mode it initialises itself when its object is
// enabled and destroys itself when disabled; in None mode only explicit calls do.
#pragma once

#include "platform/core/Value.h"
#include "ui/binding/AViewModel.h"

namespace Zelt::UI {

enum class ViewModelInitializationMode { None = 0, Visible = 1 };

class ViewModelBase : public AViewModel {
public:
    ViewModelInitializationMode initializationMode = ViewModelInitializationMode::Visible;

    virtual void Initialize(const Platform::Value& arg) { (void)arg; }
    virtual void Destroy() {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zelt::UI
