/*
 * Switches its own object on and off; Take hides it first, so the prompt is inactive before the
 * first part is taken.
 */
#include "devtools/snapshot/SnapshotErrorOccuredWindow.h"

#include "devtools/snapshot/ZeltSnapshot.h"
#include "platform/engine/GameObject.h"

namespace Zelt::Dev::Snapshot {

void SnapshotErrorOccuredWindow::Show() { gameObject()->SetActive(true); }
void SnapshotErrorOccuredWindow::Hide() { gameObject()->SetActive(false); }

void SnapshotErrorOccuredWindow::Take() {
    Hide();
    ZeltSnapshot::Instance().Take();
}

}  // namespace Zelt::Dev::Snapshot
