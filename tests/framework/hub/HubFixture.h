// The shared headless engine fixture plus the engine log with the frame of each line, for
// frame-by-frame traces.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

namespace Zelt::Framework::Testing {

class EngineTest : public TestSupport::EngineFixture {
protected:
    struct Line {
        int frame;
        Platform::LogType type;
        std::string text;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        hook = Platform::Log::AddHandler([this](const std::string& text, const std::string&, Platform::LogType type) {
            lines.push_back({Platform::Time::frameCount(), type, text});
        });
    }
    void TearDown() override {
        Platform::Log::RemoveHandler(hook);
        EngineFixture::TearDown();
    }

    void Frames(int n) { StepFrames(n); }
    static int Frame() { return Platform::Time::frameCount(); }

    std::uint64_t hook = 0;
    std::vector<Line> lines;
};

}  // namespace Zelt::Framework::Testing
