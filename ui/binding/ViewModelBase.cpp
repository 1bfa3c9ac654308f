/*
 * Calls Initialize with a default-constructed value on enable and Destroy on disable, checking the
 * mode each time.
 */
#include "ui/binding/ViewModelBase.h"

namespace Zelt::UI {

void ViewModelBase::OnEnable() {
    if (initializationMode == ViewModelInitializationMode::Visible) Initialize(Platform::Value());
}

void ViewModelBase::OnDisable() {
    if (initializationMode == ViewModelInitializationMode::Visible) Destroy();
}

}  // namespace Zelt::UI
