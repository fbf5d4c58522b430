#pragma once
// What one seed's play leaves behind: a row per battle, one per visit, the achievements as they
// fell and how the seed ended. A child process sends them to the simulator as lines.
#include <array>
#include <cstdint>
#include <string>

namespace app::sim {

// Chest contents counted per visit, in this order.
inline constexpr int kChestKinds = 7;
inline constexpr const char* kChestKindNames[kChestKinds] = {"sword",  "shield",     "potion", "shuffle",
                                                             "summon", "annihilate", "map"};

struct BattleRecord {
    std::uint64_t seed = 0;
    int battle = 0;    // battles finished by the profile, this one included
    int location = 0;  // index 0 to 9
    std::string creature;
    bool won = false;
    bool outOfTiles = false;  // lost with health left: the board ran out of tiles
    int chains = 0;
    int longestChain = 0;
    int damageTaken = 0;  // health the player lost in the battle
    int score = 0;        // the battle's score
    int level = 0;        // after the battle
    int xp = 0;
    int weapon = 0;
    int shield = 0;
    int spellsUsed = 0;
    double seconds = 0;   // game seconds from the battle's start to its end
    double gameTime = 0;  // game seconds played by the seed when it ended
};

struct VisitRecord {
    std::uint64_t seed = 0;
    int location = 0;
    int battles = 0;
    int won = 0;
    std::array<int, kChestKinds> chests{};
    bool byMap = false;  // left with a map (else the visit was cut off by the end of the run)
    int level = 0;       // on leaving
    int weapon = 0;
    int shield = 0;
    double start = 0;  // game seconds
    double end = 0;
};

struct AchievementRecord {
    std::uint64_t seed = 0;
    int index = 0;   // 0 to 60
    int battle = 0;  // the battle being fought, or the last one finished, when it fell
    double gameTime = 0;
};

// How a seed's run ended.
struct SeedEnd {
    std::uint64_t seed = 0;
    std::string reason;  // "hours", "visits", "campaign", "stuck"
    double gameSeconds = 0;
    double wallSeconds = 0;
    int visits = 0;
    int battles = 0;
};

}  // namespace app::sim
