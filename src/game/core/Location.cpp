/*
 * Holds the rules for entering locations and for choosing the next creature. The location checks
 * read the shared profile, so PlayerPreferences::pp must be set, while GetMonster works only from
 * its arguments and a random draw.
 */
#include "game/core/Location.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/PlayerPreferences.h"

namespace game {

void Location::SetLocation(const Location& /*loc*/, int /*locationIndex*/) {
    PlayerPreferences::pp->SaveData();
}

bool Location::IsLocationVisible(int locID) {
    if (locID < 0 || locID >= kLocationCount) return false;
    return PlayerPreferences::pp->locationData[static_cast<std::size_t>(locID)].locationUnlocked;
}

bool Location::IsLocationUnlocked(int locID) {
    // These two skip the count below, which covers locations 0 to 7 only.
    if (locID == 8 || locID == 9) return true;
    if (locID < 0 || locID >= kLocationCount) return false;
    const auto& data = PlayerPreferences::pp->locationData;
    int open = 0;
    for (int i = 0; i < 8; ++i)
        if (data[static_cast<std::size_t>(i)].locationUnlocked) ++open;
    // Until the last main boss falls only the newest main location can be entered.
    if (data[7].enemyDefeated[kBossPosition] >= 1) return locID <= open - 1;
    // With three of the eight unlocked, only location 2 passes.
    return locID == open - 1;
}

bool Location::IsLocationDefeated(int enemyDefeated) {
    return enemyDefeated == 10;
}

int Location::GetMonster(const std::vector<int>& possibleMonsters,
                         const std::vector<int>& possibleMonstersProbabilities, int maxEnemyDefeated,
                         const std::vector<int>& enemiesDefeatedList) {
    const auto beatenOnce =
        std::count_if(enemiesDefeatedList.begin(), enemiesDefeatedList.end(), [](int c) { return c >= 1; });
    // Until all ten creatures have been beaten once, progress is the number beaten at least twice,
    // which stays below 10.
    int m = maxEnemyDefeated;
    if (beatenOnce < 10)
        m = static_cast<int>(std::count_if(enemiesDefeatedList.begin(), enemiesDefeatedList.end(),
                                           [](int c) { return c >= 2; }));

    int i = 0;
    if (m >= 10) {
        i = engine::Random::Range(0, 10);
    } else {
        // Candidates are position m and up to two below it. With m = 4 and weights 50, 30, 20 at
        // positions 2, 3, 4, a draw of 60 passes 20, then 30, and lands on position 2 with 10
        // left.
        const int lowest = std::max(m - 2, 0);
        auto weight = [&](int pos) { return possibleMonstersProbabilities[static_cast<std::size_t>(pos)]; };
        int sum = 0;
        for (int pos = lowest; pos <= m; ++pos) sum += weight(pos);
        i = m;
        if (sum > 0) {
            int b = engine::Random::Range(0, sum);
            while (b >= weight(i)) {
                b -= weight(i);
                i -= 1;
            }
        } else {
            // Candidates that all weigh nothing: take the lowest one instead of drawing from an
            // empty range.
            i = lowest;
        }
    }
    return possibleMonsters[static_cast<std::size_t>(i)] - 1;
}

}  // namespace game
