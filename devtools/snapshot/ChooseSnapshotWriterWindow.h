// The window that lists the snapshot's destinations after a snapshot was written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Zelt::Framework::Utils {
class ListController;
}

namespace Zelt::Dev::Snapshot {

class ChooseSnapshotWriterWindow : public Platform::Behaviour {
public:
    Zelt::Framework::Utils::ListController* listController = nullptr;

    void Show(const std::vector<std::string>& writers, std::function<void(const std::string&)> selectedWriter);
    void Hide();
};

}  // namespace Zelt::Dev::Snapshot
