// The bot's reading of the board must agree with the game's own rules: the chain it finds is one
// the board takes whole, and the board it imagines after a turn is the board the turn makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/BoardSight.h"
#include "game/board/BoardTestRig.h"

namespace {

using app::sim::BoardSight;
using app::sim::Cell;

class BoardSightTest : public boardtest::BoardRigTest {
  protected:
    // The rows (top row first) as the bot reads them.
    BoardSight Sight(const std::vector<std::string>& rows) {
        // The rows go onto the real board first, so the bot reads what the game holds and the test
        // can play on the same tiles afterwards.
        SetBoard(rows);
        return BoardSight::Of(*board);
    }
    // What the bot imagines, as rows in the rig's letters.
    std::vector<std::string> Rows(const BoardSight& sight) const {
        // A tile's number is its place in this string: 0 is K, 1 is W, 2 is R. A negative number
        // is a gap.
        const char* letters = "KWRGBYPO";
        std::vector<std::string> rows;
        // y counts up from the bottom row while the rig lists the top row first, so the loop runs
        // downwards.
        for (int y = sight.size() - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < sight.size(); ++x) row += sight.at(x, y) < 0 ? '.' : letters[sight.at(x, y)];
            rows.push_back(row);
        }
        return rows;
    }
};

struct ChainCase {
    const char* what;
    std::vector<std::string> rows;
    std::size_t longest;
};

TEST_F(BoardSightTest, TheLongestChainFoundIsOneTheBoardTakesWhole) {
    // In the first case the six R tiles are (0,4), (1,4), (1,3), (1,2), (2,2) and (3,2), with y
    // counted from the bottom. In the second, W touches both R and G, but a chain has one colour,
    // so two tiles are the most it can join.
    const ChainCase cases[] = {
        {"a bent run of one colour", {"RRGBY", "GRGBY", "GRRRY", "BGBGB", "YBYBY"}, 6},
        {"a universal tile joins either colour but not both",
         {"RWGBY", "GBYRB", "BYRGY", "YRGBR", "GBYRG"},
         2},
        {"a chain may begin on a universal tile", {"WRRBY", "GBYRB", "BYRGY", "YRGBR", "GBYRG"}, 3},
        {"universal tiles carry a chain on", {"RWRWR", "GBYGB", "BYRBY", "YRGYR", "GBYRG"}, 5},
        {"a blocking tile joins nothing", {"RRKRR", "GBYGB", "BYRBY", "YRGYR", "GBYRG"}, 2},
        {"gaps are no neighbours", {"RR.RR", "GBYGB", "BYRBY", "YRGYR", "GBYRG"}, 2},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartBattle();
        const std::vector<Cell> chain = Sight(c.rows).LongestChain();
        // Stops the test if no chain was found, since cells[0] is read below.
        ASSERT_EQ(chain.size(), c.longest);
        std::vector<std::pair<int, int>> cells;
        for (const Cell& cell : chain) cells.push_back({cell.x, cell.y});
        // The board hears of the chain tile by tile; letting go takes all of it.
        Press(cells[0].first, cells[0].second);
        for (std::size_t i = 1; i < cells.size(); ++i) DragTo(cells[i].first, cells[i].second);
        EXPECT_EQ(board->connectedList.size(), c.longest);
        Release();
        EXPECT_EQ(board->longestchain, static_cast<int>(c.longest));
    }
}

TEST_F(BoardSightTest, TheBoardImaginedAfterATurnIsTheBoardTheTurnMakes) {
    // The four corner tiles differ in colour, so these rows turned one way cannot match the same
    // rows turned the other way.
    const std::vector<std::string> rows = {"R.G.B", "GB..Y", ".YRG.", "BG.YR", "Y.BRG"};
    // 0 stands for no earlier turn. The other two values make the bot read a board that has
    // already been turned.
    for (int first : {0, +1, -1})
        for (int dir : {+1, -1}) {
            SCOPED_TRACE("a turn of " + std::to_string(dir) + " after one of " + std::to_string(first));
            StartBattle();
            SetBoard(rows);
            if (first != 0) {
                board->RotateBoard(first);
                Advance(3);
            }
            // Has to be taken before the real turn, which changes the board it is read from.
            const std::vector<std::string> imagined = Rows(BoardSight::Of(*board).Turned(dir));
            board->RotateBoard(dir);
            Advance(3);
            EXPECT_EQ(imagined, Board());
        }
}

TEST_F(BoardSightTest, ARandomChainIsLegalAndNeverLongerThanAsked) {
    StartBattle();
    const BoardSight sight = Sight({"RRGBY", "GRGBY", "GRRRY", "BGBGB", "YKYBW"});
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
        const std::vector<Cell> chain = sight.RandomChain(rng, 4);
        ASSERT_FALSE(chain.empty());
        ASSERT_LE(chain.size(), 4u);
        // Universal here means that no colour is fixed yet; the first coloured tile sets it. Going
        // from W at (4,0) to B at (3,0) makes it B, and after that only B or W may follow.
        int colour = BoardSight::kUniversal;
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const int c = sight.at(chain[k].x, chain[k].y);
            ASSERT_NE(c, BoardSight::kBlocking);
            ASSERT_NE(c, BoardSight::kEmpty);
            if (c != BoardSight::kUniversal) {
                if (colour == BoardSight::kUniversal) colour = c;
                ASSERT_EQ(c, colour) << "one colour to a chain";
            }
            if (k > 0) {
                // The steps across and up must add up to one; a diagonal neighbour would give 2.
                ASSERT_EQ(std::abs(chain[k].x - chain[k - 1].x) + std::abs(chain[k].y - chain[k - 1].y), 1);
            }
            for (std::size_t j = 0; j < k; ++j) ASSERT_FALSE(chain[j] == chain[k]) << "a tile twice";
        }
    }
}

}  // namespace
