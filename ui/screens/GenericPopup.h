// A message popup whose title, text and button label come from its record.
#pragma once

#include <string>

#include "ui/framework/UIPopup.h"
#include "ui/views/GenericPopupProperties.h"

class GenericPopup : public Zelt::UI::UIPopup<GenericPopupProperties> {
public:
    // The developer command "generic".
    static void ShowGenericPopupCommand(const std::string& title, const std::string& text,
                                        const std::string& buttonText);
};
