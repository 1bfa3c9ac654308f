#pragma once

namespace Zelt::Framework::Services {

// Passed to the system as a channel's importance level.
enum class NotificationStyle : int { None = 0, NoSound = 2, Default = 3, Popup = 4 };

}  // namespace Zelt::Framework::Services
