#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/sdl/FontFiles.h"

namespace engine {

TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

bool TextCache::Open() {
    bodyPath_ = FontFiles::Find(FontStyle::Body);
    displayPath_ = FontFiles::Find(FontStyle::Display);
    if (bodyPath_.empty()) Log::Warning("No body font found; install fonts-ebgaramond or fonts-dejavu-core");
    if (displayPath_.empty()) displayPath_ = bodyPath_;
    return !bodyPath_.empty();
}

void TextCache::Clear() {
    for (auto& [key, e] : labels_) SDL_DestroyTexture(e.label.texture);
    labels_.clear();
}

TTF_Font* TextCache::Font(FontStyle style, int pixelSize) {
    const auto key = std::make_pair(static_cast<int>(style), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = fontPath(style);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !path.empty()) Log::Warning("Cannot open font " + path + ": " + TTF_GetError());
    fonts_[key] = font;
    return font;
}

TextCache::Label TextCache::Get(const std::string& text, FontStyle style, int pixelSize, std::uint32_t rgb,
                                int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return {};
    pixelSize = std::min(pixelSize, 1024);
    wrapWidth = std::max(wrapWidth, 0);
    int hAlign = TTF_WRAPPED_ALIGN_CENTER;
    if (align == TextAlign::UpperLeft || align == TextAlign::MiddleLeft || align == TextAlign::LowerLeft)
        hAlign = TTF_WRAPPED_ALIGN_LEFT;
    else if (align == TextAlign::UpperRight || align == TextAlign::MiddleRight || align == TextAlign::LowerRight)
        hAlign = TTF_WRAPPED_ALIGN_RIGHT;

    std::string key = std::to_string(static_cast<int>(style)) + '|' + std::to_string(pixelSize) + '|' +
                      std::to_string(rgb) + '|' + std::to_string(wrapWidth) + '|' + std::to_string(hAlign) + '|' + text;
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        return it->second.label;
    }

    TTF_Font* font = Font(style, pixelSize);
    if (!font) return {};
    TTF_SetFontWrappedAlign(font, hAlign);
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrapWidth));
    if (!surface) return {};
    Label label{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!label.texture) return {};
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    labels_[std::move(key)] = Entry{label, frame_};
    return label;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.label.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
