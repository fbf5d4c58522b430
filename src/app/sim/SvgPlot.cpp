/*
 * Draws the run as one SVG text: a legend, three charts of level, weapon and shield against
 * battles fought, and a bar per location with its win rate. Render first counts battles and wins,
 * because the page height and the shared battle axis depend on them, and then appends the elements
 * from top to bottom. For each chart it collects a Series per seed, which chart() scales and
 * draws. Seeds are taken in the log's order everywhere, which keeps a seed's colour the same in
 * the legend and all charts. Write puts the finished text into a file.
 */
#include "app/sim/SvgPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "app/sim/ReportNames.h"
#include "app/sim/RunLog.h"

namespace app::sim {

namespace {

// All positions are in SVG units on a page this wide; y grows downward.
constexpr double kWidth = 1200;
constexpr double kLeft = 90;     // room for the value axis
constexpr double kRight = 1170;  // right edge of the charts
constexpr double kChartHeight = 260;
constexpr double kChartGap = 70;
constexpr int kLocations = 10;

// Picked by the seed's position in the log, modulo the ten entries, so an eleventh seed shares the
// first one's colour.
const char* const kSeedColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                    "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};

// A tenth of a unit is fine enough for drawing. The page is at most 1680 units high, so the buffer
// has ample room.
std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// A bare & or < in a title or location name would make the XML malformed. Going character by
// character keeps the & of an inserted entity from being escaped again.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Only s is escaped. anchor and extra go into the tag as they are, so they must be ready-made
// attribute text. y is the baseline of the letters, not their top.
std::string text(double x, double y, const std::string& s, const char* anchor = "start", int size = 14,
                 const char* extra = "") {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + std::to_string(size) +
           "\" text-anchor=\"" + anchor + "\" " + extra + ">" + escape(s) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const char* stroke, double width = 1,
                 const char* extra = "") {
    return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) +
           "\" stroke=\"" + stroke + "\" stroke-width=\"" + num(width) + "\" " + extra + "/>\n";
}

// A step of 1, 2 or 5 times a power of ten giving about `ticks` ticks over `range`.
double nice_step(double range, int ticks) {
    // Guards the logarithm below, which has no finite value for zero or less.
    if (range <= 0) return 1;
    const double raw = range / ticks;
    // p is the power of ten at or below raw. For a range of 37 and 5 ticks, raw is 7.4 and p is 1;
    // 1, 2 and 5 are too small, so the step is 10.
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return std::max(1.0, m * p);
    return std::max(1.0, 10 * p);
}

// One seed's line in one chart. The points must be in ascending battle order, because chart()
// finds the point of a change by binary search.
struct Series {
    const char* colour;
    std::vector<std::pair<double, double>> points;  // battle, value
    struct Change {
        double battle;
        int location;  // the location entered, by index
        bool first;    // entered for the first time
    };
    std::vector<Change> changes;
};

// One chart of a value against battles fought, its top at `top`.
std::string chart(double top, const std::string& title, const std::vector<Series>& series, double maxBattle,
                  bool labelChanges) {
    // Starting at 1 keeps the scale from dividing by zero when there are no points or all values
    // are 0.
    double maxValue = 1;
    for (const Series& s : series)
        for (const auto& p : s.points) maxValue = std::max(maxValue, p.second);
    const double yStep = nice_step(maxValue, 5);
    // Rounded up to a whole step so that the top grid line lies on the chart's edge: a highest
    // value of 37 with step 10 gives an axis to 40.
    maxValue = std::ceil(maxValue / yStep) * yStep;
    const double xStep = nice_step(maxBattle, 10);
    maxBattle = std::max(1.0, std::ceil(maxBattle / xStep) * xStep);
    const double bottom = top + kChartHeight;
    auto X = [&](double b) { return kLeft + (kRight - kLeft) * b / maxBattle; };
    // Subtracted from bottom because larger values must lie higher on the page, at a smaller y.
    auto Y = [&](double v) { return bottom - kChartHeight * v / maxValue; };

    std::string out = text(kLeft, top - 12, title, "start", 18, "font-weight=\"bold\"");
    // The small margin keeps the last tick when the repeated addition lands just above the end of
    // the axis.
    for (double v = 0; v <= maxValue + 1e-9; v += yStep) {
        out += line(kLeft, Y(v), kRight, Y(v), "#e4e4e4");
        out += text(kLeft - 8, Y(v) + 5, std::to_string(std::lround(v)), "end", 13);
    }
    for (double b = 0; b <= maxBattle + 1e-9; b += xStep) {
        out += line(X(b), bottom, X(b), bottom + 5, "#333333");
        out += text(X(b), bottom + 20, std::to_string(static_cast<long>(b)), "middle", 13);
    }
    out += line(kLeft, top, kLeft, bottom, "#333333");
    out += line(kLeft, bottom, kRight, bottom, "#333333");
    for (const Series& s : series) {
        if (s.points.empty()) continue;
        std::string path = "<polyline fill=\"none\" stroke=\"" + std::string(s.colour) +
                           "\" stroke-width=\"1.8\" stroke-linejoin=\"round\" points=\"";
        for (const auto& p : s.points) path += num(X(p.first)) + "," + num(Y(p.second)) + " ";
        out += path + "\"/>\n";
        for (const auto& [battle, location, first] : s.changes) {
            // The value where the new location's first battle ended.
            const auto at =
                std::lower_bound(s.points.begin(), s.points.end(), std::make_pair(battle, -1e300));
            // The search key pairs the battle with -1e300, which sorts below any real value, so
            // the search stops at that battle's own point. If no point is left, the ring sits on
            // the zero line.
            const double v = at == s.points.end() ? 0 : at->second;
            out += "<circle cx=\"" + num(X(battle)) + "\" cy=\"" + num(Y(v)) + "\" r=\"" +
                   (first ? "4.5" : "3") + "\" fill=\"white\" stroke=\"" + s.colour + "\" stroke-width=\"" +
                   (first ? "2" : "1") + "\"/>\n";
            // Locations are indexed from 0 but shown from 1, as in the names beside the bars.
            if (labelChanges && first)
                out += text(X(battle), Y(v) - 9, std::to_string(location + 1), "middle", 12);
        }
    }
    out += text((kLeft + kRight) / 2, bottom + 42, "battles fought", "middle", 14);
    return out;
}

}  // namespace

