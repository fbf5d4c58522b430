// Resolved chains per second through the real board, headless: the chain is pressed into the
// board as the tiles report it, resolved, and (in the full case) the frames run until the
// refill has landed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/game/BoardFixture.h"

namespace {

using game::BoardTile;
using game::GameBoardManager;

struct Rig {
    GameBoardManager* board = nullptr;
    game::Enemy* enemy = nullptr;

    Rig() {
        engine::SceneManager::Register("Bench", 0, [this](engine::Scene&) {
            engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
            const testsupport::BoardFixture fixture = testsupport::BoardFixture::Build({0, -1, 0});
            board = fixture.board;
            enemy = fixture.enemy;
        });
        engine::Random::Seed(5);
        engine::Application::Boot(std::make_unique<platform::HeadlessPlatform>(), "Bench");
        engine::Application::RunFrame();
    }
    ~Rig() {
        engine::Application::Shutdown();
        engine::SceneManager::ClearRegistry();
    }

    void NewBattle() {
        enemy->health->SetHealth(1 << 30);
        board->SetDamageList({0, 0});
        board->Initialise({}, nullptr);
        board->SetupBoard();
    }

    // A chain from the first tile whose right neighbour (or the one above) has its colour.
    void PlayChain() {
        const int s = GameBoardManager::BOARD_SIZE;
        if (board->gameEnded) NewBattle();
        for (int x = 0; x < s; ++x)
            for (int y = 0; y < s; ++y) {
                BoardTile* a = board->TileAt(x, y);
                if (!a || a->Color() == board->possibleColors[0]) continue;
                BoardTile* b = board->TileAt(x + 1, y);
                if (!b || !(b->Color() == a->Color())) b = board->TileAt(x, y + 1);
                board->TileClicked(a, true);
                board->touchDown = true;
                if (b && b->Color() == a->Color()) board->TileClicked(b, false);
                board->ResolveChain();
                board->touchDown = false;
                return;
            }
        NewBattle();
    }
};

// Resolution alone: the press, the chain and its damage, the removal and the model's fall.
void BM_ResolveChain(benchmark::State& state) {
    Rig rig;
    rig.NewBattle();
    int chains = 0;
    for (auto _ : state) {
        rig.PlayChain();
        ++chains;
        // Refills need frames; start a fresh board before this one runs dry.
        if (rig.board->numberOfVisibleTiles <= 12) {
            state.PauseTiming();
            rig.NewBattle();
            state.ResumeTiming();
        }
    }
    state.counters["chains/s"] = benchmark::Counter(chains, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResolveChain);

// The whole round: resolution, then frames (physics, tweens, sequences) until the refill landed.
void BM_ChainAndRefill(benchmark::State& state) {
    Rig rig;
    rig.NewBattle();
    int chains = 0, frames = 0;
    for (auto _ : state) {
        rig.PlayChain();
        ++chains;
        while (rig.board->animRunning) {
            engine::Application::RunFrame();
            ++frames;
        }
    }
    state.counters["chains/s"] = benchmark::Counter(chains, benchmark::Counter::kIsRate);
    state.counters["frames/chain"] = static_cast<double>(frames) / chains;
}
BENCHMARK(BM_ChainAndRefill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
