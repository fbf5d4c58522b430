#include "app/common/GameContent.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "app/common/ContentFolder.h"
#include "engine/render/ArtCatalog.h"
#include "game/core/ContentTables.h"
#include "game/core/Settings.h"
#include "game/menu_scene/MenuHandler.h"

#ifndef MURKDELVE_ICONS_USED
#define MURKDELVE_ICONS_USED ""
#endif

namespace app {

namespace {

namespace fs = std::filesystem;

// The art picks the scenes draw from; without one of them whole screens would stay black.
constexpr std::array<const char*, 8> kArtFiles = {"battle.json",  "board.json", "content.json", "menu.json",
                                                  "rewards.json", "ui.json",    "views.json",   "visit.json"};

[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw game::ContentError(file + ": " + what);
}

void require_art_files(const std::string& folder) {
    for (const char* name : kArtFiles) {
        const fs::path file = fs::path(folder) / "art" / name;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            fail(file.string(), "is missing; the screens drawn from it need it");
    }
}

// A set file read whole; null when it cannot be read or is no JSON object.
std::shared_ptr<const nlohmann::json> read_icon_document(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(in, nullptr, false));
    if (doc->is_discarded() || !doc->is_object()) return nullptr;
    return doc;
}

// The icon names a set holds (its icons and their aliases); false when there is no set.
bool read_icon_names(const nlohmann::json* doc, std::set<std::string>& names) {
    if (!doc) return false;
    for (const char* group : {"icons", "aliases"})
        if (auto it = doc->find(group); it != doc->end() && it->is_object())
            for (const auto& [name, body] : it->items()) names.insert(name);
    return true;
}

// The first icon the art picks name that `names` lacks, or "".
std::string first_unknown(const std::set<std::string>& names) {
    for (const std::string& icon : engine::ArtCatalog::Icons())
        if (!names.count(icon)) return icon;
    return {};
}

// Every icon the art picks name is drawn from the game's own pictures or the icon set: an
// unknown name would draw a blank plate.
void require_known_icons(const std::string& folder, const nlohmann::json* gatheredIcons) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(ContentFolder::OwnIconsFolder(folder), ec))
        if (f.path().extension() == ".svg") names.insert(f.path().stem().string());
    // The icons gathered at build time answer a normal start quickly; the whole set is read only
    // when they do not cover the art picks.
    const bool gathered = read_icon_names(gatheredIcons, names);
    if (gathered && first_unknown(names).empty()) return;
    const std::string set = ContentFolder::IconsFile(folder);
    const auto whole = read_icon_document(set);
    if (!read_icon_names(whole.get(), names))
        fail(set,
             "the icon set is missing or unreadable; install the package @iconify-json/game-icons "
             "(scripts/setup.sh does)");
    const std::string unknown = first_unknown(names);
    if (!unknown.empty())
        throw game::ContentError(engine::ArtCatalog::FirstUseOf(unknown) + ": icon \"" + unknown +
                                 "\" is not in the icon set " + set + " nor among the game's own pictures");
}

// Every story the menu tells: the prologue, the expansion's and each location's.
void require_stories(const clients::StoryScript& stories, const std::string& file) {
    std::vector<std::string> names{"expansion"};
    for (int i = 0; i < game::MenuHandler::kStoryCount; ++i)
        names.push_back(game::MenuHandler::GetStoryName(i));
    for (const std::string& name : names)
        if (!stories.Find(name))
            throw clients::StoryError(file + ": block \"" + name + "\" is missing; the menu tells it");
}

}  // namespace

GameContent GameContent::Load() {
    return Load(ContentFolder::Find());
}

GameContent GameContent::Load(const std::string& folder) {
    GameContent c;
    c.folder = folder;
    // The gathered icons are read while the tables and stories are.
    const std::string installed = ContentFolder::GatheredIconsFile(folder);
    c.gatheredIconsFile = installed.empty() ? MURKDELVE_ICONS_USED : installed;
#ifdef __EMSCRIPTEN__
    constexpr std::launch kRead = std::launch::deferred;  // the browser build has no threads
#else
    constexpr std::launch kRead = std::launch::async;
#endif
    std::future<std::shared_ptr<const nlohmann::json>> iconsRead =
        std::async(kRead, read_icon_document, c.gatheredIconsFile);
    game::ContentTables::SetContentDir(c.folder);
    require_art_files(c.folder);
    try {
        engine::ArtCatalog::Load(c.folder + "/art");
    } catch (const std::runtime_error& e) {
        throw game::ContentError(e.what());
    }
    game::ContentTables::Get();
    const std::string settings = c.folder + "/settings.json";
    if (const std::string error = game::Settings::Read(settings); !error.empty()) fail(settings, error);
    const std::string stories = c.folder + "/stories.json";
    c.stories = clients::StoryScript::Load(
        stories, {game::MenuHandler::kStoryToMapCall, game::MenuHandler::kStoryToGameCall});
    require_stories(c.stories, stories);
    c.gatheredIcons = iconsRead.get();
    require_known_icons(c.folder, c.gatheredIcons.get());
    return c;
}

}  // namespace app
