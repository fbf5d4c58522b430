// murkdelve-icons: writes the icon set of just the icons the art picks use, for a quick start.
#include <iostream>
#include <stdexcept>
#include <string>

#include "engine/render/ArtCatalog.h"
#include "platform/sdl/IconSet.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: murkdelve-icons ICON_SET_JSON ART_FOLDER OUT_JSON\n";
        return 2;
    }
    const std::string setPath = argv[1];
    const std::string artFolder = argv[2];
    try {
        engine::ArtCatalog::Load(artFolder);
    } catch (const std::exception& e) {
        std::cerr << "murkdelve-icons: " << e.what() << "\n";
        return 1;
    }
    // A game without its pictures is no build: the set must be there and name every icon.
    platform::IconSet set;
    if (!set.Load(setPath, true) || !set.loaded()) {
        std::cerr << "murkdelve-icons: the icon set " << setPath
                  << " is missing or unreadable; install the package @iconify-json/game-icons "
                     "(scripts/setup.sh runs npm in the content folder)\n";
        return 1;
    }
    set.LoadOwn(artFolder + "/icons");
    for (const std::string& icon : engine::ArtCatalog::Icons())
        if (!set.Body(icon)) {
            std::cerr << "murkdelve-icons: " << engine::ArtCatalog::FirstUseOf(icon) << ": icon \"" << icon
                      << "\" is not in the icon set " << setPath << " nor among the game's own pictures\n";
            return 1;
        }
    if (!platform::IconSet::WriteSubset(setPath, engine::ArtCatalog::Icons(), argv[3])) {
        std::cerr << "murkdelve-icons: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
