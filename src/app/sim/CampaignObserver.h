#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/sim/RecordCodec.h"
#include "game/core/PlayerData.h"

namespace app::sim {

// Watches the game after every frame and writes down what a player's diary would: each visit
// from the map to the map, each battle with its tallies, each chest, each achievement as it
// falls. Reads the profile and the scenes; changes nothing.
class CampaignObserver {
  public:
    using Sink = std::function<void(const Record&)>;

    CampaignObserver(std::uint64_t seed, Sink sink) : seed_(seed), sink_(std::move(sink)) {}

    // After a frame: `now` is the seed's game seconds, `chains` the bot's chains let go so far.
    void Observe(double now, long long chains);
    // The run stops: a visit under way is written down as cut off.
    void Finish(double now);

    int visitsDone() const { return visitsDone_; }
    int battles() const { return battles_; }
    // Every location is open and every boss has fallen.
    static bool CampaignDone();

  private:
    void StartVisit(double now);
    void EndVisit(double now, bool byMap);
    void WatchBattle(double now, long long chains);
    void WatchChests();
    void WatchAchievements(double now);

    std::uint64_t seed_;
    Sink sink_;
    bool started_ = false;
    bool inGame_ = false;
    VisitRecord visit_;
    int visitsDone_ = 0;
    int battles_ = 0;
    int encountered_ = 0;
    int slain_ = 0;
    int rewards_ = 0;
    std::array<bool, game::kAchievementCount> achievements_{};
    // The battle under way.
    bool inBattle_ = false;
    bool battlePanel_ = false;
    double battleStart_ = 0;
    std::string creature_;
    long long chainsBase_ = 0;
    int spellsBase_ = 0;
    int damage_ = 0;
    int lastHealth_ = -1;
    double lastProgress_ = -1;
};

}  // namespace app::sim
