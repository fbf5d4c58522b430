#pragma once
#include <cstdint>
#include <string>

namespace app::sim {

// Notices a game that no longer moves: every quarter of a game second it takes a fingerprint of
// the game's state (the scene, the panels and views shown, the story page, the board's tiles and
// both health bars, the advert, the profile's numbers) and remembers when it last changed.
// Animations alone do not count as change.
class Watchdog {
  public:
    static constexpr double kStallSeconds = 60;

    // After a frame, at `now` game seconds: false once the state has stood still for
    // kStallSeconds.
    bool Check(double now);
    double stillSince() const { return changed_; }

    // The state's fingerprint now.
    static std::uint64_t Fingerprint();
    // Where the game stands, in one line: the scene, the panels shown, the profile.
    static std::string WhereItStands();

  private:
    std::uint64_t last_ = 0;
    double changed_ = 0;
    double nextLook_ = 0;
    bool first_ = true;
};

}  // namespace app::sim
