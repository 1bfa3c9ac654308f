// A count of what happens in the frame loop that can change the picture: transforms, objects
// coming, going and switching, setters of what is drawn, routine steps, running tweens, input.
// The window's renderer skips even its change probe while the count stands still.
#pragma once

#include <cstdint>

namespace Platform {

class FrameActivity {
public:
    static void Note() { ++count_; }
    static std::uint64_t count() { return count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace Platform
