/*
 * A plain record that carries one popup id as text.
 */
#pragma once

#include <string>

namespace Zelt::UI {

struct PopupEventArgs {
    std::string popupId;
};

}  // namespace Zelt::UI
