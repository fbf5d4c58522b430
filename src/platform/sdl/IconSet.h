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
    // Reads the set's icons.json; returns false (and keeps nothing) when it is missing or broken.
    bool Load(const std::string& iconsJsonPath);
    bool loaded() const { return !bodies_.empty(); }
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
    int viewBox_ = 512;
};

}  // namespace platform
