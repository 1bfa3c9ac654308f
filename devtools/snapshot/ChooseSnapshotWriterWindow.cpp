/*
 * Lists one button per writer name and shows the window. A click on a row hides the window and
 * passes the chosen name to the caller's callback.
 */
#include "devtools/snapshot/ChooseSnapshotWriterWindow.h"

#include "devtools/snapshot/SnapshotWriterButton.h"
#include "framework/pools/ListController.h"
#include "platform/engine/GameObject.h"

namespace Zelt::Dev::Snapshot {

void ChooseSnapshotWriterWindow::Show(const std::vector<std::string>& writers,
                                      std::function<void(const std::string&)> selectedWriter) {
    if (listController) {
        listController->ClearList();
        for (const std::string& name : writers) {
            auto* row = listController->AddElement().Go();
            if (auto* button = row ? row->GetComponent<SnapshotWriterButton>() : nullptr)
                button->Set(name, [this, selectedWriter](const std::string& chosen) {
                    // Hidden before the callback runs, so a callback that shows the window again
                    // is not undone. The callback is captured by value because clicks come after
                    // Show has returned.
                    Hide();
                    if (selectedWriter) selectedWriter(chosen);
                });
        }
    }
    gameObject()->SetActive(true);
}

void ChooseSnapshotWriterWindow::Hide() { gameObject()->SetActive(false); }

}  // namespace Zelt::Dev::Snapshot
