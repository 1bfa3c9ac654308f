// One headless frame at 540 x 960 in the software renderer: a full-screen translucent overlay, a
// sliced rounded panel, a dozen texts over it and 16 tiles in the world behind.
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

void BuildScene() {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize(5);
    cam->backgroundColor(Color::FromBytes(250, 248, 239));
    // `i % 4` is the column and `i / 4` the row, 0.6 apart. Tile 6 is in column 2, row 1, at x =
    // -0.9 + 1.2 = 0.3 and y = -4.5 + 0.6 = -3.9.
    for (int i = 0; i < 16; ++i) {
        auto* tile = GameObject::Create("Tile " + std::to_string(i));
        // A board low on the screen, partly under the panel.
        tile->transform()->position({-0.9f + 0.6f * float(i % 4), -4.5f + 0.6f * float(i / 4), 0});
        tile->transform()->localScale({0.55f, 0.55f, 1});
        // Sprite numbers run from 1 to 14; tiles 14 and 15 use 1 and 2 again.
        tile->AddComponent<Render::SpriteRenderer>()->sprite(
            Render::Sprite::FromReference("Tiles#" + std::to_string(1 + i % 14)));
    }

    auto* go = GameObject::Create("Canvas");
    go->AddComponent<Ui::Canvas>();
    go->AddComponent<Ui::CanvasScaler>();
    Transform* root = go->transform();
    // The canvas children are created from back to front: the overlay, the panel, then the texts.
    auto* dim = GameObject::Create("Dim", root);
    dim->AddComponent<Ui::RectTransform>()->Stretch();
    dim->AddComponent<Ui::Image>()->color(Color{0, 0, 0, 0.45f});
    auto* panel = Place(root, "Panel", {0, 0}, {940, 1240})->gameObject()->AddComponent<Ui::Image>();
    panel->sprite(Render::Sprite::FromReference("UI#Rounded"));
    panel->type(Ui::Image::Type::Sliced);
    // Lines are 80 high and 90 apart, from y = 520 down to 520 - 990 = -470, which stays inside
    // the panel's 1240 height around 0. The number in each text doubles, from 6 at i = 1 to 6144
    // at i = 11, so the strings differ.
    for (int i = 0; i < 12; ++i) {
        auto* text = Place(root, "Text " + std::to_string(i), {0, 520.f - 90.f * float(i)}, {820, 80})
                         ->gameObject()
                         ->AddComponent<Ui::Text>();
        text->text(i == 0 ? "<b>Welcome to Tessera</b>" : "Slide the tiles; equal faces merge " + std::to_string(3 << i));
        text->fontSize(i == 0 ? 64.f : 40.f);
        text->color(Color::FromBytes(119, 110, 101));
        text->alignment(Ui::Text::Anchor::MiddleCenter);
    }
}

void BM_RenderFrame(benchmark::State& state) {
    // When the headless start fails, the function leaves before it builds the scene or touches the
    // renderer.
    if (!BenchRender::StartHeadless(state)) return;
    BuildScene();
    Render::Renderer::RenderFrame();  // glyphs, uploads and caches on the first frame
    for (auto _ : state) Render::Renderer::RenderFrame();
    // Each entry into this function starts the renderer and builds the scene anew, so it is shut
    // down before leaving.
    Render::Renderer::Shutdown();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
