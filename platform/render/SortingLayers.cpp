#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace Platform::Render {
namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default", "UI"};
    return names;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return List(); }
void SortingLayers::Set(std::vector<std::string> names) { List() = std::move(names); }

int SortingLayers::IndexOf(const std::string& name) {
    const auto& l = List();
    const auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? 0 : int(it - l.begin());
}

}  // namespace Platform::Render
