/*
 * Boils the records of a RunLog down to three blocks of plain text. Each block is built by its own
 * pass over the seeds and keeps no state between calls, so they can be asked for in any order. The
 * location table adds up battles and visits over all seeds, the campaign lines give totals and
 * means per seed, and the achievement table ranks by median battle. first_maps feeds both the
 * location table and the campaign lines, so they agree on when a location was first left with a
 * map.
 */
#include "app/sim/Summary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include "app/sim/ReportNames.h"
#include "app/sim/RunLog.h"

namespace app::sim {

namespace {

constexpr int kLocations = 10;

// The arguments go straight to snprintf, so their types must match the format and strings must be
// passed as c_str(). The result is cut at 511 characters.
std::string format(const char* fmt, auto... args) {
    char text[512];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

// A count of zero gives 0 instead of a division by zero, as for a location that was visited but
// never fought in.
double mean(double sum, int n) {
    return n > 0 ? sum / n : 0.0;
}

// Only cuts; the padding of short names comes from the width in the format, as in %-21s, which
// would let a longer name push the columns out of line.
std::string fit(std::string s, std::size_t width) {
    if (s.size() > width) s.resize(width);
    return s;
}

// The visit that first left each location with a map, per seed, or none.
std::map<std::uint64_t, std::array<const VisitRecord*, kLocations>> first_maps(const RunLog& log) {
    // The pointers lead into the visits held by the log, so the result must not outlive it.
    std::map<std::uint64_t, std::array<const VisitRecord*, kLocations>> out;
    for (const auto& [seed, s] : log.seeds()) {
        // The braces set all entries to null, which stands for a location this seed never left
        // with a map.
        std::array<const VisitRecord*, kLocations> first{};
        for (const VisitRecord& v : s.visits)
            if (v.byMap && v.location >= 0 && v.location < kLocations &&
                !first[static_cast<std::size_t>(v.location)])
                first[static_cast<std::size_t>(v.location)] = &v;
        // A seed without any map still gets its row of nulls.
        out[seed] = first;
    }
    return out;
}

}  // namespace

std::string Summary::LocationTable(const RunLog& log, const ReportNames& names) {
    struct Row {
        // Sums over all seeds; the means are taken only when the row is printed. The divisor is
        // battles for chains and seconds, and left for the fields after it.
        int visits = 0, battles = 0, won = 0, outOfTiles = 0, maps = 0;
        std::array<int, kChestKinds> chests{};
        double chains = 0, seconds = 0;
        // The first visit of each seed that left with a map.
        int left = 0;
        double level = 0, weapon = 0, shield = 0, hours = 0;
    };
    std::array<Row, kLocations> rows{};
    for (const auto& [seed, s] : log.seeds()) {
        for (const BattleRecord& b : s.battles) {
            // A battle outside the ten locations is left out here but still counts in the totals
            // of CampaignLines, so the two can differ.
            if (b.location < 0 || b.location >= kLocations) continue;
            Row& r = rows[static_cast<std::size_t>(b.location)];
            ++r.battles;
            r.won += b.won;
            r.outOfTiles += b.outOfTiles;
            r.chains += b.chains;
            r.seconds += b.seconds;
        }
        for (const VisitRecord& v : s.visits) {
            if (v.location < 0 || v.location >= kLocations) continue;
            Row& r = rows[static_cast<std::size_t>(v.location)];
            ++r.visits;
            for (int k = 0; k < kChestKinds; ++k)
                r.chests[static_cast<std::size_t>(k)] += v.chests[static_cast<std::size_t>(k)];
            // The last chest kind is the map, which has its own column at the end of the chests.
            r.maps += v.chests[kChestKinds - 1];
        }
    }
    for (const auto& [seed, first] : first_maps(log))
        for (const VisitRecord* v : first) {
            // The location of a visit that is not null was already range-checked by first_maps, so
            // it can index rows directly.
            if (!v) continue;
            Row& r = rows[static_cast<std::size_t>(v->location)];
            ++r.left;
            r.level += v->level;
            r.weapon += v->weapon;
            r.shield += v->shield;
            r.hours += v->end / 3600.0;
        }

    // Kept apart from the rest of the heading because its length sets the length of the dashed
    // rule. The widths must follow the row format below. The "hit" column is what remains of the
    // losses: 10 battles with 6 won and 1 out of tiles show 60%, hit 3, out 1.
    const std::string columns =
        "location              | visits  fought    won   win%  hit  out |  swd  shd  pot  shf  sum  ann  map "
        "|"
        " chains  secs | level  weap  shld  game h";
    std::string out =
        "                      |             battles (lost: hit down, out of tiles) |"
        "              chests               | mean battle  | first left with a map\n" +
        columns + "\n" + std::string(columns.size(), '-') + "\n";
    for (int i = 0; i < kLocations; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        if (r.visits == 0 && r.battles == 0) continue;
        out +=
            format("%-21s | %6d %7d %6d %5.0f%% %4d %4d | %4d %4d %4d %4d %4d %4d %4d | %6.1f %5.0f |",
                   fit(std::to_string(i + 1) + " " + names.Location(i), 21).c_str(), r.visits, r.battles,
                   r.won, r.battles > 0 ? 100.0 * r.won / r.battles : 0.0, r.battles - r.won - r.outOfTiles,
                   r.outOfTiles, r.chests[0], r.chests[1], r.chests[2], r.chests[3], r.chests[4], r.chests[5],
                   r.maps, mean(r.chains, r.battles), mean(r.seconds, r.battles));
        // The dashes are spaced to the same widths as the numbers, so the columns stay aligned
        // when no seed left here with a map.
        if (r.left > 0)
            out += format(" %5.1f %5.1f %5.1f  %6.2f\n", mean(r.level, r.left), mean(r.weapon, r.left),
                          mean(r.shield, r.left), mean(r.hours, r.left));
        else
            out += "     -     -     -       -\n";
    }
    return out;
}

std::string Summary::CampaignLines(const RunLog& log, const ReportNames&) {
    int seeds = 0, complete = 0, visits = 0, battles = 0;
    double hours = 0, wall = 0, doneHours = 0;
    for (const auto& [seed, s] : log.seeds()) {
        ++seeds;
        visits += static_cast<int>(s.visits.size());
        battles += static_cast<int>(s.battles.size());
        hours += s.progress.gameSeconds / 3600.0;
        if (s.end) wall += s.end->wallSeconds;
    }
    for (const auto& [seed, first] : first_maps(log)) {
        // One null is enough to leave the seed out: the average covers only seeds that left all
        // ten locations with a map.
        if (std::any_of(first.begin(), first.end(), [](const VisitRecord* v) { return !v; })) continue;
        ++complete;
        double last = 0;
        // The seed is done when the last of its ten first maps is out, so the latest end counts,
        // whatever the order of the locations.
        for (const VisitRecord* v : first) last = std::max(last, v->end);
        doneHours += last / 3600.0;
    }
    std::string out = format(
        "%d seed%s: %.2f game h, %d visits, %d battles in all; per seed %.2f game h, %.1f "
        "visits, %.1f battles\n",
        seeds, seeds == 1 ? "" : "s", hours, visits, battles, mean(hours, seeds), mean(visits, seeds),
        mean(battles, seeds));
    if (complete > 0)
        out += format("every location left with a map in %d of %d seeds, after %.2f game h on average\n",
                      complete, seeds, doneHours / complete);
    else
        out += format("no seed left every location with a map\n");
    // Wall time is summed over seeds, not measured across the run, so playing side by side does
    // not raise the figure. Two seeds of 20 game hours taking 100 s each give 144000 / 200 = 720.
    if (wall > 0)
        out += format("speed: %.0f game s per wall s per seed (one core each)\n", hours * 3600.0 / wall);
    return out;
}

std::string Summary::AchievementTable(const RunLog& log, const ReportNames& names) {
    std::map<int, std::vector<int>> fell;  // index -> the battle of each seed's first
    int seeds = 0;
    for (const auto& [seed, s] : log.seeds()) {
        ++seeds;
        // Keeps one battle per achievement and seed, the first recorded, so the size of a list in
        // fell is the number of seeds that earned it.
        std::map<int, int> first;
        for (const AchievementRecord& a : s.achievements)
            if (!first.count(a.index)) first[a.index] = a.battle;
        for (const auto& [index, battle] : first) fell[index].push_back(battle);
    }
    if (fell.empty()) return "no achievement earned\n";
    struct Line {
        int index;
        std::vector<int> battles;
    };
    std::vector<Line> lines;
    for (auto& [index, battles] : fell) {
        // The sort puts the median at size / 2 and the earliest and latest battle at the ends,
        // which the code below relies on.
        std::sort(battles.begin(), battles.end());
        lines.push_back({index, battles});
    }
    // In the order they fell, by the median seed.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        // The sort is stable and the lines start in index order, so achievements with equal
        // medians stay in index order.
        return a.battles[a.battles.size() / 2] < b.battles[b.battles.size() / 2];
    });
    std::string out =
        format("achievements earned (%zu of %zu)          seeds  first fell at battle\n", lines.size(),
               names.achievements.empty() ? std::size_t{61} : names.achievements.size());
    for (const Line& l : lines) {
        // With an even number of seeds this is the upper of the two middle values: battles 12 and
        // 30 print as "30 (12 to 30)".
        const int median = l.battles[l.battles.size() / 2];
        std::string when = std::to_string(median);
        if (l.battles.size() > 1 && l.battles.front() != l.battles.back())
            when +=
                " (" + std::to_string(l.battles.front()) + " to " + std::to_string(l.battles.back()) + ")";
        out += format("  %-36s %2zu/%-2d  %s\n", fit(names.Achievement(l.index), 36).c_str(),
                      l.battles.size(), seeds, when.c_str());
    }
    return out;
}

}  // namespace app::sim
