/*
 * Watches the battle once per frame and teaches its rules with one card at a time. Update detects
 * the start and end of a battle from the board; while a teaching battle runs, Watch compares tiles
 * and health with the previous frame and marks hints as due. A due hint is shown when no card is
 * up, the pause is over and no chain is being drawn. Dismiss records it as read in the local
 * options, while Hide alone leaves it to come again.
 */
#include "game/game_scene/BattleHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/Player.h"
#include "game/board/GameBoardManager.h"
#include "game/core/LocalOptions.h"
#include "game/core/PlayerPreferences.h"

namespace game {

namespace {

int index(BattleHints::Hint hint) {
    return static_cast<int>(hint);
}

bool any_spell_in_stock() {
    const PlayerPreferences* pp = PlayerPreferences::pp;
    if (!pp) return false;
    for (std::int32_t n : pp->actions)
        if (n > 0) return true;
    return false;
}

}  // namespace

std::string BattleHints::Words(Hint hint, int tilesLeft) {
    switch (hint) {
        case Hint::Drag:
            return "Drag your finger across three or more touching tiles of one colour, then let go to "
                   "strike the creature.";
        case Hint::ShortChain:
            return "One or two tiles are too short: the creature strikes you instead. Three strike it but "
                   "still cost you half its lighter blow; four or more strike freely.";
        case Hint::TileCount:
            return "Every chain leaves the board one tile fewer: " + std::to_string(tilesLeft) +
                   " left now. With two or fewer left, the battle is lost.";
        case Hint::Swipe:
            return "Swipe left or right along the arrows under the board to turn it a quarter; the tiles "
                   "fall towards the new bottom.";
        case Hint::Spells:
            return "Your spells wait at the bottom: tap one to read what it does, then confirm. The potion "
                   "heals half your health.";
    }
    return {};
}

void BattleHints::Start() {
    Hide();
}

bool BattleHints::WasShown(Hint hint) const {
    return LocalOptions::Get().Flag(FlagName(hint), false);
}

void BattleHints::Update() {
    const GameBoardManager* b = board ? board : GameBoardManager::instance;
    const bool running = b && !b->gameEnded && b->TilesOnBoard() > 0;
    // running_ still holds the previous frame's state here, so each battle gives one begin and one
    // end. It must be updated after both checks.
    if (running && !running_) BattleBegan();
    if (!running && running_) BattleEnded();
    running_ = running;
    // Watch uses the board without a null check; running_ being true guarantees there is one.
    if (running_ && teaching_) Watch();
}

void BattleHints::BattleBegan() {
    const GameBoardManager* b = board ? board : GameBoardManager::instance;
    const PlayerPreferences* pp = PlayerPreferences::pp;
    // A new profile's first battle, or the one the rules view asked for.
    teaching_ = pp && (pp->enemiesEncountered == 0 || LocalOptions::Get().Flag(kAgainFlag, false));
    due_ = {};
    chains_ = 0;
    gap_ = 0;
    // Starting points for Watch's comparisons; without them, the first frame would measure against
    // the previous battle and could raise a hint for nothing.
    lastTiles_ = b->numberOfVisibleTiles;
    lastHealth_ = b->player ? b->player->GetHealth() : 0;
    if (teaching_) Due(Hint::Drag);
}

void BattleHints::BattleEnded() {
    if (teaching_ && LocalOptions::Get().Flag(kAgainFlag, false))
        LocalOptions::Get().SetFlag(kAgainFlag, false);
    teaching_ = false;
    due_ = {};
    Hide();
}

// Watch may call this every frame for the same hint. One already read is ignored, and the one on
// show is not queued again behind itself.
void BattleHints::Due(Hint hint) {
    if (!WasShown(hint) && shown_ != hint) due_[static_cast<std::size_t>(index(hint))] = true;
}

void BattleHints::Watch() {
    const GameBoardManager& b = board ? *board : *GameBoardManager::instance;
    // Every resolved chain, and the annihilation, leave the board a tile fewer for good.
    if (b.numberOfVisibleTiles < lastTiles_) {
        // Adds the size of the drop, so two tiles lost between frames, say 20 to 18, count as two
        // chains.
        chains_ += lastTiles_ - b.numberOfVisibleTiles;
        Due(Hint::TileCount);
    }
    lastTiles_ = b.numberOfVisibleTiles;
    const int health = b.player ? b.player->GetHealth() : 0;
    if (health < lastHealth_) Due(Hint::ShortChain);
    lastHealth_ = health;

    const bool settled = !b.animRunning && !b.rotateAnimRunning && b.connectedList.empty();
    // The board is searched only while the swipe hint may still come.
    const bool swipeMayCome = !WasShown(Hint::Swipe) && shown_ != Hint::Swipe &&
                              !due_[static_cast<std::size_t>(index(Hint::Swipe))];
    // Comes up after two chains, or earlier when a resting board has no chain of three left to
    // draw. The grid search is last in the condition, so it is skipped while tiles move or the
    // hint is no longer wanted.
    if (chains_ >= kSwipeByChain || (settled && swipeMayCome && !b.Grid().HasChainOf(3))) Due(Hint::Swipe);
    const HealthBarManager* bar = b.player ? b.player->health : nullptr;
    // Half health or less, compared without dividing: 25 of 50 counts as hurt, 26 does not.
    const bool hurt = bar && bar->curHealth * 2 <= bar->maxHealth;
    if (any_spell_in_stock() && (chains_ >= kSpellsByChain || hurt)) Due(Hint::Spells);

    if (shown_) {
        // The count can change while the card is open, so its words are rebuilt each frame.
        if (*shown_ == Hint::TileCount && text) text->text = Words(Hint::TileCount, b.numberOfVisibleTiles);
        return;  // it stays until it is closed; the next waits its turn
    }
    // Runs down only while no card is up, because an open card returns above.
    gap_ = std::max(0.0f, gap_ - engine::Time::deltaTime());
    if (gap_ > 0) return;
    // A card that came up under a finger would take the chain it is drawing.
    if (b.touchDown || !b.connectedList.empty()) return;
    // The first due hint in the order they are listed.
    for (int i = 0; i < kHintCount; ++i)
        if (due_[static_cast<std::size_t>(i)]) {
            Show(static_cast<Hint>(i));
            return;
        }
}

void BattleHints::Show(Hint hint) {
    const GameBoardManager& b = board ? *board : *GameBoardManager::instance;
    // Must run before shown_ changes, as Hide uses it to find the old hint's pointer to switch
    // off.
    Hide();
    shown_ = hint;
    due_[static_cast<std::size_t>(index(hint))] = false;
    if (text) text->text = Words(hint, b.numberOfVisibleTiles);
    if (card) {
        card->alpha = 1;
        card->interactable = true;
        card->blocksRaycasts = true;
    }
    if (engine::GameObject* p = pointers[static_cast<std::size_t>(index(hint))]) p->SetActive(true);
}

void BattleHints::Dismiss() {
    if (!shown_) return;
    // Only a hint the player closed has been read; one the battle took away comes again.
    LocalOptions::Get().SetFlag(FlagName(*shown_), true);
    // The flag is set first because Hide empties shown_.
    Hide();
    gap_ = kGapSeconds;
}

void BattleHints::Hide() {
    if (shown_)
        if (engine::GameObject* p = pointers[static_cast<std::size_t>(index(*shown_))]) p->SetActive(false);
    shown_.reset();
    if (card) {
        card->alpha = 0;
        card->interactable = false;
        card->blocksRaycasts = false;
    }
}

}  // namespace game
