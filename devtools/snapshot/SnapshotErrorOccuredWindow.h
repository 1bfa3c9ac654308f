// The window that offers a snapshot after an error was logged.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Zelt::Dev::Snapshot {

class SnapshotErrorOccuredWindow : public Platform::Behaviour {
public:
    void Show();
    void Hide();
    // Hides the window and takes a snapshot.
    void Take();
};

}  // namespace Zelt::Dev::Snapshot
