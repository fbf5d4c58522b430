/*
 * Drives a single tile, the one at cell (2, 2) of a started battle, and checks its picture, tint,
 * scale, position and body constraints, and whether a press on it reaches the board. The fixture
 * starts the battle and keeps the tile; the tests then call the tile directly, without the board's
 * own refill. They therefore have to keep the board's cell array and its pool of switched-off
 * tiles in step by hand. The parameterised fixtures add only their case tables and a lookup of the
 * expected picture.
 */
#include <set>

#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"
#include "game/board/BoardTestRig.h"
#include "game/core/LocalOptions.h"

namespace boardtest {
namespace {

using engine::Rigidbody2D;
using game::BoardTile;

class BoardTileTest : public BoardRigTest {
  protected:
    // The order matters: the base builds the rig and its board, StartBattle sets up the tiles, and
    // only then is there a tile at (2, 2) to keep.
    void SetUp() override {
        BoardRigTest::SetUp();
        StartBattle();
        tile = board->TileAt(2, 2);
    }
    // Takes the tile off the board the way a resolved chain does.
    void TakeOff() {
        board->boardTilesArray[2][2] = nullptr;
        tile->TurnTileOff();
        board->turnedOffTiles.push_back(tile);
    }
    const engine::Sprite* Picture() const { return tile->sr->sprite; }
    engine::Color Tint() const { return tile->sr->color; }
    // The selection tween scales the tile's first child, so the scale is read there and not on the
    // tile's own transform.
    engine::Vec3 ChildScale() const { return tile->gameObject()->child(0)->transform().localScale; }

