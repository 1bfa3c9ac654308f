// What the render benchmarks share: a headless 540 x 960 engine with the assets on disk and its
// renderer, and placing a UI rectangle.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace BenchRender {

// False, the benchmark told why, when no renderer can be made.
inline bool StartHeadless(benchmark::State& state) {
    using namespace Platform;
    EngineOptions options;
    options.headless = true;
    options.window = false;
    options.width = 540;
    options.height = 960;
    options.clock = std::make_shared<ManualClock>();
    Engine::Reset(options);
    Log::SetEcho(false, false);
    Screen::SetSize(540, 960);
    Resources::UseDisk(true);
    Resources::SetRoots({std::filesystem::path(TESSERA_SOURCE_DIR) / "assets"});
    if (Render::Renderer::Initialize()) return true;
    state.SkipWithError("no renderer");
    return false;
}

inline Platform::Ui::RectTransform* Place(Platform::Transform* parent, const std::string& name, Platform::float2 position,
                                          Platform::float2 size) {
    auto* go = Platform::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<Platform::Ui::RectTransform>();
    rt->sizeDelta(size);
    rt->anchoredPosition(position);
    return rt;
}

}  // namespace BenchRender
