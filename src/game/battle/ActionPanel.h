#pragma once
#include "engine/core/Component.h"
#include "game/core/Enums.h"
#include "game/core/IShowHideable.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class IBattleBoard;

// The yes/no confirmation of a spell. Its panel group sits on its own object (add it first).
class ActionPanel : public engine::Component, public IShowHideable {
  public:
    engine::Image* actionImage = nullptr;
    engine::Text* actionText = nullptr;
    engine::Text* actionDescText = nullptr;
    engine::Text* actionUseText = nullptr;
    const engine::Sprite* healSprite = nullptr;
    const engine::Sprite* ShuffleSprite = nullptr;
    const engine::Sprite* SpawnSprite = nullptr;
    const engine::Sprite* annihilateSprite = nullptr;
    engine::CanvasGroup* cg = nullptr;
    E_ActionType actionType = E_ActionType::None;
    IBattleBoard* board = nullptr;  // set by the scene: the board that "no" releases

    void Awake() override;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Hide() override;

    void SetAction(E_ActionType type);
    // The yes button: the spell itself releases the board when it is done.
    void YesToAction();
    // The no button: releases the board.
    void NoToAction();
};

}  // namespace game
