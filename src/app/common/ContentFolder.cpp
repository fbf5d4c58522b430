/*
 * Locates the game's content folder, preferring one installed alongside the running executable
 * over the path compiled in, and derives icon paths from whichever folder the caller passes.
 */
#include "app/common/ContentFolder.h"

#include <system_error>

#ifndef MURKDELVE_CONTENT_DIR
#define MURKDELVE_CONTENT_DIR "content"
#endif

namespace app {

namespace fs = std::filesystem;

std::string ContentFolder::Find() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // An unreadable link becomes an empty path, which skips the installed lookup and leaves the
    // compiled-in folder.
    return Find(ec ? fs::path() : self, MURKDELVE_CONTENT_DIR);
}

std::string ContentFolder::Find(const fs::path& executable, const std::string& builtIn) {
    if (!executable.empty()) {
        // Drops the file name, then its folder: /opt/x/bin/game looks in /opt/x/share/murkdelve.
        const fs::path installed = executable.parent_path().parent_path() / "share" / "murkdelve";
        std::error_code ec;
        // The tables mark an installed content folder; a build folder's share/ may hold other things.
        if (fs::is_regular_file(installed / "items.json", ec)) return installed.lexically_normal().string();
    }
    // Returned as given, without checking that it exists.
    return builtIn;
}

std::string ContentFolder::IconsFile(const std::string& contentFolder) {
    return contentFolder + "/node_modules/@iconify-json/game-icons/icons.json";
}

std::string ContentFolder::GatheredIconsFile(const std::string& contentFolder) {
    const fs::path gathered = fs::path(contentFolder) / "icons-used.json";
    std::error_code ec;
    // Empty means no such file; with `ec`, a failed lookup counts as absent instead of throwing.
    return fs::is_regular_file(gathered, ec) ? gathered.string() : std::string();
}

std::string ContentFolder::OwnIconsFolder(const std::string& contentFolder) {
    return contentFolder + "/art/icons";
}

}  // namespace app
