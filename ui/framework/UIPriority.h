// Where frames sit among the others of their layer.
#pragma once

#include <cstdint>

namespace Zelt::UI {

enum class UIPanelPriority : std::int32_t { Default = 0, Top = 1 };
enum class UIPopupPriority : std::int32_t { Default = 0, Top = 1 };

}  // namespace Zelt::UI
