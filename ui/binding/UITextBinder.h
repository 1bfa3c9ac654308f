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
// The two halves of it: the bound values (null as ""), and the text they compose.
void ReadBoundValues(std::vector<BindingProperty>& properties, std::vector<Platform::Value>& values,
                     const AViewModel* viewModel);
std::string ComposeText(const std::string& format, const std::vector<Platform::Value>& values);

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
    // What the text was last composed from, so a value tween that leaves the shown number as it
    // was formats nothing. Used only while the text still shows what was composed.
    std::string composedFormat_;
    std::vector<Platform::Value> composedValues_;
    std::string composed_;
    bool hasComposed_ = false;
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
