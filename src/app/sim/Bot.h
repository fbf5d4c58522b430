#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/sim/Finger.h"
#include "app/sim/SimOptions.h"
#include "game/core/Enums.h"

namespace game {
struct BoardCell;
}

namespace engine {
class GameObject;
}

namespace clients {
class LocalRewardedAdClient;
}

namespace app::sim {

using Cell = game::BoardCell;

// The player: looks at the screen twenty times a second and, when its finger is free and it has
// taken a moment to see what changed, presses the button a player would press or drags a chain on the
// board. It reads what the screen shows (panels, buttons, tiles, health bars, stocks, the
// profile's progress as the map and quests show it) and acts only through its finger.
class Bot {
  public:
    Bot(Policy policy, std::uint64_t seed, Finger& finger, const clients::LocalRewardedAdClient& adverts);

    // Before every frame; `now` is game seconds. Looks only every few frames.
    void Think(double now);

    // Chains the finger has dragged and let go so far.
    long long chainsReleased() const { return chains_; }
    // The last thing the bot did or waited for, in a few words.
    const std::string& doing() const { return doing_; }

  private:
    // Taps `button` once it has been reachable for a moment; true when it is reachable.
    bool TapWhenSeen(engine::GameObject* button, const char* what);
    void Wait(const std::string& what);
    bool ThinkMenu();
    bool ThinkGame();
    bool ThinkBattle();
    void PlayGreedy();
    void PlayRandom();
    void DragChain(const std::vector<Cell>& chain);
    void Swipe(int dir);
    bool Cast(game::E_ActionType action, const char* button);
    int MapTarget() const;
    bool WatchesAdverts();
    bool BoardSettled();
    double Reaction();

    Policy policy_;
    Finger& finger_;
    const clients::LocalRewardedAdClient& adverts_;
    std::mt19937 rng_;
    double now_ = 0;
    long long looks_ = 0;
    // The thing the bot is looking at, and since when: it acts once it has seen it a moment.
    const void* seen_ = nullptr;
    double seenSince_ = 0;
    double reaction_ = 0;
    // The board's tiles, as last seen, and since when they have stood still.
    double boardStill_ = 0;
    double boardSignature_ = 0;
    double boardReaction_ = 0;
    game::E_ActionType pendingSpell_ = game::E_ActionType::None;
    int turnsInARow_ = 0;
    long long chains_ = 0;
    int advertDecision_ = -1;  // for the result screen shown now: -1 undecided, 0 no, 1 yes
    const void* resultShown_ = nullptr;
    std::string doing_ = "starting";
};

}  // namespace app::sim
