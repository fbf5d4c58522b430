#include "game/core/ContentTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/render/ArtCatalog.h"
#include "game/core/DBHandler.h"

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kContentDir = MURKDELVE_SOURCE_DIR "/content";

class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ArtCatalog::Clear();
        ContentTables::Reset();
    }
    void TearDown() override {
        engine::ArtCatalog::Clear();
        ContentTables::Reset();
    }
};

TEST_F(ShippedContentTest, LoadsCleanly) {
    std::unique_ptr<ContentTables> tables;
    ASSERT_NO_THROW(tables = ContentTables::Load(kContentDir));
    EXPECT_EQ(tables->locationDB._locations.size(), 10u);
    EXPECT_EQ(tables->locationDB._dungeonLocations.size(), 16u);
    EXPECT_EQ(tables->enemyDB._enemies.size(), 100u);
    EXPECT_EQ(tables->locationDB._locations[0].locationName, "Ravenless Town");
    EXPECT_EQ(tables->locationDB._locations[9].locationName, "Cold Castle");
}

}  // namespace
}  // namespace game
