/*
 * Looks the module up on every call and keeps no pointer between calls.
 */
#include "shell/actions/FlyingActionSupport.h"

#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

FlyingObjectModule* FlyingActionSupport::Module() { return Zelt::UI::UIManager::GetModule<FlyingObjectModule>(); }
