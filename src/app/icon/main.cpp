// Renders one art entry of the game (its icon from the icon set, colours and frame) to a PNG:
// the desktop icon is drawn this way when the game is installed.
//   murkdelve-icon CONTENT_FOLDER ART_PATH SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/common/ContentFolder.h"
#include "engine/render/ArtCatalog.h"
#include "platform/sdl/IconSet.h"

namespace {

constexpr int kMaxSide = 4096;

// Looks up the art entry, then the body of the icon it names, composes both into SVG text and
// rasterises that to a square PNG. Each failure checked here throws, so the zero returned at the
// end means the picture was saved.
int render(const std::string& content, const std::string& artPath, int size, const std::string& out) {
    engine::ArtCatalog::Load(content + "/art");
    const engine::ArtEntry* entry = engine::ArtCatalog::Find(artPath);
    if (!entry) throw std::runtime_error("no art entry " + artPath + " in " + content + "/art");
    platform::IconSet icons;
    const std::string iconsFile = app::ContentFolder::IconsFile(content);
    if (!icons.Load(iconsFile)) throw std::runtime_error("cannot read the icon set " + iconsFile);
    icons.LoadOwn(app::ContentFolder::OwnIconsFolder(content));
    const std::string* body = icons.Body(entry->icon);
    if (!body) throw std::runtime_error("the icon set has no icon " + entry->icon);

    const std::string svg = platform::IconSet::ComposeSvg(*entry, *body, icons.viewBoxSize(), size, size);
    // The stream reads straight from the buffer of `svg` without copying it, so `svg` must stay
    // alive and unchanged until the picture is drawn.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    // The loader does not close the stream, so it is closed here whether or not the drawing
    // worked.
    if (rw) SDL_RWclose(rw);
    if (!picture) throw std::runtime_error(std::string("cannot draw the icon: ") + IMG_GetError());
    const int saved = IMG_SavePNG(picture, out.c_str());
    SDL_FreeSurface(picture);
    if (saved != 0) throw std::runtime_error("cannot write " + out + ": " + IMG_GetError());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    // With a wrong argument count the text stays empty and argv[3] is not touched; the check below
    // then prints the usage.
    const std::string sizeText = argc == 5 ? argv[3] : "";
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // The number must fill the whole word: "64px" parses as 64 but `end` stops at the p, so it is
    // refused, as are 0 and 4097.
    if (argc != 5 || ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 ||
        size > kMaxSide) {
        std::cerr << "usage: murkdelve-icon CONTENT_FOLDER ART_PATH SIZE(1-4096) OUT.png\n";
        return 2;
    }
    try {
        return render(argv[1], argv[2], size, argv[4]);
    } catch (const std::exception& e) {
        std::cerr << "murkdelve-icon: " << e.what() << "\n";
        return 1;
    }
}
