// A fresh headless engine per test: manual clock, fixed 1/60 s frames, no window, resources
// from memory only (UseRealAssets() adds the asset folders), a temporary data directory, and the
// engine log captured (not echoed). Frame hooks a test adds are removed after it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace TestSupport {

struct LogLine {
    std::string text;
    std::string stack;
    Platform::LogType type;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s (or the given delta) on the manual clock.
    void StepFrames(int n = 1);
    void StepFrames(int n, float delta);
    // Enough 1/60 s frames for the scaled-free game time to pass `seconds`.
    void StepSeconds(float seconds);
    Platform::ManualClock& clock() { return *clock_; }

    std::vector<LogLine> logLines() const;
    std::vector<std::string> LogTexts(std::optional<Platform::LogType> type = std::nullopt) const;
    bool HasLog(std::string_view substring, std::optional<Platform::LogType> type = std::nullopt) const;
    int CountLogs(Platform::LogType type) const;
    void ClearLog();
    // Writes the captured lines to stdout (for a failing test's context).
    void PrintLog() const;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Reads assets from the source tree and the build's generated assets too.
    void UseRealAssets();

    // A new active object with one component.
    template <typename T, typename... Args>
    T* Spawn(std::string name, Args&&... args) {
        return Platform::GameObject::Create(std::move(name))->AddComponent<T>(std::forward<Args>(args)...);
    }

private:
    std::shared_ptr<Platform::ManualClock> clock_;
    std::filesystem::path dataDir_;
    std::uint64_t logHandler_ = 0;
    std::uint64_t hookMark_ = 0;
    mutable std::mutex logMutex_;
    std::vector<LogLine> log_;
};

}  // namespace TestSupport
