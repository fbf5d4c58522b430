#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace platform {

// Where the game's two faces live on a Debian machine: a readable book face for body text and
// a display face for titles, each with fallbacks down to the always-present DejaVu.
class FontFiles {
  public:
    // The candidate files for a style, best first.
    static const std::vector<std::string>& Candidates(engine::FontStyle style);
    // The first of `candidates` that exists, or an empty string when none does.
    static std::string FirstExisting(const std::vector<std::string>& candidates);
    static std::string Find(engine::FontStyle style) { return FirstExisting(Candidates(style)); }
    // Book faces with lining figures, for labels with numbers in them ("10/10", "1 creature"):
    // the book face's old-style 1 and 0 read as I and o at a glance.
    static const std::vector<std::string>& FigureCandidates();
};

}  // namespace platform
