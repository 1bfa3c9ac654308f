/*
 * Fills the message popup's record from three strings, and offers that as a console command.
 */
#include "ui/screens/GenericPopup.h"

#include "devtools/entries/ConsoleEntries.h"
#include "ui/views/UIViews.h"

void GenericPopup::ShowGenericPopupCommand(const std::string& title, const std::string& text,
                                           const std::string& buttonText) {
    // The strings are captured by copy, so the callback does not depend on the caller's
    // references.
    UIViews::Popup::Generic.Show([=](std::shared_ptr<GenericPopupProperties> p) {
        p->title = title;
        p->text = text;
        p->buttonText = buttonText;
        return p;
    });
}

ZELT_CONSOLE_ENTRIES(generic) {
    r.Command<&GenericPopup::ShowGenericPopupCommand>("generic", "ShowGenericPopupCommand")
        .Param("title")
        .Param("text")
        .Param("buttonText");
}
