// The named sorting layers, lowest first: whatever draws in a later layer draws over every
// earlier one, whatever its order inside its layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Render {

struct SortingLayers {
    // "Default" then "UI" unless set.
    static const std::vector<std::string>& Names();
    static void Set(std::vector<std::string> names);
    // Position of a layer in the list; an unknown name counts as "Default" (0).
    static int IndexOf(const std::string& name);
    // Bumped by each Set.
    static std::uint64_t revision();
};

}  // namespace Platform::Render
