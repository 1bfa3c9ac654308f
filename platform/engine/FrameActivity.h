// A count of what happens in the frame loop that can change the picture: transforms, objects
// coming, going and switching, setters of what is drawn, routine steps, running tweens, input.
// The window's renderer skips even its change probe while the count stands still.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace Platform {

class FrameActivity {
public:
    static void Note() { ++count_; }
    static std::uint64_t count() { return count_; }

    // Stores `value` in `field`, noting a change when it differs (bit for bit where the type is
    // plain data, so even the smallest move counts): setters called every frame with the same
    // value leave the count alone.
    template <typename T, typename U>
    static void Assign(T& field, U&& value) {
        T next(std::forward<U>(value));
        if (!Same(field, next)) Note();
        field = std::move(next);
    }
    template <typename T>
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_trivially_copyable_v<T>) return std::memcmp(&a, &b, sizeof(T)) == 0;
        else return a == b;
    }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace Platform
