#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/HintFlags.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameBoardManager;

// The first battle of a new profile teaches the rules as they come up: a few short hints, one at a
// time, each at the moment it matters. A hint stays until a tap anywhere closes it (that tap does
// nothing else); the next due one waits its turn. A closed hint is not shown again; the options
// file beside the save remembers which were, and the rules view can ask for them all again, for the
// next battle. Display only: the hints watch the board, the player and the profile and change none.
class BattleHints : public engine::Component {
  public:
    using Hint = HintFlags::Hint;
    static constexpr int kHintCount = HintFlags::kHintCount;
    // The pause between a dismissed hint and the next.
    static constexpr float kGapSeconds = 0.5f;
    // The chains after which the swipe and the spell hints come up at the latest.
    static constexpr int kSwipeByChain = 2;
    static constexpr int kSpellsByChain = 4;

    // Set by the scene: the hint card (its group; tapping it calls Dismiss), its words, and for each
    // hint what it points at (shown while the hint is), if anything.
    engine::CanvasGroup* card = nullptr;
    engine::Text* text = nullptr;
    std::array<engine::GameObject*, kHintCount> pointers{};
    GameBoardManager* board = nullptr;  // GameBoardManager::instance when unset

    // The options' names of the hints ("hintShown.drag" ...), each true once its hint has shown.
    static std::string FlagName(Hint hint) { return HintFlags::FlagName(hint); }
    // Set by ShowAgain, cleared when the battle it asked for has ended.
    static constexpr const char* kAgainFlag = HintFlags::kAgainFlag;
    // Every hint unshown again, and the next battle teaches whatever the profile.
    static void ShowAgain() { HintFlags::ShowAgain(); }
    // The words of a hint; the tile count's reads the tiles left.
    static std::string Words(Hint hint, int tilesLeft);

    void Start() override;
    void Update() override;

    // Bound to the card: the hint is read and goes, the next due one follows after a moment.
    void Dismiss();
    // The hint on show, if any.
    std::optional<Hint> shown() const { return shown_; }
    // Whether the battle now running teaches.
    bool teaching() const { return teaching_; }

  private:
    void BattleBegan();
    void BattleEnded();
    void Watch();
    void Due(Hint hint);
    void Show(Hint hint);
    void Hide();
    bool WasShown(Hint hint) const;

    bool running_ = false;
    bool teaching_ = false;
    std::optional<Hint> shown_;
    float gap_ = 0;
    std::array<bool, kHintCount> due_{};
    int chains_ = 0;
    int lastTiles_ = 0;
    int lastHealth_ = 0;
};

}  // namespace game
