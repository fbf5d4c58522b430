#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "platform/sdl/MappedFile.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// Text labels rendered once into a texture per text, face, pixel size, colour, wrap width and
// alignment, and reused until any of them changes. Labels unused for a while are dropped.
class TextCache {
  public:
    static constexpr int kKeepFrames = 120;
    // Labels are kept to this many times the bytes of those on screen (at least kFloorBytes).
    static constexpr std::size_t kBudgetTimes = 2;
    static constexpr std::size_t kFloorBytes = std::size_t{4} << 20;

    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t id = 0;  // a texture never changes once made
    };

    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Whether a file was found for both faces (text is not drawn otherwise).
    bool Open();
    const std::string& fontPath(engine::FontStyle style) const {
        return style == engine::FontStyle::Display ? displayPath_ : bodyPath_;
    }

    // The rendered label (a null texture for empty text or a missing face). `wrapWidth` in pixels.
    Label Get(const std::string& text, engine::FontStyle style, int pixelSize, std::uint32_t rgb,
              int wrapWidth, engine::TextAlign align);
    void EndFrame();
    void Clear();
    // Drops every label and makes the next ones for `renderer` (a new window surface).
    void Reset(SDL_Renderer* renderer);
    // Whether a label holds a number: book-face labels with numbers are set in the figures face.
    static bool HasFigures(const std::string& text);
    const std::string& figuresPath() const { return figuresPath_; }
    int size() const { return static_cast<int>(labels_.size()); }

  private:
    struct Entry {
        Label label;
        long long lastUsed = 0;
        std::size_t bytes = 0;
    };
    TTF_Font* Font(engine::FontStyle style, int pixelSize);
    TTF_Font* OpenFont(int slot, const std::string& path, int pixelSize);

    SDL_Renderer* renderer_;
    std::string bodyPath_, displayPath_, figuresPath_;
    // Each face's file, mapped once for all its sizes.
    std::map<std::string, std::unique_ptr<MappedFile>> files_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> labels_;
    long long frame_ = 0;
    std::size_t total_ = 0, shown_ = 0;
};

}  // namespace platform
