// The one wall clock that DateTime::Now and DateTime::UtcNow read, and its time zone. Tests
// replace it with a ManualWallClock to fix the instant and the local offset.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/TimeSpan.h"

namespace Platform {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    // Ticks (100 ns since 0001-01-01) of the current UTC instant.
    virtual std::int64_t UtcNowTicks() const = 0;
    // Offset of local time from UTC at the given UTC instant (ticks since 0001-01-01).
    virtual TimeSpan UtcOffsetAt(std::int64_t utcTicks) const = 0;
};

// The machine's clock and time zone.
class SystemWallClock final : public IWallClock {
public:
    std::int64_t UtcNowTicks() const override;
    TimeSpan UtcOffsetAt(std::int64_t utcTicks) const override;
};

// A clock that stands still until told otherwise, in a zone with one fixed offset.
class ManualWallClock final : public IWallClock {
public:
    ManualWallClock() = default;
    ManualWallClock(std::int64_t utcTicks, TimeSpan offset) : utcTicks_(utcTicks), offset_(offset) {}

    std::int64_t UtcNowTicks() const override { return utcTicks_; }
    TimeSpan UtcOffsetAt(std::int64_t) const override { return offset_; }

    void SetUtcNowTicks(std::int64_t ticks) { utcTicks_ = ticks; }
    void SetOffset(TimeSpan offset) { offset_ = offset; }
    void Advance(TimeSpan by) { utcTicks_ += by.Ticks(); }

private:
    std::int64_t utcTicks_ = 0;
    TimeSpan offset_{};
};

namespace WallClock {
// The clock in use (the system clock unless one was set). Safe from any thread.
std::shared_ptr<const IWallClock> Current();
// Replaces the clock; null restores the system clock.
void Set(std::shared_ptr<const IWallClock> clock);
}  // namespace WallClock

// Installs a clock for the lifetime of the scope (tests), then puts the previous one back.
class ScopedWallClock {
public:
    explicit ScopedWallClock(std::shared_ptr<const IWallClock> clock) : previous_(WallClock::Current()) {
        WallClock::Set(std::move(clock));
    }
    ~ScopedWallClock() { WallClock::Set(previous_); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    std::shared_ptr<const IWallClock> previous_;
};

}  // namespace Platform
