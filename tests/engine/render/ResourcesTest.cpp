/*
 * Checks that sprite lookups answer from the art picks read out of a folder of JSON files, and
 * that asking twice for a mapped path gives the same sprite. Each test loads the catalog before
 * its first lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/ArtCatalog.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

TEST(ResourcesTest, APathTheArtPicksDoNotMapGivesNullAndAMappedOneASprite) {
    testsupport::Harness h;
    const std::filesystem::path dir = std::filesystem::path(h.dataPath()) / "art";
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir / "test.json") << R"({"Test/Mapped": {"icon": "skull", "size": [128, 64]}})";
    engine::ArtCatalog::Load(dir.string());

    EXPECT_EQ(engine::Resources::LoadSprite("Test/Nowhere"), nullptr);
    const engine::Sprite* s = engine::Resources::LoadSprite("Test/Mapped");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->path(), "Test/Mapped");
    EXPECT_EQ(s->width(), 128);
    EXPECT_EQ(s->height(), 64);
    EXPECT_EQ(engine::Resources::LoadSprite("Test/Mapped"), s);  // cached
}

}  // namespace

namespace {

TEST(ResourcesTest, BeforeTheEngineIsBootedTheArtPicksDecide) {
    {
        const testsupport::TempDir dir("resources");
        std::ofstream(dir / "test.json") << R"({"Test/Mapped": {"icon": "skull"}})";
        engine::ArtCatalog::Load(dir.string());
    }
    EXPECT_NE(engine::Resources::LoadSprite("Test/Mapped"), nullptr);
    EXPECT_EQ(engine::Resources::LoadSprite("Test/Nowhere"), nullptr);
    // No harness runs here, so the test itself empties the sprite cache and the picks to keep them
    // from later tests.
    engine::Resources::ClearCache();
    engine::ArtCatalog::Clear();
}

}  // namespace
