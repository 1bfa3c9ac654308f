#pragma once

namespace Zelt::Framework::Services {

// Passed to the system as a channel's lock-screen visibility.
enum class PrivacyMode : int { Secret = -1, Private = 0, Public = 1 };

}  // namespace Zelt::Framework::Services
