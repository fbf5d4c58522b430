#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ArtCatalog.h"
#include "engine/render/Sprite.h"
#include "game/board/BoardTemplates.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "support/Harness.h"

namespace {

// The tile the Game scene builds reads without colour: every normal colour of the board has a
// symbol, and no two looks (the six symbols, the plain, universal and blocking tiles) share an icon.
TEST(BoardTemplates, EveryNormalColourOfTheBoardHasASymbolOfItsOwn) {
    testsupport::Harness h;
    const game::BoardRig rig = game::BuildBoardRig(nullptr);
    const game::BoardTile* tile = game::MakeBoardTile(rig.board);
    const auto& colours = rig.manager->possibleColors;
    ASSERT_EQ(colours.size(), 8u) << "blocking, universal and six normal colours";
    EXPECT_EQ(tile->symbols.size(), colours.size() - 2);

    std::vector<const engine::Sprite*> looks = {tile->defaultTile, tile->goldTile, tile->blackTile};
    for (std::size_t i = 2; i < colours.size(); ++i) looks.push_back(tile->symbols.For(colours[i]));
    std::set<std::string> icons;
    for (const engine::Sprite* look : looks) {
        ASSERT_NE(look, nullptr);
        const engine::ArtEntry* art = engine::ArtCatalog::Find(look->path());
        ASSERT_NE(art, nullptr) << look->path();
        icons.insert(art->icon);
    }
    EXPECT_EQ(icons.size(), looks.size());
    EXPECT_EQ(tile->symbols.For(colours[0]), nullptr) << "the blocking tile keeps its own picture";
    EXPECT_EQ(tile->symbols.For(colours[1]), nullptr) << "the universal tile keeps its own picture";
}

}  // namespace
