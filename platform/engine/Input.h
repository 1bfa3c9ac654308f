// Input settings shared by the touch layer and start-up.
#pragma once

namespace Platform {

class Input {
public:
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool enabled);
};

}  // namespace Platform
