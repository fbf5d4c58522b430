#pragma once
// The game's content as the game and the simulator read it at start: the content folder found,
// the tables read and checked, the art picks and the stories.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "clients/story/StoryScript.h"

namespace app {

struct GameContent {
    std::string folder;
    clients::StoryScript stories;
    // The icons gathered at build time as read for the check, and the file they came from: the
    // backend takes them instead of reading the file again. Null when the file is missing or not
    // a JSON object.
    std::shared_ptr<const nlohmann::json> gatheredIcons;
    std::string gatheredIconsFile;

    // Throws on a broken table or story, with one message naming the file and the entry: the
    // tables, the art picks (every one of their files there, every icon known), the settings and
    // every story the menu tells are checked whole.
    static GameContent Load();
    // The same from the content folder `folder`.
    static GameContent Load(const std::string& folder);
};

}  // namespace app
