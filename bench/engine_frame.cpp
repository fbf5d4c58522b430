// Cost of one headless frame and of one pointer move over a battle-sized scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Turns its object by one degree per update, so the pictures' transforms change in every frame.
struct Spinner : engine::Component {
    void Update() override { transform().localEulerAngles.z += 1; }
};

// 25 tiles with colliders and pictures, 12 panels of 10 images and labels, 25 tweens.
platform::HeadlessPlatform* build_scene() {
    auto platform = std::make_unique<platform::HeadlessPlatform>();
    // Taken before the move, since Boot gets the ownership and `platform` can't be relied on
    // afterwards.
    platform::HeadlessPlatform* raw = platform.get();
    engine::Application::Boot(std::move(platform));
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* board = engine::GameObject::Create("Board");
    for (int i = 0; i < 25; ++i) {
        engine::GameObject* tile = engine::GameObject::Create("Tile", board);
        tile->transform().localPosition = {(i % 5 - 2) * 0.88f, (i / 5 - 2) * 0.88f, 0};
        tile->AddComponent<engine::BoxCollider2D>()->size = {0.88f, 0.88f};
        engine::GameObject* picture = engine::GameObject::Create("Picture", tile);
        picture->AddComponent<engine::SpriteRenderer>();
        // The spinner sits on the picture, a child of the tile, so the tile's own collider doesn't
        // turn.
        picture->AddComponent<Spinner>();
        // No OnUpdate is attached, so the tween adds only its own upkeep to the frame.
        engine::Tween::Value(*picture, 0, 1, 1000);
    }
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    for (int p = 0; p < 12; ++p) {
        engine::GameObject* panel = engine::GameObject::CreateUI("Panel", canvas);
        panel->rectTransform()->Stretch();
        panel->AddComponent<engine::CanvasGroup>();
        for (int k = 0; k < 10; ++k) {
            engine::GameObject* item = engine::GameObject::CreateUI("Item", panel);
            // Items run from y = -500 to 400, with 20 between them at a height of 80. The panels
            // all stretch over the same canvas, so each spot holds 12 items, one per panel.
            item->rectTransform()->Set({0.5f, 0.5f}, {0, k * 100.f - 500}, {300, 80});
            item->AddComponent<engine::Image>()->raycastTarget = k % 2 == 0;
            engine::GameObject* label = engine::GameObject::CreateUI("Label", item);
            label->rectTransform()->Stretch();
            label->AddComponent<engine::Text>()->text = "label";
        }
    }
    return raw;
}

// Building and shutdown stay outside the timed loop. The library may call the function several
// times to settle on an iteration count, so each call boots and shuts down its own engine.
void BM_Frame(benchmark::State& state) {
    build_scene();
    for (auto _ : state) engine::Application::RunFrame();
    engine::Application::Shutdown();
}
BENCHMARK(BM_Frame);

void BM_HeldPointerMove(benchmark::State& state) {
    platform::HeadlessPlatform* platform = build_scene();
    using K = engine::RawPointerEvent::Kind;
    platform->Push({K::MouseDown, 0, {540, 960}});
    // This frame takes in the press before timing starts, so the timed moves are made with the
    // button down.
    engine::Application::RunFrame();
    float x = 400;
    for (auto _ : state) {
        // Sweeps up to 704 in steps of 8, then jumps back to 400, so the position differs from one
        // frame to the next.
        x = x > 700 ? 400 : x + 8;
        platform->Push({K::MouseMove, 0, {x, 960}});
        engine::Application::RunFrame();
    }
    engine::Application::Shutdown();
}
BENCHMARK(BM_HeldPointerMove);

}  // namespace

BENCHMARK_MAIN();
