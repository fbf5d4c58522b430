#pragma once
#include <string>
#include <unordered_map>

namespace engine {
struct ArtEntry;
}

namespace platform {

// The icon set's SVG bodies by icon name, and the SVG document that draws one art entry.
class IconSet {
  public:
    // Reads the set's icons.json; returns false (and keeps nothing of the set) when it is missing
    // or broken.
    bool Load(const std::string& iconsJsonPath);
    bool loaded() const { return setLoaded_; }
    // Adds the game's own pictures: every NAME.svg in `dir`, drawn on the set's view box and in
    // currentColor like the set's icons, becomes the icon NAME (a name of the set is kept for the
    // set). Returns how many were added; a picture on another view box is skipped with a warning.
    int LoadOwn(const std::string& dir);
    // The SVG body of an icon (aliases resolved), or nullptr when the set has no such icon.
    const std::string* Body(const std::string& icon) const;
    int viewBoxSize() const { return viewBox_; }

    // A complete SVG document of `width` x `height` pixels: the entry's background shape over its
    // nominal size, the icon fitted into it in the entry's foreground colour, the whole stretched
    // to the asked size, then turned counter-clockwise by `quarterTurns` quarters (an odd count
    // swaps the document's width and height).
    static std::string ComposeSvg(const engine::ArtEntry& entry, const std::string& body, int viewBox,
                                  int width, int height, int quarterTurns = 0);

  private:
    std::unordered_map<std::string, std::string> bodies_;
    std::unordered_map<std::string, std::string> own_;
    int viewBox_ = 512;
    bool setLoaded_ = false;
};

}  // namespace platform
