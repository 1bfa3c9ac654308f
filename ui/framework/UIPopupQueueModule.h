// Shows queued popups one after another: the next opens when the current one has closed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/framework/PopupEventArgs.h"
#include "ui/framework/UILayerTypes.h"
#include "ui/framework/UIModule.h"

namespace Zelt::UI {

class UIPopupLayer;

class UIPopupQueueModule : public UIModule {
public:
    struct Data {
        std::string popupId;
        PropertiesUpdate propertiesUpdate;
    };

    void Initialize() override;
    void Destroy() override;
    // The close event is static: never leave it holding a destroyed module.
    void OnDestroy() override { Destroy(); }
    void Push(const std::string& popupId, const PropertiesUpdate& update = {});
    void EnqueueNext();
    void OnPopupClosed(UIPopupLayer* sender, const PopupEventArgs& e);

    const std::vector<Data>& Popups() const { return popups; }
    const std::string& CurrentPopupId() const { return currentPopupId; }

private:
    std::vector<Data> popups;
    std::string currentPopupId;
};

}  // namespace Zelt::UI
