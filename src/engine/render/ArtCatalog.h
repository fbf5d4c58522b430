#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the art picks say about one sprite path: which icon of the icon set, its colours and
// background shape, and the nominal size in pixels. Loaded from every content/art/*.json file:
//   { "Creatures/12": { "icon": "dragon-head", "fg": "#d04a3a", "bg": "#1c1418",
//                       "shape": "circle", "size": [256, 256] }, ... }
// "bg", "shape" ("none", "square", "rounded", "circle") and "size" are optional.
struct ArtEntry {
    std::string icon;
    Color fg = Color::White();
    std::optional<Color> bg;
    std::string shape = "none";
    int width = 256;
    int height = 256;
};

class ArtCatalog {
  public:
    // Reads every .json file in `artDir`; throws std::runtime_error naming the file and entry on
    // a malformed entry.
    static void Load(const std::string& artDir);
    static void Clear();
    static const ArtEntry* Find(const std::string& path);
    // The path of the same picture with its background shape left clear (the icon keeps its
    // size and place), so that a tint colours the icon alone, as a silhouette. Find answers it
    // for every path that has an entry.
    static std::string BarePath(const std::string& path);
    // Entries read from the files.
    static int size();
    // Every icon the entries name, each once, in order.
    static std::vector<std::string> Icons();
    // Where `icon` is first asked for: "FILE: entry \"PATH\"", or "" when no entry names it.
    static std::string FirstUseOf(const std::string& icon);
};

}  // namespace engine
