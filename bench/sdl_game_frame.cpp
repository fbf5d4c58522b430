// The software renderer's cost of real frames at 1080 x 1920 offscreen, each against an empty frame
// (a whole frame with nothing on it) measured in the same run: the battle at rest (the Game scene
// with its board filled), a chain being dragged across the board, the board in mid-turn, the room
// card after its walk and the menu, both still, and the busiest frames of the panels: a chest's
// reveal in turning beams, a level-up's spears, the map's markers popping in, the title card fading
// in. Each prints a
// `ratio:` line; the battle at rest comes first.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "FrameTiming.h"
#include "LocalGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/Enums.h"
#include "game/core/PlayerPreferences.h"
#include "game/game_scene/BattleHints.h"
#include "game/game_scene/GameUIManager.h"
#include "game/menu_scene/MenuHandler.h"
#include "game/rewards/RewardPanel.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

using bench::median_ms;
using bench::time_frames;

namespace {

constexpr int kFrames = 300;

void run_frames(int n) {
    for (int i = 0; i < n; ++i) engine::Application::RunFrame();
}

// A mouse press, move or release at a canvas point, through SDL's event queue like a real one.
void send_mouse(platform::SdlPlatform& sdl, Uint32 type, engine::Vec2 canvas) {
    const engine::Vec2 s = sdl.viewport().CanvasToScreen(canvas);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(std::lround(s.x));
        e.motion.y = static_cast<Sint32>(std::lround(s.y));
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(s.x));
        e.button.y = static_cast<Sint32>(std::lround(s.y));
    }
    SDL_PushEvent(&e);
}

engine::Vec2 canvas_of(const game::BoardTile* tile) {
    return engine::Camera::main()->WorldToCanvas(tile->transform().position().xy());
}

// A tap at a point given as in a screenshot (origin top-left, y down).
void tap(platform::SdlPlatform& sdl, engine::Vec2 topLeft) {
    const engine::Vec2 canvas{topLeft.x, 1920 - topLeft.y};
    send_mouse(sdl, SDL_MOUSEBUTTONDOWN, canvas);
    run_frames(6);
    send_mouse(sdl, SDL_MOUSEBUTTONUP, canvas);
    run_frames(1);
}

engine::GameObject* find(const std::string& path) {
    return engine::SceneManager::activeScene()->Find(path);
}

// Frames until the object at `path` is active; false after `seconds`.
bool run_until(const std::string& path, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Application::RunFrame();
        if (engine::GameObject* o = find(path); o && o->activeInHierarchy()) return true;
    }
    return false;
}

// Frames until the panel at `path` shows wholly (its group fully opaque); false after `seconds`.
bool run_until_shown(const std::string& path, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Application::RunFrame();
        const engine::GameObject* o = find(path);
        const auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
        if (o && o->activeInHierarchy() && group && group->alpha == 1) return true;
    }
    return false;
}

// A tap on the middle of a UI object.
void tap_object(platform::SdlPlatform& sdl, const std::string& path) {
    engine::GameObject* o = find(path);
    if (!o) return;
    engine::RectTransform* rt = o->rectTransform();
    const engine::Vec2 s = rt->size();
    const engine::Vec2 canvas = rt->TransformPoint({(0.5f - rt->pivot.x) * s.x, (0.5f - rt->pivot.y) * s.y});
    send_mouse(sdl, SDL_MOUSEBUTTONDOWN, canvas);
    run_frames(3);
    send_mouse(sdl, SDL_MOUSEBUTTONUP, canvas);
    run_frames(3);
}

// A new visit from its title card into the first room, with the room's rolls scripted; false when
// the room's button did not come.
bool enter_first_room(platform::SdlPlatform& sdl, std::initializer_list<int> rolls) {
    engine::SceneManager::LoadScene(scenes::kGameScene);
    if (!run_until_shown("OverlayCanvas/LocationPanel", 4)) return false;
    run_frames(120);  // the title card's button comes in
    tap_object(sdl, "OverlayCanvas/LocationPanel/SetOff");
    if (!run_until_shown("OverlayCanvas/DungeonPanel", 6)) return false;
    run_frames(60 * 4);  // the footsteps walk, then the room's button shows
    engine::Random::ScriptInts(rolls);
    tap_object(sdl, "OverlayCanvas/DungeonPanel/Enter");
    return true;
}

// With BENCH_DUMP=DIR, the next `count` frames are played and every `every`-th is saved as
// DIR/NAME_N.bmp, to compare a renderer's pixels before and after a change (such a run's own timings
// then start later).
void dump_frames(platform::SdlPlatform& sdl, const std::string& name, int count, int every) {
    const char* dir = std::getenv("BENCH_DUMP");
    if (!dir) return;
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < count; ++i) {
        engine::Application::RunFrame();
        if (i % every || !sdl.frames().ReadPixels(pixels)) continue;
        int w = 0, h = 0;
        sdl.frames().OutputSize(w, h);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
        if (!s) continue;
        SDL_SaveBMP(s, (std::string(dir) + "/" + name + "_" + std::to_string(i) + ".bmp").c_str());
        SDL_FreeSurface(s);
    }
}

