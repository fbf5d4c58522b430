// One physics step of a full 5 x 5 board of vertical-only tiles falling onto its floor.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Application.h"
#include "platform/headless/HeadlessPlatform.h"

static void BM_BoardOfTilesStep(benchmark::State& state) {
    engine::Application::Boot(std::make_unique<platform::HeadlessPlatform>());
    engine::Application::RunFrame();
    engine::GameObject* board = engine::GameObject::Create("board");
    // Borders get a box but no rigid body, unlike the tiles.
    auto border = [&](float x, float y, float w, float h) {
        engine::GameObject* o = engine::GameObject::Create("border", board);
        o->transform().localPosition = {x, y, 0};
        o->AddComponent<engine::BoxCollider2D>()->size = {w, h};
    };
    // Each box is 1 thick with its centre 2.7 out, so the inner faces are at 2.2 and enclose a 4.4
    // square: five cells of 0.88 each way.
    border(0, -2.7f, 5, 1);
    border(0, 2.7f, 5, 1);
    border(-2.7f, 0, 1, 5);
    border(2.7f, 0, 1, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            engine::GameObject* t = engine::GameObject::Create("tile", board);
            // The 0.3 gives the bottom row room to fall: its centre is at -1.46 and its lower edge
            // at -1.89, which is 0.31 above the floor's face.
            t->transform().localPosition = {(x - 2) * 0.88f, (y - 2) * 0.88f + 0.3f, 0};
            t->AddComponent<engine::Rigidbody2D>()->SetConstraints(
                engine::Rigidbody2D::Constraints::FreezePositionXAndRotation);
            t->AddComponent<engine::BoxCollider2D>()->size = {0.86f, 0.86f};
        }
    engine::PhysicsWorld& world = board->scene()->System<engine::PhysicsWorld>();
    // Steps the world directly, so the rest of a frame isn't timed. Each step goes on from where
    // the last one left the tiles.
    for (auto _ : state) world.Step(engine::PhysicsWorld::kFixedStep);
    engine::Application::Shutdown();
}
BENCHMARK(BM_BoardOfTilesStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
