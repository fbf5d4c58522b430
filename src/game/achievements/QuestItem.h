#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// One entry of the quest list: a picture and a line of text, drawn full when the quest is done
// and faded when it is not.
class QuestItem : public engine::Component {
  public:
    engine::Image* questImage = nullptr;
    engine::Text* questDescription = nullptr;

    // Shows `img` (none leaves the picture empty) and `text`; a quest not yet done is drawn at
    // half strength.
    void SetQuest(const engine::Sprite* img, const std::string& text, bool unlocked);
};

}  // namespace game
