/*
 * Adds a text binder to the object that holds the text and fills in its view model, format and
 * property list, keeping the order of the names.
 */
#include "ui/binding/BindText.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/binding/UITextBinder.h"

namespace Zelt::UI {

UITextBinder* BindText(Platform::Ui::Text* text, AViewModel* viewModel, std::vector<std::string> names,
                       const std::string& format) {
    auto* binder = text->gameObject()->AddComponent<UITextBinder>();
    binder->viewModelBase = viewModel;
    binder->text = text;
    binder->format = format;
    for (auto& name : names) binder->bindProperties.emplace_back(std::move(name));
    return binder;
}

}  // namespace Zelt::UI
