// Shows bound values in a text through a composite format ("{0}" by default); "\n" in the
// composed text becomes a line break.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class Text;
class InputField;
}  // namespace Platform::Ui

namespace Zelt::UI {

// The text that a list of bound properties composes (shared by the text and input binders).
std::string ComposeBoundText(const std::string& format, std::vector<BindingProperty>& properties,
                             std::vector<Platform::Value>& values, const AViewModel* viewModel);

class UITextBinder : public UIBinderBase {
public:
    std::vector<BindingProperty> bindProperties;
    std::string format = "{0}";
    Platform::Ui::Text* text = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateText();
    std::vector<Platform::Value> values;
};

class UIInputFieldBinder : public UIBinderBase {
public:
    std::vector<BindingProperty> bindProperties;
    std::string format = "{0}";
    Platform::Ui::InputField* text = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateText();
    std::vector<Platform::Value> values;
};

}  // namespace Zelt::UI
