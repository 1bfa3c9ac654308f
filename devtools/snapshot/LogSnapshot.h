// "Logs.txt": the engine log lines since this part was made. Errors and exceptions stop being
// recorded after the 30th, with one notice line; the other lines are always kept. Log lines may
// come from any thread, so the text is guarded by a lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "devtools/snapshot/ISnapshot.h"
#include "platform/engine/Log.h"

namespace Zelt::Dev::Snapshot {

class LogSnapshot : public ISnapshot {
public:
    static constexpr int MaxErrors = 30;

    LogSnapshot();
    ~LogSnapshot() override;
    LogSnapshot(const LogSnapshot&) = delete;
    LogSnapshot& operator=(const LogSnapshot&) = delete;

    std::string FileName() const override { return "Logs.txt"; }
    Platform::Task<std::vector<std::uint8_t>> Take() override;
    std::string Text() const;

private:
    void OnLog(const std::string& text, const std::string& stack, Platform::LogType type);

    mutable std::mutex mutex_;
    std::string stringBuilder_;
    int errors_ = 0;
    std::uint64_t handler_ = 0;
};

}  // namespace Zelt::Dev::Snapshot
