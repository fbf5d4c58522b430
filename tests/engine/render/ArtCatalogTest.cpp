/*
 * Writes small JSON files into a scratch folder, loads the folder into the art catalogue and looks
 * entries up by path. The tests cover what a full and a minimal entry turn into, the bare variant
 * derived from an entry, and the input that makes loading throw. The catalogue is static and
 * shared by the tests, so the fixture empties it after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/render/ArtCatalog.h"
#include "support/TempDir.h"

namespace {

using engine::ArtCatalog;

// A scratch folder of art-pick files, removed afterwards.
struct ArtCatalogTest : ::testing::Test {
    testsupport::TempDir dir{"art"};
    ~ArtCatalogTest() override { ArtCatalog::Clear(); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load() reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(ArtCatalogTest, ReadsIconsColoursShapesAndSizesFromEveryFile) {
    // Colours have six hex digits, or eight with alpha last: 80 in hex is 128, so "#ff8000" has a
    // green of 128 / 255 and "#00000080" is black at an alpha of 128 / 255.
    Write("a.json", R"({"Creatures/12": {"icon": "dragon-head", "fg": "#ff8000", "bg": "#00000080",
                                           "shape": "circle", "size": [300, 200]}})");
    Write("b.json", R"({"Tiles/Default": {"icon": "square"}})");
    Write("notes.txt", "not art");
    ArtCatalog::Load(dir.string());
    // One entry from each JSON file; the text file is passed over without an error.
    EXPECT_EQ(ArtCatalog::size(), 2);
    const engine::ArtEntry* e = ArtCatalog::Find("Creatures/12");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->icon, "dragon-head");
    EXPECT_EQ(e->fg, (engine::Color{1, 128 / 255.f, 0, 1}));
    ASSERT_TRUE(e->bg.has_value());
    EXPECT_EQ(*e->bg, (engine::Color{0, 0, 0, 128 / 255.f}));
    EXPECT_EQ(e->shape, "circle");
    EXPECT_EQ(e->width, 300);
    EXPECT_EQ(e->height, 200);
    const engine::ArtEntry* d = ArtCatalog::Find("Tiles/Default");
    ASSERT_NE(d, nullptr);
    // An entry with only an icon is valid: it is drawn in white, without a background or a shape.
    EXPECT_EQ(d->fg, engine::Color::White());
    EXPECT_FALSE(d->bg.has_value());
    EXPECT_EQ(d->shape, "none");
    EXPECT_EQ(ArtCatalog::Find("Nowhere"), nullptr);
}

TEST_F(ArtCatalogTest, ABarePathIsThePictureWithItsShapeLeftClear) {
    Write("a.json", R"({"Creatures/12": {"icon": "dragon-head", "fg": "#ff8000", "bg": "#1b2129",
                                           "shape": "circle", "size": [300, 200]},
                         "Tiles/Default": {"icon": "square"}})");
    ArtCatalog::Load(dir.string());
    const engine::ArtEntry* bare = ArtCatalog::Find(ArtCatalog::BarePath("Creatures/12"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->icon, "dragon-head");
    EXPECT_EQ(bare->fg, (engine::Color{1, 128 / 255.f, 0, 1}));
    ASSERT_TRUE(bare->bg.has_value());
    EXPECT_EQ(bare->bg->a, 0) << "the shape is kept, so the icon keeps its inset, but drawn clear";
    EXPECT_EQ(bare->shape, "circle");
    EXPECT_EQ(bare->width, 300);
    EXPECT_EQ(bare->height, 200);
    EXPECT_EQ(ArtCatalog::Find("Creatures/12")->bg->a, 1) << "the picture itself keeps its plate";
    // Asking again gives the same entry, so pointers handed out for bare paths have to stay valid
    // between lookups.
    EXPECT_EQ(ArtCatalog::Find(ArtCatalog::BarePath("Creatures/12")), bare);
    const engine::ArtEntry* plain = ArtCatalog::Find(ArtCatalog::BarePath("Tiles/Default"));
    ASSERT_NE(plain, nullptr);
    // Without a background there is nothing to clear, and the bare variant doesn't invent one.
    EXPECT_FALSE(plain->bg.has_value());
    EXPECT_EQ(ArtCatalog::Find(ArtCatalog::BarePath("Nowhere")), nullptr);
    EXPECT_EQ(ArtCatalog::Find(ArtCatalog::BarePath("")), nullptr);
    // Bare variants can be found but don't count as entries.
    EXPECT_EQ(ArtCatalog::size(), 2);
}

TEST_F(ArtCatalogTest, AMalformedEntryIsRefusedNamingTheFileAndTheEntry) {
    // One mistake each: no icon, a colour given by name, a digit that isn't hex, an unknown shape,
    // a width of zero, and a string where an object belongs.
    const char* broken[] = {
        R"({"X/1": {"fg": "#ffffff"}})",
        R"({"X/1": {"icon": "a", "fg": "red"}})",
        R"({"X/1": {"icon": "a", "fg": "#12345g"}})",
        R"({"X/1": {"icon": "a", "shape": "star"}})",
        R"({"X/1": {"icon": "a", "size": [0, 10]}})",
        R"({"X/1": "skull"})",
    };
    for (const char* text : broken) {
        // Each round overwrites the same file and starts from an empty catalogue, so no refusal
        // can come from an earlier round.
        ArtCatalog::Clear();
        Write("bad.json", text);
        // EXPECT_THROW would show only the type; the message is needed here, as it has to lead to
        // the file and the entry.
        try {
            ArtCatalog::Load(dir.string());
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find("X/1"), std::string::npos) << what;
        }
    }
}

TEST_F(ArtCatalogTest, APathMappedTwiceIsRefused) {
    Write("a.json", R"({"X/1": {"icon": "a"}})");
    Write("b.json", R"({"X/1": {"icon": "b"}})");
    // Neither file wins over the other, so the result can't depend on the order in which they are
    // read.
    EXPECT_THROW(ArtCatalog::Load(dir.string()), std::runtime_error);
}

}  // namespace
