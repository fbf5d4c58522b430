#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/board/IBoardPanel.h"
#include "game/core/IShowHideable.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Enemy;

// The battle screen around the board: the creature at the top, level, score and spell buttons
// at the bottom. Plays the creature's entrance, slides the two panels in and then asks the
// board for its tiles. Its tweens run on its first child object.
class MainGamePanel : public engine::Component, public IShowHideable, public IBoardPanel {
  public:
    static constexpr float kPanelSlide = 600.0f;

    MainGamePanel() = default;
    // The creature's labels and picture are needed when the panel is created.
    MainGamePanel(engine::RectTransform* creatureImageRT, engine::Text* creatureName,
                  engine::Image* creatureAttackImage, engine::Text* creatureAttackText)
        : creatureImageRT(creatureImageRT),
          creatureName(creatureName),
          creatureAttackImage(creatureAttackImage),
          creatureAttackText(creatureAttackText) {}

    engine::RectTransform* topPanel = nullptr;
    engine::RectTransform* botPanel = nullptr;
    engine::RectTransform* creatureImageRT = nullptr;
    engine::Text* creatureName = nullptr;
    Enemy* enemy = nullptr;
    engine::GameObject* potion = nullptr;
    engine::GameObject* flask = nullptr;
    engine::GameObject* scroll = nullptr;
    engine::GameObject* annihilate = nullptr;
    engine::Text* xp = nullptr;
    engine::Text* level = nullptr;
    engine::Image* creatureAttackImage = nullptr;
    engine::Text* creatureAttackText = nullptr;
    engine::Color creatureNameColor{};
    engine::Color creatureAttackTextColor{};
    // Where the name rests once the top panel is in; it slides with the panel, so it keeps its
    // place above the creature's health bar all the way (taken from the scene when created).
    engine::Vec2 creatureNameRestPos{};
    engine::Image* creatureImage = nullptr;
    // A short message over the board (set by the scene): its group, which takes no presses, and text.
    engine::CanvasGroup* notice = nullptr;
    engine::Text* noticeText = nullptr;

    static constexpr float kNoticeSeconds = 2.4f;
    static constexpr float kNoticeFadeSeconds = 0.4f;

    void Awake() override;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Hide() override;

    // The battle score.
    void SetScore(int number) override;
    // Each spell button is shown exactly while its stock is above 0.
    void SetActionButtons() override;
    // Says `text` over the board for a moment, replacing a message still showing.
    void ShowNotice(const std::string& text) override;

    void ShowBattlePanels();
    void HideBattlePanels();
    void OnTopBotPanelPosUpdated(float v);

  private:
    // The spell buttons take presses only while the board holds its tiles: a spell spent on an
    // empty board is lost.
    void SetSpellsPressable(bool pressable);
    engine::Sequence Opening();
    engine::GameObject* tweenOwner();
};

}  // namespace game