std::vector<double> frames_for(float seconds) {
    return time_frames(static_cast<int>(seconds * 60), [] { engine::Application::RunFrame(); });
}

void print_ratio(const char* what, double ms, double emptyMs) {
    std::printf("%s: %.3f ms\n", what, ms);
    std::printf("ratio: %.2f x the empty frame\n", ms / std::max(emptyMs, 1e-6));
}

// Frames of quarter turns back and forth, timed only while the board stands at an angle.
std::vector<double> mid_turn_frames(game::GameBoardManager& board, int wanted) {
    std::vector<double> ms;
    int dir = 1;
    for (int turns = 0; static_cast<int>(ms.size()) < wanted && turns < 100; ++turns) {
        for (int i = 0; i < 600 && (board.AnimRunning() || board.RotateAnimRunning()); ++i)
            engine::Application::RunFrame();
        board.RotateBoard(dir);
        dir = -dir;
        while (board.RotateAnimRunning()) {
            const std::vector<double> one = time_frames(1, [] { engine::Application::RunFrame(); });
            const float a = board.transform().localEulerAngles.z;
            if (std::fabs(a - 90.f * std::round(a / 90.f)) > 0.01f) ms.push_back(one[0]);
        }
    }
    return ms;
}

// A new profile's first battle teaches with hint cards; while one shows, a clear sheet over the
// screen takes every touch until a tap closes it, and the next due one comes a moment later. Taps
// until none is left to come.
void close_hints(platform::SdlPlatform& sdl) {
    const std::string path = "OverlayCanvas/BattleHints";
    engine::GameObject* root = find(path);
    const auto* hints = root ? root->GetComponent<game::BattleHints>() : nullptr;
    if (!hints) return;
    const int gapFrames = static_cast<int>(game::BattleHints::kGapSeconds * 60) + 10;
    for (int i = 0; i < 2 * game::BattleHints::kHintCount; ++i) {
        run_frames(gapFrames);
        if (!hints->shown()) return;
        tap_object(sdl, path);
    }
}

// Frames of a drag along a snake through every tile of a board made all one colour, a tile
// every `framesPerTile` frames, so each frame moves the pointer and a few tiles shrink and fade.
std::vector<double> chain_frames(platform::SdlPlatform& sdl, game::GameBoardManager& board,
                                 int framesPerTile) {
    const int n = game::GameBoardManager::BOARD_SIZE;
    const engine::Color one = board.GetColor(0);
    std::vector<game::BoardTile*> path;
    for (int y = 0; y < n; ++y)
        for (int i = 0; i < n; ++i) {
            game::BoardTile* tile = board.TileAt(y % 2 ? n - 1 - i : i, y);
            if (!tile) return {};
            tile->ChangeColor(one);
            path.push_back(tile);
        }
    close_hints(sdl);  // a hint card would take the press meant for the first tile
    run_frames(30);    // the recoloured tiles are drawn once before the timing
    send_mouse(sdl, SDL_MOUSEBUTTONDOWN, canvas_of(path[0]));
    engine::Application::RunFrame();
    std::vector<double> ms;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const engine::Vec2 from = canvas_of(path[k - 1]), to = canvas_of(path[k]);
        for (int f = 1; f <= framesPerTile; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(framesPerTile);
            send_mouse(sdl, SDL_MOUSEMOTION, from + (to - from) * t);
            ms.push_back(time_frames(1, [] { engine::Application::RunFrame(); })[0]);
        }
    }
    std::printf("chain: %zu tiles joined of %zu\n", board.connectedList.size(), path.size());
    send_mouse(sdl, SDL_MOUSEBUTTONUP, canvas_of(path.back()));
    engine::Application::RunFrame();
    return ms;
}

}  // namespace

