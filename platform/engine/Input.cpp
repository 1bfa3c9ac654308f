#include "platform/engine/Input.h"

namespace Platform {

namespace {
bool& MultiTouch() {
    static bool enabled = true;
    return enabled;
}
}  // namespace

bool Input::multiTouchEnabled() { return MultiTouch(); }
void Input::multiTouchEnabled(bool enabled) { MultiTouch() = enabled; }

}  // namespace Platform
