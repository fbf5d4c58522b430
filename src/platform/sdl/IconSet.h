#pragma once
#include <nlohmann/json_fwd.hpp>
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
    // Reads the set's icons.json; returns false (and keeps nothing of the set) when it is missing
    // or broken, saying so unless `quiet`.
    bool Load(const std::string& iconsJsonPath, bool quiet = false);
    // The same from the set's JSON already read from `iconsJsonPath` (named in the warnings).
    bool LoadDocument(const nlohmann::json& doc, const std::string& iconsJsonPath, bool quiet = false);
    bool loaded() const { return setLoaded_; }
    // Adds the game's own pictures: every NAME.svg in `dir`, drawn on the set's view box and in
    // currentColor like the set's icons, becomes the icon NAME (a name of the set is kept for the
    // set). Returns how many were added; a picture on another view box is skipped with a warning.
    int LoadOwn(const std::string& dir);
    // Whether every one of `icons` is there (in the set or among the game's own pictures).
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
    // swaps the document's width and height). With `bandRows` above 0 the document is only the
    // band of that many rows from row `bandTop` of the picture down: the same drawing, cut.
    static std::string ComposeSvg(const engine::ArtEntry& entry, const std::string& body, int viewBox,
                                  int width, int height, int quarterTurns = 0, int bandTop = 0,
                                  int bandRows = 0);

  private:
    std::unordered_map<std::string, std::string> bodies_;
    std::unordered_map<std::string, std::string> own_;
    int viewBox_ = 512;
    bool setLoaded_ = false;
};

}  // namespace platform
