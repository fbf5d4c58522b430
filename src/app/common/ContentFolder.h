#pragma once
#include <filesystem>
#include <string>

namespace app {

// Where the game's content (tables, settings, art picks, the icon set) is: installed beside the
// program, in PREFIX/share/murkdelve for PREFIX/bin/murkdelve, or else the source tree's content
// folder the build was made from, so a build runs from the build folder as it is.
class ContentFolder {
  public:
    // The folder for the running program.
    static std::string Find();
    // The folder for a program at `executable`, falling back to `builtIn`.
    static std::string Find(const std::filesystem::path& executable, const std::string& builtIn);
    // The icon set's icons.json inside a content folder.
    static std::string IconsFile(const std::string& contentFolder);
    // The icons the art picks use, gathered from the set at build time and installed beside the
    // content (icons-used.json); empty when the folder has none, as the source tree's has not.
    static std::string GatheredIconsFile(const std::string& contentFolder);
    // The game's own pictures (NAME.svg) inside a content folder.
    static std::string OwnIconsFolder(const std::string& contentFolder);
};

}  // namespace app
