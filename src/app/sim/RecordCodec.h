#pragma once
#include <string>
#include <variant>

#include "app/sim/Records.h"

namespace app::sim {

// A seed's progress, sent now and then while it plays.
struct Progress {
    std::uint64_t seed = 0;
    double gameSeconds = 0;
    int visits = 0;
    int battles = 0;
};

// Why a seed failed (stuck, or a profile that does not read back), one line of text.
struct SeedFault {
    std::uint64_t seed = 0;
    std::string text;
};

using Record = std::variant<Progress, BattleRecord, VisitRecord, AchievementRecord, SeedEnd, SeedFault>;

// Records as tab-separated lines, the first field naming the kind, and back.
class RecordCodec {
  public:
    static std::string Encode(const Record& record);
    // False when the line is not one of ours.
    static bool Decode(const std::string& line, Record& out);
};

}  // namespace app::sim
