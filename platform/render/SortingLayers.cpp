/*
 * Holds the process-wide list of layer names and a counter that lets callers notice when the list
 * was replaced.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace Platform::Render {
namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default", "UI"};
    return names;
}
std::uint64_t g_revision = 0;
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return List(); }
void SortingLayers::Set(std::vector<std::string> names) {
    List() = std::move(names);
    ++g_revision;
}
std::uint64_t SortingLayers::revision() { return g_revision; }

int SortingLayers::IndexOf(const std::string& name) {
    const auto& l = List();
    const auto it = std::find(l.begin(), l.end(), name);
    // With duplicate names the first position wins; an empty list also gives 0.
    return it == l.end() ? 0 : int(it - l.begin());
}

}  // namespace Platform::Render
