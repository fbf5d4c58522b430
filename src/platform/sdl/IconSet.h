#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
struct ArtEntry;
}

namespace platform {

// The icon set's SVG bodies by icon name, and the SVG document that draws one art entry.
class IconSet {
  public:
    // Reads the set's icons.json; returns false (and keeps nothing) when it is missing or broken,
    // saying so unless `quiet`.
    bool Load(const std::string& iconsJsonPath, bool quiet = false);
    bool loaded() const { return !bodies_.empty(); }
    // Whether every one of `icons` is there.
    bool Covers(const std::vector<std::string>& icons) const;

    // Writes a set of just `icons` (those of them the whole set at `fullPath` has, aliases
    // resolved) to `outPath`, in the set's own form, so that a start reads a few hundred
    // kilobytes instead of megabytes. A missing or broken whole set gives an empty set. False when
    // `outPath` cannot be written.
    static bool WriteSubset(const std::string& fullPath, const std::vector<std::string>& icons,
                            const std::string& outPath);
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
