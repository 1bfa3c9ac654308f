// One destination button of the snapshot's writer chooser.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Text;
}

namespace Zelt::Dev::Snapshot {

class SnapshotWriterButton : public Platform::Behaviour {
public:
    Platform::Ui::Text* nameText = nullptr;
    // The name handed to clicked. Set stores it even when nameText is null.
    std::string writerName;
    // May be empty, in which case a click does nothing; a new Set replaces it.
    std::function<void(const std::string&)> clicked;

    void Set(const std::string& name, std::function<void(const std::string&)> onClicked);
    void Clicked();
};

}  // namespace Zelt::Dev::Snapshot
