/*
 * Puts the shared engine into a known state before a test and puts the settings back afterwards,
 * with helpers between the two that advance frames and query the captured log. SetUp gives the
 * engine a clock the fixture also holds and installs a handler that appends to log_ under
 * logMutex_. The query helpers lock that same non-recursive mutex, so one must not call another
 * while holding it. TearDown depends on the hook mark and handler id stored by SetUp, so a derived
 * fixture has to run the base SetUp first.
 */
#include "tests/support/EngineFixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace TestSupport {

namespace fs = std::filesystem;

void EngineFixture::SetUp() {
    clock_ = std::make_shared<Platform::ManualClock>();
    Platform::EngineOptions options;
    options.headless = true;
    options.window = false;
    options.clock = clock_;
    Platform::Engine::Reset(options);
    // Taken after the reset and before the test body, so TearDown can drop just the hooks
    // registered later.
    hookMark_ = Platform::Engine::LastPhaseHookId();
    Platform::Log::SetEcho(false, false);
    // The handler captures this, so it must be removed before the fixture object goes away.
    logHandler_ = Platform::Log::AddHandler(
        [this](const std::string& text, const std::string& stack, Platform::LogType type) {
            std::lock_guard lock(logMutex_);
            log_.push_back({text, stack, type});
        });
    Platform::Resources::UseDisk(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterised tests carry slashes in their names, which would become nested directories:
    // S/T.N/0 turns into S_T.N_0.
    for (auto& ch : name)
        if (ch == '/' || ch == ' ') ch = '_';
    // The process id keeps test processes running in parallel out of each other's directories.
    dataDir_ = fs::temp_directory_path() / ("tessera-test-" + std::to_string(::getpid())) / name;
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
    fs::create_directories(dataDir_, ec);
    Platform::Application::persistentDataPath(dataDir_);
}

void EngineFixture::TearDown() {
    Platform::Engine::RemovePhaseHooksAfter(hookMark_);
    // The log handler is still attached here, so lines logged during the reset are captured
    // instead of echoed.
    Platform::Engine::Reset();
    Platform::Log::RemoveHandler(logHandler_);
    Platform::Log::SetEcho(true, false);
    Platform::Resources::UseDisk(true);
    Platform::Application::persistentDataPath(fs::path());
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void EngineFixture::StepFrames(int n) { StepFrames(n, 1.f / 60.f); }

void EngineFixture::StepFrames(int n, float delta) {
    for (int i = 0; i < n; ++i) Platform::Engine::Step(delta);
}

void EngineFixture::StepSeconds(float seconds) {
    // The tolerance stops a product rounded just above a whole number from costing an extra frame.
    // 0.5 s gives ceil(29.999) = 30 frames, and 0.51 s gives ceil(30.599) = 31.
    const int frames = static_cast<int>(std::ceil(seconds * 60.f - 1e-3f));
    StepFrames(frames);
}

std::vector<LogLine> EngineFixture::logLines() const {
    // Returns a copy made under the lock, so a caller can walk it while logging goes on.
    std::lock_guard lock(logMutex_);
    return log_;
}

std::vector<std::string> EngineFixture::LogTexts(std::optional<Platform::LogType> type) const {
    std::lock_guard lock(logMutex_);
    std::vector<std::string> out;
    for (const auto& l : log_)
        if (!type || l.type == *type) out.push_back(l.text);
    return out;
}

bool EngineFixture::HasLog(std::string_view substring, std::optional<Platform::LogType> type) const {
    std::lock_guard lock(logMutex_);
    for (const auto& l : log_)
        if ((!type || l.type == *type) && l.text.find(substring) != std::string::npos) return true;
    return false;
}

int EngineFixture::CountLogs(Platform::LogType type) const {
    std::lock_guard lock(logMutex_);
    int n = 0;
    for (const auto& l : log_)
        if (l.type == type) ++n;
    return n;
}

void EngineFixture::ClearLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}

void EngineFixture::PrintLog() const {
    std::lock_guard lock(logMutex_);
    for (const auto& l : log_) std::printf("[%s] %s\n", Platform::LogTypeName(l.type), l.text.c_str());
}

void EngineFixture::UseRealAssets() {
    Platform::Resources::UseDisk(true);
    Platform::Resources::SetRootsFromEnvironment(fs::path(TESSERA_SOURCE_DIR) / "assets",
                                                 fs::path(TESSERA_BINARY_DIR) / "assets");
}

}  // namespace TestSupport
