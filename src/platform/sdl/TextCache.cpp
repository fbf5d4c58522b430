/*
 * Renders strings to textures with SDL_ttf and hands the same texture out again while a label
 * stays in use. Get builds a key from the text and its look, returns the kept label on a hit, and
 * otherwise picks a face, renders, uploads and stores. Open has to run first, because it finds the
 * font paths Get relies on. EndFrame closes each frame: the frame counter and the byte totals that
 * Get updates decide there which labels go. Fonts and their mapped files are held apart from the
 * labels and survive Clear.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdl/DrawOp.h"
#include "platform/sdl/FadedCopy.h"
#include "platform/sdl/FontFiles.h"

namespace platform {

using engine::FontStyle;
using engine::Log;
using engine::TextAlign;

namespace {

// Whether the font has a glyph for every character of the UTF-8 text (spaces and line breaks
// aside); a broken sequence counts as covered and is left to SDL_ttf's replacement box.
bool font_covers(TTF_Font* font, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xe  ? 2
                          : (lead >> 3) == 0x1e ? 3
                                                : -1;
        // The last continuation byte sits at i + extra and has to lie inside the text: a two-byte
        // lead at index 2 of a 3-byte string gives 3 >= 3 and counts as cut.
        const bool cut = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
        if (extra < 0 || cut) return true;
        // The mask keeps the lead byte's payload bits, and each continuation byte adds six more:
        // 0xC3 0xA9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        Uint32 cp = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        i += static_cast<std::size_t>(extra) + 1;
        if (cp > 0x20 && !TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

}  // namespace

// Fonts read from the mappings in files_, which as a member is destroyed only after this body has
// closed them.
TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

bool TextCache::Open() {
    bodyPath_ = FontFiles::Find(FontStyle::Body);
    displayPath_ = FontFiles::Find(FontStyle::Display);
    figuresPath_ = FontFiles::FirstExisting(FontFiles::FigureCandidates());
    if (bodyPath_.empty()) Log::Warning("No body font found; install fonts-ebgaramond or fonts-dejavu-core");
    // Without a display face both styles use the body file, so only a missing body font makes Open
    // fail.
    if (displayPath_.empty()) displayPath_ = bodyPath_;
    return !bodyPath_.empty();
}

// Labels handed out earlier hold destroyed textures after this, so callers have to ask Get again.
void TextCache::Clear() {
    for (auto& [key, e] : labels_) SDL_DestroyTexture(e.label.texture);
    labels_.clear();
    total_ = shown_ = 0;
}

// The textures belong to the old renderer, so this has to run before that renderer is destroyed,
// which would free them too.
void TextCache::Reset(SDL_Renderer* renderer) {
    Clear();
    renderer_ = renderer;
}

bool TextCache::HasFigures(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TTF_Font* TextCache::Font(FontStyle style, int pixelSize) {
    return OpenFont(static_cast<int>(style), fontPath(style), pixelSize);
}

TTF_Font* TextCache::OpenFont(int slot, const std::string& path, int pixelSize) {
    const auto key = std::make_pair(slot, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!path.empty()) {
        // Every size of a face opens from the one mapping of its file.
        std::unique_ptr<MappedFile>& file = files_[path];
        if (!file) file = std::make_unique<MappedFile>(path);
        std::string problem = file->error();
        // SDL_RWFromConstMem takes the size as an int, so a larger file is refused before the
        // cast.
        if (problem.empty() && file->size() > static_cast<std::size_t>(INT_MAX))
            problem = "the file is too large";
        if (problem.empty()) {
            // The bytes are read in place, not copied, so the mapping has to stay in files_ as
            // long as the font is open.
            SDL_RWops* bytes = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
            font = TTF_OpenFontRW(bytes, 1, pixelSize);  // closes `bytes` when the font closes
            if (!font) problem = TTF_GetError();
        }
        if (!font) Log::Warning("Cannot open font " + path + ": " + problem);
    }
    // A failed open is stored as null too, so it is tried and logged once per slot and size, not
    // on every label.
    fonts_[key] = font;
    return font;
}

TextCache::Label TextCache::Get(const std::string& text, FontStyle style, int pixelSize, std::uint32_t rgb,
                                int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return {};
    // Clamping comes before the key is built, so sizes 1024 and 2000 share one label.
    pixelSize = std::min(pixelSize, 1024);
    // A negative width would turn into a huge one in the cast to Uint32; at 0 SDL_ttf breaks only
    // at the text's own line breaks.
    wrapWidth = std::max(wrapWidth, 0);
    int hAlign = TTF_WRAPPED_ALIGN_CENTER;
    if (align == TextAlign::UpperLeft || align == TextAlign::MiddleLeft || align == TextAlign::LowerLeft)
        hAlign = TTF_WRAPPED_ALIGN_LEFT;
    else if (align == TextAlign::UpperRight || align == TextAlign::MiddleRight ||
             align == TextAlign::LowerRight)
        hAlign = TTF_WRAPPED_ALIGN_RIGHT;

    // The text goes last, behind purely numeric fields, so a '|' inside it cannot make two
    // different labels share a key.
    std::string key = std::to_string(static_cast<int>(style)) + '|' + std::to_string(pixelSize) + '|' +
                      std::to_string(rgb) + '|' + std::to_string(wrapWidth) + '|' + std::to_string(hAlign) +
                      '|' + text;
    if (auto it = labels_.find(key); it != labels_.end()) {
        // A label drawn several times in a frame adds its bytes to shown_ only the first time.
        if (it->second.lastUsed != frame_) shown_ += it->second.bytes;
        it->second.lastUsed = frame_;
        return it->second.label;
    }

    TTF_Font* font = Font(style, pixelSize);
    // The display face lacks some signs ("%"): such a label is set in the body face instead
    // of showing a gap.
    if (font && style == FontStyle::Display && !font_covers(font, text)) {
        if (TTF_Font* body = Font(FontStyle::Body, pixelSize)) font = body;
    }
    // This tests the style asked for, not the face chosen: a Display label that fell back to the
    // body face keeps it even with digits. The whole label changes face, not just its figures.
    if (font && style == FontStyle::Body && !figuresPath_.empty() && HasFigures(text)) {
        constexpr int kFiguresSlot = 100;
        if (TTF_Font* figures = OpenFont(kFiguresSlot, figuresPath_, pixelSize)) font = figures;
    }
    if (!font) return {};
    // Alignment is state of the font, which labels of the same face and size share, so it is set
    // before each render.
    TTF_SetFontWrappedAlign(font, hAlign);
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                          static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrapWidth));
    if (!surface) return {};
    Label label{UploadPicture(renderer_, surface), surface->w, surface->h, DrawOp::NewPictureSerial()};
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the next Get for this label tries again.
    if (!label.texture) return {};
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    const std::size_t bytes =
        static_cast<std::size_t>(label.width) * static_cast<std::size_t>(label.height) * 4;
    // Storing the current frame marks the label as counted, so later hits in this frame do not add
    // its bytes twice.
    labels_[std::move(key)] = Entry{label, frame_, bytes};
    total_ += bytes;
    shown_ += bytes;
    return label;
}

void TextCache::EndFrame() {
    auto drop = [this](std::unordered_map<std::string, Entry>::iterator it) {
        SDL_DestroyTexture(it->second.label.texture);
        total_ -= it->second.bytes;
        return labels_.erase(it);
    };
    // Past the budget the labels least lately drawn go, never those of this frame.
    const std::size_t budget = std::max(kFloorBytes, kBudgetTimes * shown_);
    if (total_ > budget) {
        std::vector<std::pair<long long, std::string>> old;
        for (const auto& [key, e] : labels_)
            if (e.lastUsed != frame_) old.emplace_back(e.lastUsed, key);
        // Pairs sort by last frame, then by key, so labels of equal age go in a fixed order
        // whatever the map's own order is.
        std::sort(old.begin(), old.end());
        for (std::size_t i = 0; i < old.size() && total_ > budget; ++i) drop(labels_.find(old[i].second));
    }
    // Reset only after the budget is worked out from it; the counter likewise moves on only after
    // the check for this frame's labels.
    shown_ = 0;
    ++frame_;
    // A label last drawn in frame 10 has an age of 1 once that frame ends, and goes at the end of
    // frame 10 + kKeepFrames, even when the cache is within budget.
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = drop(it);
        else
            ++it;
    }
}

}  // namespace platform