std::string SvgPlot::Render(const RunLog& log, const ReportNames& names, const std::string& title) {
    // Taken over all seeds and used for all three charts, so the same battle lies at the same x in
    // each of them.
    double maxBattle = 1;
    std::array<int, kLocations> fought{}, won{};
    for (const auto& [seed, s] : log.seeds())
        for (const BattleRecord& b : s.battles) {
            maxBattle = std::max(maxBattle, static_cast<double>(b.battle));
            // A battle outside the ten locations still stretches the axis and appears in the
            // charts, but has no bar.
            if (b.location >= 0 && b.location < kLocations) {
                ++fought[static_cast<std::size_t>(b.location)];
                won[static_cast<std::size_t>(b.location)] += b.won;
            }
        }
    // Must count the same locations that the bar loop draws, since the page height and the grid
    // lines are sized from it.
    int shownLocations = 0;
    for (int f : fought) shownLocations += f > 0;

    const double chartsTop = 150;
    // Three charts of 260 with gaps of 70 put the bars at 150 + 990 + 40 = 1180. With three
    // locations fought in, the page is 1180 + 40 + 120 + 60 = 1400 high.
    const double barsTop = chartsTop + 3 * (kChartHeight + kChartGap) + 40;
    const double barHeight = 30;
    const double height = barsTop + 40 + std::max(1, shownLocations) * (barHeight + 10) + 60;

    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        num(kWidth) + "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(kWidth) + " " + num(height) +
        "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
    // SVG has no background of its own; without this a viewer's own colour would show through. It
    // comes first because later elements paint over earlier ones.
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out += text(kWidth / 2, 36, title, "middle", 22, "font-weight=\"bold\"");

    // The legend: a colour per seed, and what a ring on a line means.
    double lx = kLeft;
    int k = 0;
    for (const auto& [seed, s] : log.seeds()) {
        const char* colour = kSeedColours[k++ % std::size(kSeedColours)];
        // Stops when another entry would run past the right edge. Starting at 90 in steps of 120,
        // nine seeds fit; the lines of further seeds are still drawn in the charts.
        if (lx > kRight - 120) break;
        out += line(lx, 70, lx + 30, 70, colour, 3);
        out += text(lx + 36, 75, "seed " + std::to_string(seed), "start", 14);
        lx += 120;
    }
    out += "<circle cx=\"" + num(kLeft + 8) +
           "\" cy=\"100\" r=\"4.5\" fill=\"white\" stroke=\"#333333\" stroke-width=\"2\"/>\n";
    out += text(kLeft + 20, 105,
                "the first battle in a location (numbered in the top chart); small: a later visit there",
                "start", 14);

    using Value = std::function<double(const BattleRecord&)>;
    // Each entry is a chart's title and the value it plots, in order from the top of the page.
    const std::array<std::pair<const char*, Value>, 3> values{
        std::pair<const char*, Value>{"Level",
                                      [](const BattleRecord& b) { return static_cast<double>(b.level); }},
        std::pair<const char*, Value>{"Weapon level",
                                      [](const BattleRecord& b) { return static_cast<double>(b.weapon); }},
        std::pair<const char*, Value>{"Shield level",
                                      [](const BattleRecord& b) { return static_cast<double>(b.shield); }}};
    for (std::size_t c = 0; c < values.size(); ++c) {
        std::vector<Series> series;
        int i = 0;
        for (const auto& [seed, s] : log.seeds()) {
            Series one{kSeedColours[i++ % std::size(kSeedColours)], {}, {}};
            // No valid location is -1, so a seed's first battle in a valid location counts as a
            // change and gets a ring.
            int last = -1;
            std::array<bool, kLocations> been{};
            for (const BattleRecord& b : s.battles) {
                one.points.push_back({static_cast<double>(b.battle), values[c].second(b)});
                // Battles in locations 0, 0, 1, 0 give three changes: large rings on entering 0
                // and 1, and a small one on the return to 0.
                if (b.location != last) {
                    const bool inRange = b.location >= 0 && b.location < kLocations;
                    // The range is tested before been is indexed. A location out of range is never
                    // a first entry, so it gets a small ring without a number.
                    const bool first = inRange && !been[static_cast<std::size_t>(b.location)];
                    if (inRange) been[static_cast<std::size_t>(b.location)] = true;
                    one.changes.push_back({static_cast<double>(b.battle), b.location, first});
                }
                last = b.location;
            }
            series.push_back(std::move(one));
        }
        // Only the top chart numbers its rings.
        out += chart(chartsTop + static_cast<double>(c) * (kChartHeight + kChartGap), values[c].first, series,
                     maxBattle, c == 0);
    }

    // Win rate per location, all seeds together.
    out += text(kLeft, barsTop, "Battles won per location (all seeds)", "start", 18, "font-weight=\"bold\"");
    // The left margin holds the location names, the right one the label after a full bar. Between
    // them 100% is 670 units, so a rate of 0.6 gives a bar of 402.
    const double barLeft = 330, barRight = kRight - 170;
    double y = barsTop + 20;
    // The grid is drawn before the bars so that they cover it. At least one row of height is kept
    // for the note that no battle was fought.
    for (double p = 0; p <= 100; p += 25) {
        const double x = barLeft + (barRight - barLeft) * p / 100;
        out += line(x, y, x, y + std::max(1, shownLocations) * (barHeight + 10), "#e4e4e4");
        out += text(x, y + std::max(1, shownLocations) * (barHeight + 10) + 18,
                    std::to_string(static_cast<int>(p)) + "%", "middle", 13);
    }
    for (int i = 0; i < kLocations; ++i) {
        const int f = fought[static_cast<std::size_t>(i)];
        // Skipping without moving y closes the gap, and it keeps the division below from a zero
        // divisor.
        if (f == 0) continue;
        const double rate = static_cast<double>(won[static_cast<std::size_t>(i)]) / f;
        out += text(barLeft - 10, y + barHeight * 0.7, std::to_string(i + 1) + " " + names.Location(i), "end",
                    14);
        out += "<rect x=\"" + num(barLeft) + "\" y=\"" + num(y) + "\" width=\"" +
               num((barRight - barLeft) * rate) + "\" height=\"" + num(barHeight) + "\" fill=\"#4c78a8\"/>\n";
        char label[64];
        std::snprintf(label, sizeof label, "%.0f%%  (%d of %d)", rate * 100, won[static_cast<std::size_t>(i)],
                      f);
        out += text(barLeft + (barRight - barLeft) * rate + 8, y + barHeight * 0.7, label, "start", 14);
        y += barHeight + 10;
    }
    // The loop drew no bar in this case, so y is still at the first row.
    if (shownLocations == 0) out += text(barLeft, y + barHeight * 0.7, "no battle was fought", "start", 14);
    out += "</svg>\n";
    return out;
}

bool SvgPlot::Write(const std::string& path, const RunLog& log, const ReportNames& names,
                    const std::string& title) {
    // Replaces an existing file. Binary mode keeps the line ends as they are on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << Render(log, names, title);
    // Flushed before the state is read, so that an error in writing buffered text, such as a full
    // disk, is seen and returned as false. A part of the file may then be left behind.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace app::sim
