// Shows properties of a view model in a text: the text binder the screens built by code put on
// their labels.
#pragma once

#include <string>
#include <vector>

namespace Platform::Ui {
class Text;
}

namespace Zelt::UI {

class AViewModel;
class UITextBinder;

// A binder on the text's object that shows `names` through `format`; with no view model it binds
// to the nearest one, as binders do.
UITextBinder* BindText(Platform::Ui::Text* text, AViewModel* viewModel, std::vector<std::string> names,
                       const std::string& format = "{0}");

}  // namespace Zelt::UI
