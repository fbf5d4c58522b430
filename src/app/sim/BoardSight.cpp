/*
 * Keeps a copy of the board's colours as plain numbers and searches it for chains without touching
 * the game. Of takes the copy, LongestChain and RandomChain walk it from neighbour to neighbour
 * under the rule in Joins, and Turned builds a second copy with the tiles fallen another way.
 * Cells are stored column by column at x * size + y, and each search relies on that same index.
 * The const methods change no member, so a caller can chain Turned calls to look several turns
 * ahead.
 */
#include "app/sim/BoardSight.h"

#include <algorithm>

#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"

namespace app::sim {

namespace {

// Also the order in which neighbours are tried, which decides the chain kept among equally long
// ones.
constexpr int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// Paths tried in one search: plenty for the few same-coloured neighbours of a real board, and a
// bound for a board of one colour, whose paths are too many to try them all.
constexpr long kSearchBudget = 200000;

}  // namespace

// The rotation is brought into 0 to 3 even when negative: -1 gives (-1 + 4) % 4 = 3.
BoardSight::BoardSight(int size, std::vector<int> colours, int rotation)
    : size_(size), colours_(std::move(colours)), rotation_(((rotation % 4) + 4) % 4) {
    // A list that is too short is filled with empty cells, so at() can index any cell on the
    // board.
    colours_.resize(static_cast<std::size_t>(size_ * size_), kEmpty);
}

BoardSight BoardSight::Of(const game::GameBoardManager& board) {
    const int n = game::GameBoardManager::BOARD_SIZE;
    std::vector<int> colours(static_cast<std::size_t>(n * n), kEmpty);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const game::BoardTile* tile = board.TileAt(x, y);
            if (!tile) continue;
            const auto& list = board.possibleColors;
            const auto it = std::find(list.begin(), list.end(), tile->Color());
            // A colour outside the list matches nothing but itself; keep it apart from the rest.
            const int index = it == list.end() ? 100 : static_cast<int>(it - list.begin());
            colours[static_cast<std::size_t>(x * n + y)] = index;
        }
    return BoardSight(n, std::move(colours), static_cast<int>(board.boardRotation));
}

// Outside the board counts as empty. The searches therefore step off the edge without a check of
// their own, as Joins refuses an empty cell.
int BoardSight::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return kEmpty;
    return colours_[static_cast<std::size_t>(x * size_ + y)];
}

int BoardSight::tiles() const {
    return static_cast<int>(
        std::count_if(colours_.begin(), colours_.end(), [](int c) { return c != kEmpty; }));
}

// A universal chain colour means that the chain holds only universal tiles so far and may still
// take any colour.
bool BoardSight::Joins(int chainColour, int colour) const {
    if (colour == kEmpty || colour == kBlocking) return false;
    return colour == kUniversal || chainColour == kUniversal || colour == chainColour;
}

// Depth-first search with backtracking: it extends the path by one tile, searches on from there,
// then takes the tile off and tries the next direction. The budget counts calls and is shared by
// all starting tiles; once it is spent, best holds the longest chain found so far, which need not
// be the longest there is.
void BoardSight::Longest(std::vector<Cell>& path, int chainColour, std::vector<bool>& used,
                         std::vector<Cell>& best, long& budget) const {
    if (path.size() > best.size()) best = path;
    if (--budget <= 0) return;
    const Cell last = path.back();
    for (const auto& d : kDirs) {
        const Cell next{last.x + d[0], last.y + d[1]};
        const int c = at(next.x, next.y);
        if (!Joins(chainColour, c)) continue;
        const auto k = static_cast<std::size_t>(next.x * size_ + next.y);
        if (used[k]) continue;
        used[k] = true;
        path.push_back(next);
        // The first normal tile fixes the colour of a chain begun on universal tiles: after 1, 1,
        // 3 only 3 and 1 can follow.
        Longest(path, chainColour == kUniversal ? c : chainColour, used, best, budget);
        // Path and mark are undone together, so the next direction starts from the same state.
        path.pop_back();
        used[k] = false;
        if (budget <= 0) return;
    }
}

std::vector<Cell> BoardSight::LongestChain() const {
    std::vector<Cell> best;
    long budget = kSearchBudget;
    std::vector<bool> used(colours_.size(), false);
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y) {
            const int c = at(x, y);
            if (c == kEmpty || c == kBlocking) continue;
            std::vector<Cell> path{{x, y}};
            const auto k = static_cast<std::size_t>(x * size_ + y);
            // The starting tile is marked here because Longest marks only the tiles it adds;
            // without it a chain could return to its own start.
            used[k] = true;
            Longest(path, c, used, best, budget);
            used[k] = false;
        }
    return best;
}

std::vector<Cell> BoardSight::RandomChain(std::mt19937& rng, int maxLength) const {
    std::vector<Cell> starts;
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y)
            if (const int c = at(x, y); c != kEmpty && c != kBlocking) starts.push_back({x, y});
    // With no start, size() - 1 below would wrap round to a huge index.
    if (starts.empty()) return {};
    std::vector<Cell> chain{starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(rng)]};
    // The upper bound is at least 1, since the distribution needs a range that is not reversed.
    const int length = std::uniform_int_distribution<int>(1, std::max(1, maxLength))(rng);
    int chainColour = at(chain[0].x, chain[0].y);
    while (static_cast<int>(chain.size()) < length) {
        std::vector<Cell> next;
        for (const auto& d : kDirs) {
            const Cell n{chain.back().x + d[0], chain.back().y + d[1]};
            if (Joins(chainColour, at(n.x, n.y)) && std::find(chain.begin(), chain.end(), n) == chain.end())
                next.push_back(n);
        }
        // A dead end leaves the chain shorter than the length drawn.
        if (next.empty()) break;
        chain.push_back(next[std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(rng)]);
        if (chainColour == kUniversal) chainColour = at(chain.back().x, chain.back().y);
    }
    return chain;
}

BoardSight BoardSight::Turned(int dir) const {
    const int r = (((rotation_ + dir) % 4) + 4) % 4;
    // Where the tiles fall for each orientation: down, to the left edge, up, to the right edge
    // of the board model.
    static constexpr int kFall[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    // One of dx and dy is zero, so their sum is the direction of the fall along the other axis.
    const int dx = kFall[r][0], dy = kFall[r][1];
    BoardSight out(size_, std::vector<int>(colours_.size(), kEmpty), r);
    for (int line = 0; line < size_; ++line) {
        // Walk the line from the side the tiles fall toward, packing them in order.
        std::vector<int> packed;
        for (int k = 0; k < size_; ++k) {
            // With size 4, a column of empty, 2, empty, 3 falling down packs as 2, 3 into y 0 and
            // 1. Falling up it is read from y 3, packs as 3, 2 and fills y 3 and 2, so the tiles
            // keep their order.
            const int along = (dx + dy) < 0 ? k : size_ - 1 - k;
            const int x = dx != 0 ? along : line;
            const int y = dx != 0 ? line : along;
            if (const int c = at(x, y); c != kEmpty) packed.push_back(c);
        }
        for (std::size_t k = 0; k < packed.size(); ++k) {
            const int along = (dx + dy) < 0 ? static_cast<int>(k) : size_ - 1 - static_cast<int>(k);
            const int x = dx != 0 ? along : line;
            const int y = dx != 0 ? line : along;
            out.colours_[static_cast<std::size_t>(x * size_ + y)] = packed[k];
        }
    }
    return out;
}

}  // namespace app::sim
