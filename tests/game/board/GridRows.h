#pragma once
// Boards of the rules written as ASCII rows, top row first, in the board rig's letters: R G B Y P O
// the normal colours 0..5, W the universal tile, K the blocking tile, '.' an empty cell, '?' a
// colour the board's list does not hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/BoardGrid.h"

namespace boardtest {

inline constexpr const char* kGridLetters = "KWRGBYPO";

inline int GridCode(char c) {
    if (c == '.') return game::BoardGrid::kEmpty;
    if (c == '?') return game::BoardGrid::kUnlisted;
    const std::string letters = kGridLetters;
    const auto at = letters.find(c);
    if (at == std::string::npos) ADD_FAILURE() << "unknown tile letter " << c;
    return at == std::string::npos ? game::BoardGrid::kEmpty : static_cast<int>(at);
}

inline char GridLetter(int code) {
    if (code == game::BoardGrid::kEmpty) return '.';
    if (code >= 0 && code < 8) return kGridLetters[code];
    return '?';
}

inline game::BoardGrid GridOf(const std::vector<std::string>& rows) {
    const int s = static_cast<int>(rows.size());
    game::BoardGrid grid(s);
    for (int r = 0; r < s; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(static_cast<int>(row.size()), s) << "row " << r;
        for (int x = 0; x < s && x < static_cast<int>(row.size()); ++x)
            grid.set(x, s - 1 - r, GridCode(row[static_cast<std::size_t>(x)]));
    }
    return grid;
}

inline std::vector<std::string> RowsOf(const game::BoardGrid& grid) {
    std::vector<std::string> rows;
    for (int y = grid.size() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < grid.size(); ++x) row += GridLetter(grid.at(x, y));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace boardtest
