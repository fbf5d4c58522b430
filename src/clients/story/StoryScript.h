#pragma once
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace clients {

// One page of a story: a picture (a sprite path of the art picks) and the text read under it.
struct StoryPage {
    std::string picture;
    std::string text;
};

// A named block of the story: its pages in reading order and the call it makes on the game
// when it ends ("SwitchFromStoryToMap", "LoadGame" ...).
struct StoryBlock {
    std::string name;
    std::vector<StoryPage> pages;
    std::string ending;
};

// Story content the game cannot run with. The message is one line naming the file, the block
// and what is wrong with it.
class StoryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The authored blocks of the story, read from a JSON file and checked whole before any runs:
//   { "blocks": { "Prologue": { "pages": [ { "picture": "Story/library", "text": "..." } ],
//                               "end": "SwitchFromStoryToMap" } } }
class StoryScript {
  public:
    // A page's text is read on one screen.
    static constexpr std::size_t kLongestText = 1000;

    // Reads and checks `path`: every block has at least one page, every page a picture the art
    // picks know and a text, and every block an ending among `calls`. Throws StoryError.
    static StoryScript Load(const std::string& path, const std::vector<std::string>& calls);
    // The same checks on content already parsed; `file` names it in the messages.
    static StoryScript FromJsonText(const std::string& text, const std::string& file,
                                    const std::vector<std::string>& calls);

    // The block of that name, or nullptr.
    const StoryBlock* Find(const std::string& name) const;
    const std::map<std::string, StoryBlock>& blocks() const { return blocks_; }

  private:
    std::map<std::string, StoryBlock> blocks_;
};

}  // namespace clients
