/*
 * Defaults a frame's instance to the object it is attached to.
 */
#include "ui/framework/UIBase.h"

namespace Zelt::UI {

Platform::GameObject* UIBase::Instance() const { return gameObject(); }

}  // namespace Zelt::UI
