// The message popup's record: a title, a text and the label of its one button.
#pragma once

#include <string>

#include "ui/framework/UIPopupProperties.h"

class GenericPopupProperties : public Zelt::UI::UIPopupProperties {
public:
    std::string title;
    std::string text;
    std::string buttonText;
    ZELT_UI_PROPERTIES(GenericPopupProperties, Zelt::UI::UIPopupProperties, title, text, buttonText)
};