    BoardTile* tile = nullptr;
};

enum class Pic { Normal, Gold, Black };  // Normal: the picture of the tile's colour
// One colour with the picture expected after a respawn and after a recolour, since the two paths
// can choose differently.
struct LookCase {
    char colour;  // rig letter
    Pic respawned;
    Pic recoloured;
    bool tintedWhite;  // recoloured tile drawn untinted
};

class TileLookTest : public BoardTileTest, public ::testing::WithParamInterface<LookCase> {
  protected:
    // Normal is looked up from the tile's current colour, so call this only once the tile has
    // taken the colour under test.
    const engine::Sprite* Of(Pic p) const {
        return p == Pic::Gold    ? tile->goldTile
               : p == Pic::Black ? tile->blackTile
                                 : tile->NormalPicture(tile->Color());
    }
};

TEST_P(TileLookTest, RespawnAndRecolourChooseThePicture) {
    const LookCase c = GetParam();
    const engine::Color colour = LetterColor(c.colour, *board);
    TakeOff();
    // TakeOff has just pooled the tile. Respawning it by hand means taking it out of the pool and
    // putting it back in its cell, or it would break the rule that no tile is in both.
    board->turnedOffTiles.pop_back();
    tile->RespawnTile(2, 2, colour);
    board->boardTilesArray[2][2] = tile;
    EXPECT_EQ(Picture(), Of(c.respawned));
    EXPECT_EQ(tile->Color(), colour);
    EXPECT_EQ(Tint(), colour) << "respawn always tints";
    EXPECT_FALSE(tile->isTileOff);
    EXPECT_TRUE(tile->gameObject()->activeSelf());
    EXPECT_EQ(tile->rb->constraints(), Rigidbody2D::Constraints::FreezePositionXAndRotation);
    EXPECT_EQ(ChildScale(), (engine::Vec3{1, 1, 1}));

    // Goes through another colour first, so the picture and tint checked below must come from the
    // recolour and cannot be left over from the respawn. No case uses colour 1 itself.
    tile->ChangeColor(board->GetColor(1));
    tile->ChangeColor(colour);
    EXPECT_EQ(Picture(), Of(c.recoloured));
    EXPECT_EQ(tile->Color(), colour);
    EXPECT_EQ(Tint(), c.tintedWhite ? engine::Color::White() : colour);
}

// For K, a respawn gives the normal picture tinted with the blocking colour, while a recolour
// gives the black picture drawn white. W keeps the gold picture both times, but its tint goes from
// its own colour to white.
INSTANTIATE_TEST_SUITE_P(Colours, TileLookTest,
                         ::testing::Values(LookCase{'W', Pic::Gold, Pic::Gold, true},
                                           LookCase{'R', Pic::Normal, Pic::Normal, false},
                                           LookCase{'K', Pic::Normal, Pic::Black, true}));

TEST_F(BoardTileTest, BlockingFormLogsAndShowsTheBlackPicture) {
    tile->Initialise(board->possibleColors[0]);
    EXPECT_TRUE(harness->HasLogLine("Tile 2 2 is black"));
    EXPECT_EQ(Picture(), tile->blackTile);
    EXPECT_EQ(Tint(), engine::Color::White());
    tile->ChangeColor(board->GetColor(2));
    EXPECT_EQ(Picture(), tile->NormalPicture(board->GetColor(2)));
    EXPECT_EQ(Tint(), board->GetColor(2));
}

// Half a second lets the tweens finish at scale 0.7 and alpha 0.4 with red untouched. A respawn
// must undo both, or a reused tile would come back small and faint.
TEST_F(BoardTileTest, SelectedTileShrinksAndFadesUntilRespawned) {
    const engine::Color before = Tint();
    tile->ScaleTileDown();
    Advance(0.5f);
    EXPECT_NEAR(ChildScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(Tint().a, 0.4f, 1e-4f);
    EXPECT_EQ(Tint().r, before.r);
    TakeOff();
    board->turnedOffTiles.pop_back();
    tile->RespawnTile(2, 2, board->GetColor(0));
    board->boardTilesArray[2][2] = tile;
    EXPECT_EQ(ChildScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(Tint(), board->GetColor(0));
}

// The tile goes off 0.1 s into the selection. Its scale is read at that moment and again half a
// second later, so a tween still running would show as a difference.
TEST_F(BoardTileTest, TurningOffStopsTheSelectionTweens) {
    tile->ScaleTileDown();
    Advance(0.1f);
    TakeOff();
    const engine::Vec3 scale = ChildScale();
    Advance(0.5f);
    EXPECT_EQ(ChildScale(), scale);
}

TEST_F(BoardTileTest, PositioningIgnoresASwitchedOffTile) {
    TakeOff();
    tile->transform().localPosition = {9, 9, 0};
    tile->AdjustPosition();
    tile->AdjustXPosition();
    tile->AdjustYPosition();
    EXPECT_EQ(tile->transform().localPosition, (engine::Vec3{9, 9, 0}));
}

// AdjustXPosition keeps x and snaps y: (0.3, 0.5) becomes (0.3, centre of row 2). AdjustYPosition
// does the reverse. Both also put z back from 0.2 to 0.
TEST_F(BoardTileTest, SnappingAcrossTheFallAxisKeepsTheOtherCoordinate) {
    tile->transform().localPosition = {0.3f, 0.5f, 0.2f};
    tile->AdjustXPosition();
    EXPECT_EQ(tile->transform().localPosition, (engine::Vec3{0.3f, BoardTile::CellCentre(2), 0}));
    tile->transform().localPosition = {0.3f, 0.5f, 0.2f};
    tile->AdjustYPosition();
    EXPECT_EQ(tile->transform().localPosition, (engine::Vec3{BoardTile::CellCentre(2), 0.5f, 0}));
}

TEST_F(BoardTileTest, BodyMovesOnlyVerticallyWhileOnAndEnabled) {
    tile->EnableDisableRigidbody(false);
    EXPECT_EQ(tile->rb->constraints(), Rigidbody2D::Constraints::FreezeAll);
    tile->EnableDisableRigidbody(true);
    EXPECT_EQ(tile->rb->constraints(), Rigidbody2D::Constraints::FreezePositionXAndRotation);
    // Asking for an enabled body on a switched-off tile must leave it fully frozen, so a pooled
    // tile cannot start to fall.
    TakeOff();
    tile->EnableDisableRigidbody(true);
    EXPECT_EQ(tile->rb->constraints(), Rigidbody2D::Constraints::FreezeAll);
}

struct PressCase {
    bool locked;
    bool rotating;
    bool joins;
};
class TilePressTest : public BoardTileTest, public ::testing::WithParamInterface<PressCase> {};

// Either flag alone is enough to keep the tile out of the chain. The list is read before the
// release, while the finger is still down.
TEST_P(TilePressTest, PressReachesTheBoardOnlyWhenItIsFree) {
    board->locked = GetParam().locked;
    board->rotateAnimRunning = GetParam().rotating;
    Press(2, 2);
    EXPECT_EQ(board->connectedList.size(), GetParam().joins ? 1u : 0u);
    Release();
}

INSTANTIATE_TEST_SUITE_P(States, TilePressTest,
                         ::testing::Values(PressCase{false, false, true}, PressCase{true, false, false},
                                           PressCase{false, true, false}));

// Each normal colour carries a symbol of its own under its tint, so the board reads without colour.
struct SymbolCase {
    char colour;
    const char* picture;
};
class TileSymbolTest : public BoardTileTest, public ::testing::WithParamInterface<SymbolCase> {};

// Checks three routes to a colour: ChangeColor, RespawnTile and the full Initialise. Each starts
// from another colour, so a route that failed to set the picture would still show the old symbol.
TEST_P(TileSymbolTest, EveryWayOfShowingAColourShowsItsSymbol) {
    const engine::Color colour = LetterColor(GetParam().colour, *board);
    const engine::Color other = LetterColor(GetParam().colour == 'R' ? 'G' : 'R', *board);
    // Gives a readable name when there is no sprite, so the check fails with a message instead of
    // following a null pointer.
    auto shown = [&] { return Picture() ? Picture()->path() : std::string("(none)"); };
    // The colour's picture without its plate: the plate is drawn under it on its own.
    const std::string sign = engine::ArtCatalog::BarePath(GetParam().picture);

    tile->ChangeColor(other);
    tile->ChangeColor(colour);
    EXPECT_EQ(shown(), sign) << "recoloured, as by the shuffle";
    EXPECT_EQ(Tint(), colour) << "the symbol is tinted like the plain tile";

    tile->ChangeColor(other);
    TakeOff();
    board->turnedOffTiles.pop_back();
    tile->RespawnTile(2, 2, colour);
    board->boardTilesArray[2][2] = tile;
    EXPECT_EQ(shown(), sign) << "respawned";

    tile->ChangeColor(other);
    tile->Initialise(12, 2, 2, colour);
    EXPECT_EQ(shown(), sign) << "set up";
}

INSTANTIATE_TEST_SUITE_P(
    Colours, TileSymbolTest,
    ::testing::Values(SymbolCase{'R', "Board/Tile/Red"}, SymbolCase{'G', "Board/Tile/Green"},
                      SymbolCase{'B', "Board/Tile/Blue"}, SymbolCase{'Y', "Board/Tile/Yellow"},
                      SymbolCase{'P', "Board/Tile/Purple"}, SymbolCase{'O', "Board/Tile/Orange"}));

TEST_F(BoardTileTest, EveryLookDrawsADifferentIcon) {
    std::vector<const engine::Sprite*> looks = {tile->defaultTile, tile->goldTile, tile->blackTile};
    for (char c : std::string("RGBYPO")) looks.push_back(tile->symbols.For(LetterColor(c, *board)));
    // The set drops repeats, so three special looks and six symbols must leave nine icons.
    // Comparing sprite pointers would miss two sprites drawn with the same icon.
    std::set<std::string> icons;
    for (const engine::Sprite* look : looks) {
        ASSERT_NE(look, nullptr);
        const engine::ArtEntry* art = engine::ArtCatalog::Find(look->path());
        ASSERT_NE(art, nullptr) << look->path() << " has no art";
        icons.insert(art->icon);
    }
    EXPECT_EQ(icons.size(), looks.size()) << "two looks share an icon shape";
}

TEST_F(BoardTileTest, PlainTilesShowOnePictureForEveryNormalColourAndAreRemembered) {
    ASSERT_TRUE(game::LocalOptions::Get().SetTileSymbols(false));
    for (char c : std::string("RGBYPO")) {
        tile->ChangeColor(LetterColor(c, *board));
        EXPECT_EQ(Picture(), tile->defaultTile) << c;
    }
    // The special tiles keep their own pictures either way.
    tile->ChangeColor(LetterColor('W', *board));
    EXPECT_EQ(Picture(), tile->goldTile);
    tile->ChangeColor(LetterColor('K', *board));
    EXPECT_EQ(Picture(), tile->blackTile);

    // Drops the options held in memory, so the next Get has to load them and the check proves that
    // the setting was saved.
    game::LocalOptions::Reset();
    EXPECT_FALSE(game::LocalOptions::Get().tileSymbols()) << "read back from the options file";
    ASSERT_TRUE(game::LocalOptions::Get().SetTileSymbols(true));
    // The recolour makes the tile choose its picture again under the new setting.
    tile->ChangeColor(LetterColor('R', *board));
    EXPECT_EQ(Picture(), tile->symbols.For(LetterColor('R', *board)));
}

}  // namespace
}  // namespace boardtest
