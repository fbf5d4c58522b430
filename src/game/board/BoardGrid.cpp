/*
 * Answers the board's questions on a flat array of colour codes: groups by flood fill, the longest
 * chain by depth-first search with backtracking, and falls by walking each tile along the gravity
 * step. Cells keep their indices when the board turns; only the fall direction and the refill side
 * change with the orientation. Reads outside the grid give kEmpty, which stops chains at the edge,
 * while Index checks nothing, so a cell must be known to lie inside before it is used.
 */
#include "game/board/BoardGrid.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {

// Paths tried in one search for the longest chain: plenty for the few same-coloured neighbours of
// a real board, and a bound for a board of one colour, whose paths are too many to try them all.
constexpr long kSearchBudget = 200000;

// The order settles ties: Longest replaces its best path only with a strictly longer one, so the
// first of equal length found in this order stays.
constexpr int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

BoardGrid::BoardGrid(int size) : BoardGrid(size, {}) {}

BoardGrid::BoardGrid(int size, std::vector<int> colours)
    : size_(std::max(0, size)), colours_(std::move(colours)) {
    // Makes the array exactly size * size, cutting surplus colours and filling missing ones with
    // kEmpty; Index relies on that length.
    colours_.resize(static_cast<std::size_t>(size_ * size_), kEmpty);
}

int BoardGrid::at(int x, int y) const {
    return Inside(x, y) ? colours_[Index(x, y)] : kEmpty;
}

void BoardGrid::set(int x, int y, int colour) {
    if (Inside(x, y)) colours_[Index(x, y)] = colour;
}

int BoardGrid::tiles() const {
    return static_cast<int>(
        std::count_if(colours_.begin(), colours_.end(), [](int c) { return c != kEmpty; }));
}

int BoardGrid::Count(int colour) const {
    // Asking for kEmpty gives 0, not the number of free cells.
    if (colour == kEmpty) return 0;
    return static_cast<int>(std::count(colours_.begin(), colours_.end(), colour));
}

// ---- chains ----

bool BoardGrid::AreNeighbours(BoardCell a, BoardCell b) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    return (std::abs(dx) == 1 && dy == 0) || (dx == 0 && std::abs(dy) == 1);
}

std::vector<BoardCell> BoardGrid::Neighbours(BoardCell c) const {
    std::vector<BoardCell> out;
    for (const auto& d : kDirs)
        if (Inside(c.x + d[0], c.y + d[1])) out.push_back({c.x + d[0], c.y + d[1]});
    return out;
}

// Not symmetric: a universal tile matches a chain of colour 3, but a tile of colour 3 does not
// match a chain that is still universal. Joins adds that case.
bool BoardGrid::Matches(int chainColour, int colour) {
    return colour == chainColour || colour == kUniversal;
}

bool BoardGrid::Joins(int chainColour, int colour) {
    if (colour == kEmpty || colour == kBlocking) return false;
    return chainColour == kUniversal || Matches(chainColour, colour);
}

// With a universal chainColour this gathers universal tiles only, because the colour stays fixed
// during the fill.
std::vector<BoardCell> BoardGrid::Group(BoardCell from, int chainColour) const {
    auto joins = [&](BoardCell c) {
        const int colour = at(c);
        return colour != kEmpty && colour != kBlocking && Matches(chainColour, colour);
    };
    if (!joins(from)) return {};
    std::vector<bool> seen(colours_.size(), false);
    std::vector<BoardCell> group{from};
    seen[Index(from.x, from.y)] = true;
    // The result doubles as the work queue: tiles appended here are visited later in the same
    // loop. Marking a tile when it is added, not when visited, keeps one reached from two sides
    // from entering twice.
    for (std::size_t i = 0; i < group.size(); ++i)
        for (const BoardCell n : Neighbours(group[i])) {
            if (seen[Index(n.x, n.y)] || !joins(n)) continue;
            seen[Index(n.x, n.y)] = true;
            group.push_back(n);
        }
    return group;
}

bool BoardGrid::HasChainOf(int length) const {
    // From four tiles on, a group proves too little: a centre tile with three arms is a group of
    // four, yet a path through it covers only three.
    if (length > 3) return static_cast<int>(LongestChain().size()) >= length;
    // Up to three, a group is enough: three tiles touching through one colour always hold a path
    // through all three (one of them touches the other two).
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y) {
            // A group mixing universal tiles with one colour is found in full when the scan starts
            // from one of its coloured tiles.
            const int colour = at(x, y);
            if (colour == kEmpty || colour == kBlocking) continue;
            if (static_cast<int>(Group({x, y}, colour).size()) >= length) return true;
        }
    // Reached when no group was large enough, as on an empty board; a length of zero or less still
    // counts as met.
    return length <= 0;
}

void BoardGrid::Longest(std::vector<BoardCell>& path, int chainColour, std::vector<bool>& used,
                        std::vector<BoardCell>& best, long& budget) const {
    if (path.size() > best.size()) best = path;
    // Each call spends one unit of a budget shared by all starting cells. Once it runs out, the
    // best path so far stands.
    if (--budget <= 0) return;
    const BoardCell last = path.back();
    for (const auto& d : kDirs) {
        const BoardCell next{last.x + d[0], last.y + d[1]};
        const int c = at(next);
        if (!Joins(chainColour, c)) continue;
        const std::size_t k = Index(next.x, next.y);
        if (used[k]) continue;
        used[k] = true;
        path.push_back(next);
        // The colour is passed by value, so backtracking restores it. A universal start (1)
        // followed by colour 3 continues as 3, and then only 3 or universal tiles can join.
        Longest(path, ChainColourAfter(chainColour, c), used, best, budget);
        path.pop_back();
        used[k] = false;
        // Checked after the step is undone, so path and used are back in their earlier state even
        // when the search stops early.
        if (budget <= 0) return;
    }
}

