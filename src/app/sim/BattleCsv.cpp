/*
 * Turns the battles kept in a RunLog into comma-separated text. Write puts the header first and
 * then one Row per battle, so the column order in Header and Row must stay in step.
 */
#include "app/sim/BattleCsv.h"

#include <cstdio>
#include <fstream>

#include "app/sim/ReportNames.h"
#include "app/sim/RunLog.h"

namespace app::sim {

namespace {

// A text field in quotes when it holds a comma, a quote or a line break.
std::string field(const std::string& s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string BattleCsv::Header() {
    return "seed,location,creature,won,chains,longest_chain,damage_taken,score,level,xp,weapon,shield,spells_"
           "used,"
           "game_time";
}

std::string BattleCsv::Row(const BattleRecord& b, const ReportNames& names) {
    // Ten ints with their commas need at most 120 characters, which leaves the rest for the game
    // time.
    char tail[256];
    std::snprintf(tail, sizeof tail, ",%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.2f", b.won ? 1 : 0, b.chains,
                  b.longestChain, b.damageTaken, b.score, b.level, b.xp, b.weapon, b.shield, b.spellsUsed,
                  b.gameTime);
    return std::to_string(b.seed) + "," + field(names.Location(b.location)) + "," + field(b.creature) + tail;
}

bool BattleCsv::Write(const std::string& path, const RunLog& log, const ReportNames& names) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << Header() << "\n";
    for (const auto& [seed, s] : log.seeds())
        for (const BattleRecord& b : s.battles) out << Row(b, names) << "\n";
    // Flushing before the stream is tested lets a failed write of buffered rows show in the
    // result.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace app::sim
