/*
 * Composes text from bound properties and writes it to a text or an input field. Values are read
 * into a list parallel to the properties, formatted, and then scanned for written line breaks. The
 * text binder remembers its last inputs and result to skip needless formatting, while the input
 * binder composes on every matching notice.
 */
#include "ui/binding/UITextBinder.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/binding/CompositeFormat.h"

namespace Zelt::UI {

namespace {
bool Names(const std::vector<BindingProperty>& properties, const std::string& name) {
    return std::any_of(properties.begin(), properties.end(), [&](const BindingProperty& p) { return p.name == name; });
}

// Whether two bound values surely format alike: the same kind and content, floating-point numbers
// by their bits (0 and -0 differ). Dates (equal whatever their kind) and objects never count.
bool SameFormatted(const Platform::Value& a, const Platform::Value& b) {
    using Platform::ValueType;
    // A float 1 and a double 1 count as different here, which at worst costs one more composition.
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
        // Comparing bits also lets a NaN match an identical NaN, which == would never do.
        case ValueType::Float:
            return std::bit_cast<std::uint32_t>(a.As<float>()) == std::bit_cast<std::uint32_t>(b.As<float>());
        case ValueType::Double:
            return std::bit_cast<std::uint64_t>(a.As<double>()) == std::bit_cast<std::uint64_t>(b.As<double>());
        case ValueType::DateTime:
        case ValueType::Object: return false;
        default: return a == b;
    }
}

bool SameFormatted(const std::vector<Platform::Value>& a, const std::vector<Platform::Value>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameFormatted(a[i], b[i])) return false;
    return true;
}
}  // namespace

void ReadBoundValues(std::vector<BindingProperty>& properties, std::vector<Platform::Value>& values,
                     const AViewModel* viewModel) {
    values.resize(properties.size());
    for (std::size_t i = 0; i < properties.size(); ++i) {
        Platform::Value v = properties[i].GetPropertyValue(viewModel);
        // An empty string fills the slot of a null, so later values keep the index their
        // placeholder uses: with a null first property, {1} still means the second.
        values[i] = v.IsNull() ? Platform::Value(std::string()) : std::move(v);
    }
}

std::string ComposeBoundText(const std::string& format, std::vector<BindingProperty>& properties,
                             std::vector<Platform::Value>& values, const AViewModel* viewModel) {
    ReadBoundValues(properties, values, viewModel);
    return ComposeText(format, values);
}

std::string ComposeText(const std::string& format, const std::vector<Platform::Value>& values) {
    const std::string formatted = CompositeFormat::Format(format, values);
    // A backslash followed by "n" stands for a line break.
    std::string text;
    text.reserve(formatted.size());
    // The scan runs after formatting, so a backslash and "n" inside a bound value also become a
    // break. The four characters a, backslash, n, b come out as three; a backslash at the very end
    // is kept.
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
    // Read before the check below, which compares these fresh values with the remembered ones.
    ReadBoundValues(bindProperties, values, viewModelBase);
    // Composing is a function of the format and the values; setting the same text does nothing.
    if (text && hasComposed_ && text->text() == composed_ && format == composedFormat_ &&
        SameFormatted(values, composedValues_))
        return;
    std::string composed = ComposeText(format, values);
    if (!text) return;
    // The record is written only when there is a text to receive the result. composed must be
    // copied into composed_ before the last line moves it away.
    composedFormat_ = format;
    composedValues_ = values;
    composed_ = composed;
    hasComposed_ = true;
    text->text(std::move(composed));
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
