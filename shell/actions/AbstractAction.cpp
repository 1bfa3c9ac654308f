/*
 * Marks the action completed before raising the event, so handlers already see the flag set.
 */
#include "shell/actions/AbstractAction.h"

void AbstractAction::CompleteAction() {
    IsCompleted = true;
    Completed.Invoke(this);
}
