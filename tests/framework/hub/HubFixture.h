// A fresh headless engine on a manual clock for each test, with the engine log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Zelt::Framework::Testing {

class EngineTest : public ::testing::Test {
protected:
    struct Line {
        int frame;
        Platform::LogType type;
        std::string text;
    };

    void SetUp() override {
        Platform::EngineOptions options;
        options.headless = true;
        options.clock = std::make_shared<Platform::ManualClock>();
        Platform::Engine::Reset(options);
        Platform::Resources::UseDisk(false);
        Platform::Log::SetEcho(false, false);
        hook = Platform::Log::AddHandler([this](const std::string& text, const std::string&, Platform::LogType type) {
            lines.push_back({Platform::Time::frameCount(), type, text});
        });
    }
    void TearDown() override {
        Platform::Log::RemoveHandler(hook);
        Platform::Engine::Reset();
        Platform::Resources::UseDisk(true);
        Platform::Log::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Platform::Engine::Step();
    }
    static int Frame() { return Platform::Time::frameCount(); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.text);
        return out;
    }

    std::uint64_t hook = 0;
    std::vector<Line> lines;
};

}  // namespace Zelt::Framework::Testing