int main() {
    bench::LocalGame local("bench-game");

    platform::SdlPlatform* sdl = bench::BootOffscreen(scenes::kGameScene);
    // Saved frames must be the same from run to run: pictures painted ahead are taken at fixed frames.
    if (std::getenv("BENCH_DUMP")) sdl->frames().sprites().TakePaintsWhenReady(false);

    // The visit opens on the location's title card fading in; its button comes at 1.9 s.
    const std::vector<double> title = frames_for(2.f);
    tap(*sdl, {540, 1810});
    // The first room's card: the footsteps walk, then its button shows and nothing moves.
    run_frames(60 * 4);
    const double roomMs = median_ms(time_frames(kFrames, [] { engine::Application::RunFrame(); }));
    tap(*sdl, {540, 1730});
    // The board fills three seconds after the room's button; give the tiles time to settle.
    run_frames(60 * 5);
    game::GameBoardManager* board = game::GameBoardManager::instance;
    int tiles = 0;
    if (board)
        for (auto& column : board->boardTilesArray)
            for (auto* tile : column) tiles += tile != nullptr;

    {
        const engine::DrawList list = engine::DrawOrder::Build();
        std::printf("draw commands: %zu, covering %.1f screens\n", list.commands.size(),
                    bench::covered_screens(list));
    }
    bench::list_costly_draws(*sdl, 0.2);

    const double emptyMs = bench::empty_frame_ms(*sdl, kFrames);
    const double restMs = median_ms(time_frames(kFrames, [] { engine::Application::RunFrame(); }));
    const std::vector<double> turn = board ? mid_turn_frames(*board, kFrames) : std::vector<double>{};
    // BENCH_TURN_ONLY=1 stops after the turns: a profile of the turn alone.
    if (std::getenv("BENCH_TURN_ONLY")) {
        std::printf("battle frame mid-turn: %.3f ms\n", median_ms(turn));
        engine::Application::Shutdown();
        return 0;
    }
    run_frames(120);
    // The chain's win will raise the level.
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    pp.level = 1;
    pp.xp = 990;
    pp.enemiesSlain = 2;
    const std::vector<double> chain = board ? chain_frames(*sdl, *board, 8) : std::vector<double>{};
    run_frames(60);

    // The level-up: its spears and flag come in over the result screen. The battle is the next
    // visit's first room, won at once, whatever the chain above did.
    std::vector<double> levelUp, chest, markers;
    if (enter_first_room(*sdl, {10})) {
        run_frames(60 * 3);
        pp.level = 1;
        pp.xp = 990;  // the win raises the level
        pp.enemiesSlain = 2;
        if (game::GameUIManager::Instance)
            game::GameUIManager::Instance->SomeoneWon(game::E_PlayerType::Player, 5, 4, 2, 120);
        if (run_until("OverlayCanvas/WinLooseHandler/Continue", 6)) {
            run_frames(60);
            tap_object(*sdl, "OverlayCanvas/WinLooseHandler/Continue");
            if (run_until("OverlayCanvas/LevelUpPanel", 2)) {
                dump_frames(*sdl, "level_up", 90, 5);
                levelUp = frames_for(2.5f);
            }
        }
    }
    // A visit whose first room holds a chest (its roll and reward drawn so), opened: the reward
    // grows in turning beams.
    pp.actions = {0, 0, 0, 0};  // a spell none of which is in stock as its reward
    if (enter_first_room(*sdl, {95, 50, 0})) {
        run_frames(60);
        tap_object(*sdl, "OverlayCanvas/RewardPanel/Chest");
        auto* panel = find("OverlayCanvas/RewardPanel")->GetComponent<game::RewardPanel>();
        if (panel && !panel->chestOpen) panel->OpenChest();
        dump_frames(*sdl, "chest", 90, 3);
        chest = frames_for(1.5f);
    }

    engine::SceneManager::LoadScene(scenes::kMenuScene);
    run_frames(180);
    const double menuMs = median_ms(time_frames(kFrames, [] { engine::Application::RunFrame(); }));
    // The map with every location open, its markers popping in.
    if (engine::GameObject* handler = find("MenuHandler")) {
        game::PlayerPreferences::pp->prologShown = true;
        auto* menu = handler->GetComponent<game::MenuHandler>();
        menu->UnlockAllLocations();
        menu->SwitchFromMenuToMap();
        markers = frames_for(1.5f);
    }
    const double emptyAgainMs = bench::empty_frame_ms(*sdl, kFrames);

    std::printf("software renderer, 1080 x 1920, median of %d frames each\n", kFrames);
    std::printf("empty frame (clear + present): %.3f ms (again after: %.3f ms)\n", emptyMs, emptyAgainMs);
    char what[128];
    std::snprintf(what, sizeof what, "battle frame (Game scene, %d tiles on the board)", tiles);
    print_ratio(what, restMs, emptyMs);
    if (!chain.empty()) {
        std::snprintf(what, sizeof what, "battle frame with a chain being dragged (%zu frames)",
                      chain.size());
        print_ratio(what, median_ms(chain), emptyMs);
    }
    if (!turn.empty()) {
        std::snprintf(what, sizeof what, "battle frame mid-turn (%zu frames)", turn.size());
        print_ratio(what, median_ms(turn), emptyMs);
        std::printf("  slowest mid-turn frame: %.3f ms\n", *std::max_element(turn.begin(), turn.end()));
    }
    print_ratio("still frame (the room card after its walk)", roomMs, emptyMs);
    print_ratio("still frame (the menu at rest)", menuMs, emptyMs);
    auto panel = [&](const char* name, const std::vector<double>& ms) {
        if (ms.empty()) {
            std::printf("%s: not reached\n", name);
            return;
        }
        std::snprintf(what, sizeof what, "%s (%zu frames)", name, ms.size());
        print_ratio(what, median_ms(ms), emptyMs);
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("  nine frames in ten within %.3f ms, slowest %.3f ms\n", sorted[sorted.size() * 9 / 10],
                    sorted.back());
    };
    panel("title card fading in", title);
    panel("chest reveal, beams growing", chest);
    panel("level-up, spears coming in", levelUp);
    panel("map, markers popping in", markers);
    engine::Application::Shutdown();
    return 0;
}
