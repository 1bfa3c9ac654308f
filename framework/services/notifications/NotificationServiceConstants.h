#pragma once

namespace Zelt::Framework::Services {

// The notification channels this application registers.
struct NotificationServiceConstants {
    static constexpr const char* ChannelId = "default";
    static constexpr const char* NewsChannelId = "news";
    static constexpr const char* ReminderChannelId = "reminder";
};

}  // namespace Zelt::Framework::Services
