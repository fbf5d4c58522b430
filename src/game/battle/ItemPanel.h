#pragma once
#include "engine/core/Component.h"
#include "game/core/Enums.h"
#include "game/core/IShowHideable.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

struct Item;

// Shows the equipped weapon or shield with its level; also fills the two small equipment
// icons and level labels of the battle panel. Its panel group sits on its own object.
class ItemPanel : public engine::Component, public IShowHideable {
  public:
    static constexpr float kLevelBarWidth = 480.0f;

    engine::RectTransform* itemLevelBarTR = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* itemDescription = nullptr;
    engine::Image* itemImage = nullptr;
    engine::Image* itemClass = nullptr;
    engine::Image* smallWeaponIcon = nullptr;
    engine::Image* smallShieldIcon = nullptr;
    engine::Text* weaponLevel = nullptr;
    engine::Text* shieldLevel = nullptr;
    engine::CanvasGroup* cg = nullptr;
    const Item* weapon = nullptr;
    const Item* shield = nullptr;
    const engine::Sprite* shieldSprite = nullptr;
    const engine::Sprite* weaponSprite = nullptr;
    const engine::Sprite* shieldClass = nullptr;
    const engine::Sprite* weaponClass = nullptr;

    void Awake() override;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Hide() override;

    void ShowItem(E_Equipment itemToShow);
    void SetData(const Item& item, const engine::Sprite* img, const engine::Sprite* itemClassImg,
                 int itemLvl);
};

}  // namespace game
