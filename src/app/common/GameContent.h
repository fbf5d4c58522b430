#pragma once
// The game's content as the game and the simulator read it at start: the content folder found,
// the tables read and checked, the art picks and the stories.
#include <string>

#include "clients/story/StoryScript.h"

namespace app {

struct GameContent {
    std::string folder;
    clients::StoryScript stories;

    // Throws on a broken table or story, with one message naming the file and the entry.
    static GameContent Load();
};

}  // namespace app
