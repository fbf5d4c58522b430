// murkdelve-icons: writes the icon set of just the icons the art picks use, for a quick start.
#include <iostream>
#include <stdexcept>

#include "engine/render/ArtCatalog.h"
#include "platform/sdl/IconSet.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: murkdelve-icons ICON_SET_JSON ART_FOLDER OUT_JSON\n";
        return 2;
    }
    try {
        engine::ArtCatalog::Load(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "murkdelve-icons: " << e.what() << "\n";
        return 1;
    }
    if (!platform::IconSet::WriteSubset(argv[1], engine::ArtCatalog::Icons(), argv[3])) {
        std::cerr << "murkdelve-icons: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
