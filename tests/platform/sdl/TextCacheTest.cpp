/*
 * Checks which font face a label is set in, and at what size, by measuring. The fixture gives a
 * TextCache a software renderer, and the tests compare the size of the labels it returns with what
 * SDL_ttf measures for the same text in a font file opened directly. A face is recognised by its
 * width alone, so the tests that tell faces apart first assert that the two candidates differ.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/sdl/TextCache.h"

namespace {

using engine::FontStyle;
using engine::TextAlign;
using platform::TextCache;

// One digit anywhere is enough, whatever letters or signs surround it; an empty label has none.
TEST(TextCache, LabelsWithNumbersAreFigureLabels) {
    struct Case {
        const char* text;
        bool figures;
    };
    for (const Case& c : {Case{"10/10", true}, Case{"1 creature", true}, Case{"Battle bonus: +1120", true},
                          Case{"0", true}, Case{"you", false}, Case{"SCORE", false}, Case{"", false}})
        EXPECT_EQ(TextCache::HasFigures(c.text), c.figures) << c.text;
}

// Labels drawn by a software renderer into a plain surface: no window needed.
class TextCacheFaces : public testing::Test {
  protected:
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> cache;

    // SDL_ttf and the renderer must be up before the cache opens its fonts. TearDown runs even
    // after a failed assertion or a skip here, hence its null checks.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<TextCache>(renderer);
        if (!cache->Open()) GTEST_SKIP() << "no fonts on this machine";
    }
    // Takes things down in reverse: the cache while its renderer and SDL_ttf still exist, then the
    // renderer before the surface it draws into.
    void TearDown() override {
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        TTF_Quit();
    }
    // The width `path` gives `text` at 60 pixels.
    static int WidthIn(const std::string& path, const std::string& text) {
        TTF_Font* f = TTF_OpenFont(path.c_str(), 60);
        // No real label has this width, so a font that fails to open cannot pass for a match.
        if (!f) return -1;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
        TTF_CloseFont(f);
        return w;
    }
    // Uses the same 60 as WidthIn, or the two widths could not be compared.
    int Width(const std::string& text, FontStyle style) {
        return cache->Get(text, style, 60, 0xffffff, 0, TextAlign::Center).width;
    }
};

// The face is chosen for the label as a whole: one missing sign moves all of it to the body face,
// while the same words without the sign stay in the display face.
TEST_F(TextCacheFaces, DisplayLabelWithASignItLacksIsSetInTheBookFace) {
    const std::string& display = cache->fontPath(FontStyle::Display);
    TTF_Font* f = TTF_OpenFont(display.c_str(), 60);
    ASSERT_NE(f, nullptr);
    const bool hasPercent = TTF_GlyphIsProvided32(f, '%');
    TTF_CloseFont(f);
    if (hasPercent || display == cache->fontPath(FontStyle::Body)) GTEST_SKIP() << "the display face has '%'";
    const int inBook = WidthIn(cache->fontPath(FontStyle::Body), "Heal half %");
    ASSERT_NE(inBook, WidthIn(display, "Heal half %"));  // the faces can be told apart
    EXPECT_EQ(Width("Heal half %", FontStyle::Display), inBook);
    EXPECT_EQ(Width("Heal half", FontStyle::Display), WidthIn(display, "Heal half"));
}

// Only the label with digits changes face; "creature", in the same style, keeps the body face.
TEST_F(TextCacheFaces, BookLabelsWithNumbersUseTheFiguresFace) {
    if (cache->figuresPath().empty()) GTEST_SKIP() << "no figures face";
    const int inFigures = WidthIn(cache->figuresPath(), "10/10");
    ASSERT_NE(inFigures, WidthIn(cache->fontPath(FontStyle::Body), "10/10"));
    EXPECT_EQ(Width("10/10", FontStyle::Body), inFigures);
    EXPECT_EQ(Width("creature", FontStyle::Body), WidthIn(cache->fontPath(FontStyle::Body), "creature"));
}

// Each face's sizes open from one mapping of its file; every size measures as the face opened
// from its file at that size does, however the sizes are asked for.
TEST_F(TextCacheFaces, EverySizeOfAFaceIsThatFaceAtThatSize) {
    for (const FontStyle style : {FontStyle::Body, FontStyle::Display}) {
        const std::string& path = cache->fontPath(style);
        // 60 and 23 come back after other sizes, so a size already used must still measure the
        // same once others have been opened.
        for (const int size : {60, 23, 31, 60, 140, 23}) {
            TTF_Font* f = TTF_OpenFont(path.c_str(), size);
            ASSERT_NE(f, nullptr) << path;
            int w = 0, h = 0;
            // The text has no digits, which would move a body label to the figures face and spoil
            // the comparison with this path.
            TTF_SizeUTF8(f, "Murky depths", &w, &h);
            TTF_CloseFont(f);
            const TextCache::Label label =
                cache->Get("Murky depths", style, size, 0xffffff, 0, TextAlign::Center);
            EXPECT_EQ(label.width, w) << path << " at " << size;
            EXPECT_EQ(label.height, h) << path << " at " << size;
        }
    }
}

}  // namespace
