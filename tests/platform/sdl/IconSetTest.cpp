/*
 * Checks how an icon's SVG body is found by name and how it is composed into a document at a given
 * size. Bodies come from a JSON icon set, from a folder of our own SVG files, or from a subset
 * file cut from a whole set. ComposeSvg is static and takes the body as text, so its tests load
 * nothing; the loading tests write small files to a temporary folder, load them and ask Body for
 * names, where null means unknown. One test walks the project's real content through the shared
 * ArtCatalog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/ArtCatalog.h"
#include "platform/sdl/IconSet.h"
#include "support/TempDir.h"

namespace {

using engine::ArtEntry;
using platform::IconSet;

// Fills the whole 512 square; its currentColor is the mark the composer has to replace with the
// entry's foreground.
const std::string kBody = R"(<path fill="currentColor" d="M0 0h512v512H0z"/>)";

// The foreground is pure red, so it shows up as #ff0000 in the composed text. The size given here
// is the nominal one, which may differ from the size drawn.
ArtEntry entry(std::optional<engine::Color> bg, std::string shape, int w = 256, int h = 256) {
    ArtEntry e;
    e.icon = "block";
    e.fg = {1, 0, 0, 1};
    e.bg = bg;
    e.shape = std::move(shape);
    e.width = w;
    e.height = h;
    return e;
}

TEST(IconSetCompose, WritesTheForegroundColourInsteadOfCurrentColor) {
    const std::string svg = IconSet::ComposeSvg(entry(std::nullopt, "none"), kBody, 512, 64, 64);
    EXPECT_EQ(svg.find("currentColor"), std::string::npos);
    EXPECT_NE(svg.find("#ff0000"), std::string::npos);
    EXPECT_NE(svg.find("width=\"64\" height=\"64\""), std::string::npos);
}

struct ShapeCase {
    const char* shape;
    bool withBg;
    const char* expect;  // element that must appear
    const char* forbid;  // element that must not
};

class IconSetShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(IconSetShapes, DrawTheBackgroundAsAsked) {
    const ShapeCase c = GetParam();
    // Blue is #0000ff, which the red foreground cannot produce, so finding it means the background
    // was painted.
    const auto bg = c.withBg ? std::optional<engine::Color>(engine::Color{0, 0, 1, 1}) : std::nullopt;
    const std::string svg = IconSet::ComposeSvg(entry(bg, c.shape), kBody, 512, 100, 100);
    // An empty text is found at position 0 of any string, so the check would prove nothing; cases
    // that only forbid something leave it empty.
    if (*c.expect) {
        EXPECT_NE(svg.find(c.expect), std::string::npos) << svg;
    }
    EXPECT_EQ(svg.find(c.forbid), std::string::npos) << svg;
}

// Square and rounded both draw a rect and are told apart by the corner radius: rx is 0 for square
// only. The last two cases show that a background needs both a shape and a colour.
INSTANTIATE_TEST_SUITE_P(Shapes, IconSetShapes,
                         testing::Values(ShapeCase{"circle", true, "<ellipse", "<rect"},
                                         ShapeCase{"square", true, "rx=\"0\"", "<ellipse"},
                                         ShapeCase{"rounded", true, "<rect", "rx=\"0\""},
                                         ShapeCase{"none", true, "", "#0000ff"},
                                         ShapeCase{"circle", false, "", "<ellipse"}));

TEST(IconSetCompose, StretchesTheNominalPictureToTheDrawnSize) {
    // A 200 x 100 picture drawn at 100 x 100 is squeezed horizontally by half.
    const std::string svg = IconSet::ComposeSvg(entry(std::nullopt, "none", 200, 100), kBody, 512, 100, 100);
    // The factors are drawn size over nominal size: 100 / 200 = 0.5 across and 100 / 100 = 1 down.
    EXPECT_NE(svg.find("scale(0.5 1)"), std::string::npos) << svg;
}

class IconSetLoad : public testing::Test {
  protected:
    testsupport::TempDir dir{"iconset"};
    std::string write(const std::string& text) {
        const auto path = dir / "icons.json";
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before the path is handed to a reader. A second call overwrites the first file.
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(IconSetLoad, FindsIconsAndAliases) {
    IconSet set;
    ASSERT_TRUE(set.Load(write(R"({"width": 512, "icons": {"skull": {"body": "<path d=\"M1 1\"/>"}},
                                    "aliases": {"old-skull": {"parent": "skull"}, "lost": {"parent": "nothing"}}})")));
    ASSERT_NE(set.Body("skull"), nullptr);
    ASSERT_NE(set.Body("old-skull"), nullptr);
    EXPECT_EQ(*set.Body("old-skull"), *set.Body("skull"));
    EXPECT_EQ(set.Body("lost"), nullptr);
    EXPECT_EQ(set.Body("dragon"), nullptr);
}

TEST_F(IconSetLoad, RefusesMissingOrBrokenFiles) {
    IconSet set;
    EXPECT_FALSE(set.Load((dir / "absent.json").string()));
    EXPECT_FALSE(set.Load(write("{\"icons\": {\"skull\": {}}}")));
    EXPECT_FALSE(set.loaded());
    EXPECT_FALSE(set.Load(write("not json")));
}

// A set read before (by the start's content check) loads as the same file read here would, and
// a document that is no set is refused the same way.
TEST_F(IconSetLoad, ASetReadBeforeLoadsAsItsFileDoes) {
    // One good set, then an icon without a body, no icons key at all, and an empty icons object.
    // No expected result is listed, because the loop only compares the two ways of reading.
    const std::vector<std::string> docs = {
        R"({"width": 24, "icons": {"skull": {"body": "<path d=\"M1 1\"/>"}},
            "aliases": {"old-skull": {"parent": "skull"}, "lost": {"parent": "nothing"}}})",
        R"({"icons": {"skull": {}}})",
        R"({"width": 512})",
        R"({"icons": {}})",
    };
    for (const std::string& text : docs) {
        SCOPED_TRACE(text);
        const std::string path = write(text);
        IconSet fromFile, fromDoc;
        const bool fileOk = fromFile.Load(path, true);
        const bool docOk = fromDoc.LoadDocument(nlohmann::json::parse(text), path, true);
        EXPECT_EQ(docOk, fileOk);
        EXPECT_EQ(fromDoc.loaded(), fromFile.loaded());
        EXPECT_EQ(fromDoc.viewBoxSize(), fromFile.viewBoxSize());
        for (const char* name : {"skull", "old-skull", "lost"}) {
            ASSERT_EQ(fromDoc.Body(name) != nullptr, fromFile.Body(name) != nullptr) << name;
            if (fromDoc.Body(name)) {
                EXPECT_EQ(*fromDoc.Body(name), *fromFile.Body(name));
            }
        }
    }
    // Agreement alone would also hold if both ways failed on everything, so the good document is
    // checked against known values.
    IconSet set;
    EXPECT_TRUE(set.LoadDocument(nlohmann::json::parse(docs[0]), "icons.json"));
    EXPECT_EQ(set.viewBoxSize(), 24);
    ASSERT_NE(set.Body("old-skull"), nullptr);
    EXPECT_EQ(*set.Body("old-skull"), "<path d=\"M1 1\"/>");
}

class IconSetOwn : public testing::Test {
  protected:
    testsupport::TempDir dir{"iconset-own"};
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(IconSetOwn, OurPicturesJoinTheSetAndTheSetKeepsItsNames) {
    write("icons.json", R"({"width": 512, "icons": {"skull": {"body": "<path d=\"M1 1\"/>"}}})");
    write("rays.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)"
                      R"(<path fill="currentColor" d="M256 256L512 0z"/></svg>)");
    write("skull.svg", R"(<svg viewBox="0 0 512 512"><path d="M9 9"/></svg>)");
    write("tiny.svg", R"(<svg viewBox="0 0 24 24"><path d="M1 1"/></svg>)");
    write("broken.svg", "no picture here");
    write("notes.txt", R"(<svg viewBox="0 0 512 512"></svg>)");

    IconSet set;
    EXPECT_EQ(set.LoadOwn(dir.path().string()), 2);  // rays and skull; the others are skipped
    EXPECT_FALSE(set.loaded());                      // our pictures are not the set
    ASSERT_NE(set.Body("rays"), nullptr);
    // Just the markup inside the svg tag is kept, the same form as a body in the JSON set, so both
    // go through ComposeSvg alike.
    EXPECT_EQ(*set.Body("rays"), R"(<path fill="currentColor" d="M256 256L512 0z"/>)");
    EXPECT_EQ(set.Body("tiny"), nullptr);
    EXPECT_EQ(set.Body("broken"), nullptr);
    EXPECT_EQ(set.Body("notes"), nullptr);

    ASSERT_TRUE(set.Load((dir / "icons.json").string()));
    EXPECT_TRUE(set.loaded());
    // Ours was loaded first with M9 9 under this name; the set's M1 1 takes its place.
    EXPECT_EQ(*set.Body("skull"), R"(<path d="M1 1"/>)");
    ASSERT_NE(set.Body("rays"), nullptr);  // loading the set keeps ours
    // A picture of ours composes like an icon of the set.
    const std::string svg = IconSet::ComposeSvg(entry(std::nullopt, "none"), *set.Body("rays"), 512, 64, 64);
    EXPECT_NE(svg.find("#ff0000"), std::string::npos);
}

TEST_F(IconSetOwn, AMissingFolderAddsNothing) {
    IconSet set;
    EXPECT_EQ(set.LoadOwn((dir / "absent").string()), 0);
}

// Every picture the art picks name is drawn: an icon of the installed set or one of ours.
TEST(ShippedPictures, EveryArtEntryNamesAKnownPicture) {
    const std::filesystem::path content = std::filesystem::path(MURKDELVE_SOURCE_DIR) / "content";
    const auto iconsJson = content / "node_modules/@iconify-json/game-icons/icons.json";
    if (!std::filesystem::exists(iconsJson)) GTEST_SKIP() << "icon set not installed";
    IconSet set;
    ASSERT_TRUE(set.Load(iconsJson.string()));
    EXPECT_GE(set.LoadOwn((content / "art/icons").string()), 1);
    engine::ArtCatalog::Load((content / "art").string());
    int entries = 0;
    for (const auto& file : std::filesystem::directory_iterator(content / "art")) {
        // The walk does not descend, so the icons folder is one entry here and is passed over with
        // whatever else is not JSON.
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        const auto doc = nlohmann::json::parse(in);
        for (const auto& [path, j] : doc.items()) {
            ++entries;
            const engine::ArtEntry* e = engine::ArtCatalog::Find(path);
            ASSERT_NE(e, nullptr) << path;
            EXPECT_NE(set.Body(e->icon), nullptr)
                << file.path().filename() << ": " << path << " -> " << e->icon;
        }
    }
    // Keeps the test from passing on a folder with no entries, where the loop would check nothing.
    EXPECT_GT(entries, 100);
    // The catalog is reached through static calls, so what it holds would stay for later tests in
    // the process.
    engine::ArtCatalog::Clear();
}

}  // namespace

namespace {

TEST(IconSetSubset, HoldsJustTheAskedIconsWithAliasesResolved) {
    const testsupport::TempDir dir("icon-subset");
    std::ofstream(dir / "full.json") << R"({"width": 512, "height": 512,
        "icons": {"block": {"body": "<path d=\"M0 0h1v1z\"/>"}, "ring": {"body": "<circle r=\"3\"/>"},
                  "unused": {"body": "<rect/>"}},
        "aliases": {"square": {"parent": "block"}}})";
    // Asks for an alias without its parent and for a name the set lacks; the unknown name does not
    // fail the write.
    ASSERT_TRUE(IconSet::WriteSubset((dir / "full.json").string(), {"ring", "square", "nowhere"},
                                     (dir / "used.json").string()));
    IconSet used;
    ASSERT_TRUE(used.Load((dir / "used.json").string()));
    ASSERT_NE(used.Body("square"), nullptr);
    EXPECT_EQ(*used.Body("square"), "<path d=\"M0 0h1v1z\"/>");
    ASSERT_NE(used.Body("ring"), nullptr);
    EXPECT_EQ(used.Body("unused"), nullptr);
    // The alias was written out with its parent's body under its own name, so the parent is not
    // carried along.
    EXPECT_EQ(used.Body("block"), nullptr);
    EXPECT_EQ(used.viewBoxSize(), 512);
    EXPECT_TRUE(used.Covers({"ring", "square"}));
    // An icon the whole set lacks is not in the subset either: a start then reads the whole set.
    EXPECT_FALSE(used.Covers({"ring", "nowhere"}));
}

TEST(IconSetSubset, WithoutTheWholeSetItLoadsAsNothing) {
    const testsupport::TempDir dir("icon-subset");
    // A missing source still counts as a successful write; the file it leaves is one that Load
    // refuses.
    ASSERT_TRUE(
        IconSet::WriteSubset((dir / "missing.json").string(), {"ring"}, (dir / "used.json").string()));
    IconSet used;
    EXPECT_FALSE(used.Load((dir / "used.json").string(), true));
    EXPECT_FALSE(used.loaded());
}

}  // namespace
