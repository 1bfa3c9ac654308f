// A part of the diagnostic snapshot: its name inside the file and its bytes, which may arrive later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Task.h"

namespace Zelt::Dev::Snapshot {

class ISnapshot {
public:
    virtual ~ISnapshot() = default;
    virtual std::string FileName() const = 0;
    virtual Platform::Task<std::vector<std::uint8_t>> Take() = 0;
};

// A destination the finished file can be handed to.
class ISnapshotWriter {
public:
    virtual ~ISnapshotWriter() = default;
    virtual std::string Name() const = 0;
    virtual void Write(const std::string& filePath) = 0;
};

// The bytes of a text part.
inline std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// A task already completed with the bytes, or with the failure the producer raised.
template <typename F>
Platform::Task<std::vector<std::uint8_t>> CompletedTask(F&& produce) {
    Platform::TaskCompletionSource<std::vector<std::uint8_t>> source;
    try {
        source.TrySetResult(produce());
    } catch (...) {
        source.TrySetException(std::current_exception());
    }
    return source.GetTask();
}

}  // namespace Zelt::Dev::Snapshot
