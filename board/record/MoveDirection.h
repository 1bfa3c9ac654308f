// The four swipe directions; stored in saved games as the number.
#pragma once

#include <cstdint>

enum class MoveDirection : std::int32_t {
    UP = 0,     // toward row 3
    DOWN = 1,   // toward row 0
    LEFT = 2,   // toward column 0
    RIGHT = 3,  // toward column 3
};