std::vector<BoardCell> BoardGrid::LongestChain() const {
    std::vector<BoardCell> best;
    long budget = kSearchBudget;
    std::vector<bool> used(colours_.size(), false);
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y) {
            const int c = at(x, y);
            if (c == kEmpty || c == kBlocking) continue;
            std::vector<BoardCell> path{{x, y}};
            used[Index(x, y)] = true;
            Longest(path, c, used, best, budget);
            used[Index(x, y)] = false;
        }
    return best;
}

// ---- gravity ----

BoardCell BoardGrid::FallStep(E_BoardRotation rotation) {
    switch (rotation) {
        case E_BoardRotation::None:
            return {0, -1};
        case E_BoardRotation::Right:
            return {-1, 0};
        case E_BoardRotation::OneEighty:
            return {0, 1};
        case E_BoardRotation::Left:
            return {1, 0};
    }
    return {0, -1};
}

// The coordinate that is not -1 is the row or column opposite the side tiles fall to. On a 5 x 5
// upright board tiles fall towards row 0 and enter at row 4, giving {-1, 4}.
BoardCell BoardGrid::SpawnBorder(E_BoardRotation rotation, int size) {
    switch (rotation) {
        case E_BoardRotation::None:
            return {-1, size - 1};
        case E_BoardRotation::Right:
            return {size - 1, -1};
        case E_BoardRotation::OneEighty:
            return {-1, 0};
        case E_BoardRotation::Left:
            return {0, -1};
    }
    return {-1, size - 1};
}

bool BoardGrid::LinesAreRows(E_BoardRotation rotation) {
    return rotation == E_BoardRotation::Right || rotation == E_BoardRotation::Left;
}

std::vector<TileFall> BoardGrid::Fall(E_BoardRotation rotation) {
    const BoardCell step = FallStep(rotation);
    std::vector<TileFall> falls;
    auto drop = [&](int x, int y) {
        const int colour = at(x, y);
        // Any tile falls, the blocking one included.
        if (colour == kEmpty) return;
        int cx = x, cy = y;
        // Stops before the first occupied cell, so tiles nearer the bottom side must have settled
        // already. With tiles in rows 2 and 4 of an upright column, the lower drops two cells to
        // row 0, then the upper drops three to row 1.
        while (Inside(cx + step.x, cy + step.y) && at(cx + step.x, cy + step.y) == kEmpty) {
            cx += step.x;
            cy += step.y;
        }
        if (cx == x && cy == y) return;
        set(x, y, kEmpty);
        set(cx, cy, colour);
        // One of the two differences is always 0, as a step moves along a single axis, so the sum
        // is the distance fallen.
        falls.push_back({{x, y}, {cx, cy}, std::abs(cx - x) + std::abs(cy - y)});
    };
    // Lines from the bottom side of the orientation upward; across each line in rising order.
    const int s = size_;
    for (int line = 0; line < s; ++line) {
        for (int k = 0; k < s; ++k) switch (rotation) {
                case E_BoardRotation::None:
                    drop(k, line);
                    break;
                case E_BoardRotation::Right:
                    drop(line, k);
                    break;
                case E_BoardRotation::OneEighty:
                    drop(k, s - 1 - line);
                    break;
                case E_BoardRotation::Left:
                    drop(s - 1 - line, k);
                    break;
            }
    }
    return falls;
}

int BoardGrid::LongestFall(const std::vector<TileFall>& falls) {
    int longest = 0;
    for (const TileFall& f : falls) longest = std::max(longest, f.cells);
    return longest;
}

std::vector<int> BoardGrid::FreeCellsPerLine(bool rows) const {
    std::vector<int> free(static_cast<std::size_t>(size_), 0);
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y)
            if (at(x, y) == kEmpty) free[static_cast<std::size_t>(rows ? y : x)] += 1;
    return free;
}

std::optional<BoardCell> BoardGrid::SpawnCell(BoardCell border, int line, int fromTop) const {
    const int sx = border.x;
    const int sy = border.y;
    // Tells the two border forms apart: {-1, row} has an x that is no edge column, so lines are
    // columns; {column, -1} has x at 0 or size - 1, so they are rows.
    const bool columns = sx != 0 && sx != size_ - 1;
    BoardCell cell;
    if (columns) {
        cell = {line, sy != 0 ? sy - fromTop : fromTop};
    } else {
        cell = {sx != 0 ? sx - fromTop : fromTop, line};
    }
    if (Inside(cell.x, cell.y) && at(cell) == kEmpty) return cell;
    // Scans the whole line from the spawn end inward. The grid is not changed here, so a caller
    // placing several tiles must set each cell before asking again, or the same one may come back.
    for (int k = 0; k < size_; ++k) {
        const int along = (columns ? sy : sx) != 0 ? size_ - 1 - k : k;
        const BoardCell c = columns ? BoardCell{line, along} : BoardCell{along, line};
        if (Inside(c.x, c.y) && at(c) == kEmpty) return c;
    }
    return std::nullopt;
}

}  // namespace game
