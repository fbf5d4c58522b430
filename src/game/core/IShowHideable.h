#pragma once

namespace game {

class GameData;

// A panel of the Game scene. Shown: its panel group has alpha 1, is interactable and blocks
// touches; hidden: alpha 0, not interactable, touches pass through.
class IShowHideable {
  public:
    virtual ~IShowHideable() = default;
    virtual void Initialise(GameData& gameData) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace game
