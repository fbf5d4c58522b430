/*
 * Chooses font files by trying fixed lists of paths in order of preference and taking the first
 * that is there.
 */
#include "platform/sdl/FontFiles.h"

#include <filesystem>

namespace platform {

using engine::FontStyle;

// The lists are built on the first call and live until the program ends, so the returned reference
// may be kept. A style other than Display gets the body list.
const std::vector<std::string>& FontFiles::Candidates(FontStyle style) {
    static const std::vector<std::string> body = {
        "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf",
        "/usr/share/fonts/truetype/cardo/Cardo104s.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    static const std::vector<std::string> display = {
        "/usr/share/fonts/opentype/gotico-antiqua/Hamlet-Tertia18.otf",
        "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf",
        "/usr/share/fonts/truetype/cardo/Cardob101.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    return style == FontStyle::Display ? display : body;
}

const std::vector<std::string>& FontFiles::FigureCandidates() {
    static const std::vector<std::string> figures = {
        "/usr/share/fonts/truetype/cardo/Cardo104s.ttf",
        "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    };
    return figures;
}

std::string FontFiles::FirstExisting(const std::vector<std::string>& candidates) {
    std::error_code ec;
    // Passing ec makes a failed lookup count as no file instead of throwing, so the search moves
    // on to the next path. Directories are passed over too.
    for (const auto& path : candidates)
        if (std::filesystem::is_regular_file(path, ec)) return path;
    return {};
}

}  // namespace platform
