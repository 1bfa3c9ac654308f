// The window's change probe on a scene that stays as it is but for one moving tile: each frame
// walks the layers into a record, compares it with the last and redraws the moved tile's
// rectangles. Most of a frame is the walk, so this measures what the probe costs per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/render_support.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace Platform;
using BenchRender::Place;

// A board of 16 tiles with a face each in the world, a score bar and a column of labels over it;
// returns the tile that moves.
Transform* BuildScene() {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize(5);
    cam->backgroundColor(Color::FromBytes(250, 248, 239));
    auto* board = GameObject::Create("Board")->transform();
    Transform* moving = nullptr;
    for (int i = 0; i < 16; ++i) {
        auto* tile = GameObject::Create("Tile " + std::to_string(i), board);
        tile->transform()->localPosition({-0.9f + 0.6f * float(i % 4), -3.5f + 0.6f * float(i / 4), 0});
        tile->transform()->localScale({0.55f, 0.55f, 1});
        tile->AddComponent<Render::SpriteRenderer>()->sprite(
            Render::Sprite::FromReference("Tiles#" + std::to_string(1 + i % 14)));
        auto* face = GameObject::Create("Face", tile->transform());
        auto* text = face->AddComponent<Render::TextRenderer>();
        text->text(std::to_string(3 << (i % 12)));
        text->sortingOrder(1);
        if (i == 5) moving = tile->transform();
    }
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<Ui::Canvas>();
    go->AddComponent<Ui::CanvasScaler>();
    Transform* root = go->transform();
    auto* bar = Place(root, "Bar", {0, 800}, {940, 160})->gameObject()->AddComponent<Ui::Image>();
    bar->sprite(Render::Sprite::FromReference("UI#Rounded"));
    bar->type(Ui::Image::Type::Sliced);
    for (int i = 0; i < 24; ++i) {
        auto* text = Place(root, "Label " + std::to_string(i), {-300.f + 600.f * float(i % 2), 600.f - 70.f * float(i / 2)},
                           {420, 60})
                         ->gameObject()
                         ->AddComponent<Ui::Text>();
        text->text("Best " + std::to_string(3 << (i % 12)));
        text->fontSize(36.f);
        text->color(Color::FromBytes(119, 110, 101));
        text->alignment(Ui::Text::Anchor::MiddleCenter);
    }
    return moving;
}

void BM_ChangeProbe(benchmark::State& state) {
    if (!BenchRender::StartHeadless(state)) return;
    Transform* moving = BuildScene();
    Render::Renderer::DrawOnlyChanges(true);
    Render::Renderer::RenderFrame();  // glyphs, uploads and caches on the first frame
    const float3 home = moving->localPosition();
    int step = 0;
    for (auto _ : state) {
        moving->localPosition({home.x + 0.01f * float(step++ % 60), home.y, home.z});
        Render::Renderer::RenderFrame();
    }
    Render::Renderer::DrawOnlyChanges(false);
    Render::Renderer::Shutdown();
}
BENCHMARK(BM_ChangeProbe)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
