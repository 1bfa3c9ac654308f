// What the flight actions share: the UI root's flying-object module.
#pragma once

class FlyingObjectModule;

namespace FlyingActionSupport {
// Null (with the UI root's error line) when the UI has none.
FlyingObjectModule* Module();
}  // namespace FlyingActionSupport
