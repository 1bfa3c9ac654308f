/*
 * Reads the system clock and the local zone in 100 ns ticks, and keeps the process-wide clock in
 * one mutex-guarded slot that Current reads and Set replaces.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "platform/core/DateTime.h"

namespace Platform {

std::int64_t SystemWallClock::UtcNowTicks() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, so 1,500 ns past the Unix epoch adds 15 ticks.
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

TimeSpan SystemWallClock::UtcOffsetAt(std::int64_t utcTicks) const {
    std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    // A failed conversion yields a zero offset, which makes local time equal UTC.
    if (!localtime_r(&seconds, &local)) return TimeSpan();
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

namespace {
std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const IWallClock>& ClockSlot() {
    static std::shared_ptr<const IWallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
}  // namespace

namespace WallClock {

std::shared_ptr<const IWallClock> Current() {
    std::lock_guard lock(ClockMutex());
    // The pointer is copied under the lock, so a caller's clock outlives a later Set.
    return ClockSlot();
}

void Set(std::shared_ptr<const IWallClock> clock) {
    std::lock_guard lock(ClockMutex());
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

}  // namespace WallClock

}  // namespace Platform
