// Shows popups one after another: the next one opens when the current one has closed.
#pragma once

#include <string>
#include <vector>

#include "ui/framework/UILayerTypes.h"

namespace Zelt::UI {
class UIPopupLayer;
struct PopupEventArgs;
}  // namespace Zelt::UI

class PopupQueue {
public:
    struct Data {
        std::string popupId;
        Zelt::UI::PropertiesUpdate propertiesUpdate;
    };

    PopupQueue();
    ~PopupQueue();
    PopupQueue(const PopupQueue&) = delete;
    PopupQueue& operator=(const PopupQueue&) = delete;

    void Push(const std::string& popupId, Zelt::UI::PropertiesUpdate update = {});
    void EnqueueNext();
    void OnPopupClosed(Zelt::UI::UIPopupLayer* sender, const Zelt::UI::PopupEventArgs& e);

    std::vector<Data> popups;
    std::string currentPopupId;  // empty: none open
};
