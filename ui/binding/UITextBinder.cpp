#include "ui/binding/UITextBinder.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/binding/CompositeFormat.h"

namespace Zelt::UI {

namespace {
bool Names(const std::vector<BindingProperty>& properties, const std::string& name) {
    return std::any_of(properties.begin(), properties.end(), [&](const BindingProperty& p) { return p.name == name; });
}
}  // namespace

std::string ComposeBoundText(const std::string& format, std::vector<BindingProperty>& properties,
                             std::vector<Platform::Value>& values, const AViewModel* viewModel) {
    values.resize(properties.size());
    for (std::size_t i = 0; i < properties.size(); ++i) {
        Platform::Value v = properties[i].GetPropertyValue(viewModel);
        values[i] = v.IsNull() ? Platform::Value(std::string()) : std::move(v);
    }
    const std::string formatted = CompositeFormat::Format(format, values);
    // A backslash followed by "n" stands for a line break.
    std::string text;
    text.reserve(formatted.size());
    for (std::size_t i = 0; i < formatted.size(); ++i) {
        if (formatted[i] == '\\' && i + 1 < formatted.size() && formatted[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += formatted[i];
        }
    }
    return text;
}

void UITextBinder::OnEnable() {
    UIBinderBase::OnEnable();
    text = GetComponent<Platform::Ui::Text>();
    UpdateText();
}

void UITextBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (Names(bindProperties, e.PropertyName)) UpdateText();
}

void UITextBinder::UpdateText() {
    std::string composed = ComposeBoundText(format, bindProperties, values, viewModelBase);
    if (text) text->text(std::move(composed));
}

void UIInputFieldBinder::OnEnable() {
    UIBinderBase::OnEnable();
    text = GetComponent<Platform::Ui::InputField>();
    UpdateText();
}

void UIInputFieldBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (Names(bindProperties, e.PropertyName)) UpdateText();
}

void UIInputFieldBinder::UpdateText() {
    std::string composed = ComposeBoundText(format, bindProperties, values, viewModelBase);
    if (text) text->text(std::move(composed));
}

}  // namespace Zelt::UI
