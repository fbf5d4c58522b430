/*
 * Plays the game by looking at what is on the screen and moving a finger over it. Think is called
 * again and again with the current time and picks the menu or the game scene's routine, which
 * answers the topmost panel it finds and otherwise plays the battle. A look starts at most one
 * gesture, and nothing blocks: a delay is a time stamp compared on later looks. What spans several
 * looks, such as the button being looked at, the spell asked for and the advert decision, is kept
 * in members, so the order of the checks matters.
 */
#include "app/sim/Bot.h"

#include <algorithm>
#include <vector>

#include "app/sim/BoardSight.h"
#include "app/sim/Screen.h"
#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/Player.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/Location.h"
#include "game/core/LocationData.h"
#include "game/core/PlayerPreferences.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/MainGamePanel.h"
#include "scenes/Scenes.h"

namespace app::sim {

using engine::GameObject;
using game::E_ActionType;

namespace {

// Think acts on its first, fourth and seventh call, and so on.
constexpr long long kFramesPerLook = 3;
// Frames the finger takes from one tile of a chain to the next: about ten tiles a second.
constexpr int kFramesPerTile = 6;
// Frames of a swipe across the strip under the board.
constexpr int kSwipeFrames = 12;
// Canvas units to either side of the strip's centre, so a whole swipe covers 600.
constexpr float kSwipeHalfLength = 300;
// A player reads the result screen a while before going on; the advert offer flies in by then.
constexpr double kResultReadSeconds = 2.2;
// The longest chain a random finger tries.
constexpr int kRandomChainLength = 6;
// With this few tiles left a summon keeps the battle going.
constexpr int kFewTiles = 6;

using game::kBossPosition;
// An index counted from 0, so the main locations are 0 to 7.
constexpr int kLastMainLocation = 7;

}  // namespace

// The seed is spread out and cut to 32 bits: seed 0 starts the generator at 17, seed 1 at
// 2654435778. Reactions and random moves draw from this one generator, so an added or dropped draw
// changes everything after it.
Bot::Bot(Policy policy, std::uint64_t seed, Finger& finger, const clients::LocalRewardedAdClient& adverts)
    : policy_(policy),
      finger_(finger),
      adverts_(adverts),
      rng_(static_cast<std::uint32_t>(seed * 2654435761u + 17)) {}

// How long a player takes to see that something changed and to act on it.
double Bot::Reaction() {
    return std::uniform_real_distribution<double>(0.3, 0.7)(rng_);
}

void Bot::Wait(const std::string& what) {
    doing_ = "waiting for " + what;
}

// True means the button is being dealt with, not that it was tapped; false means it cannot be
// reached now. A different button starts the wait afresh: one first seen at 10.0 with a reaction
// of 0.5 is tapped on the first look from 10.5 on. The tap clears seen_, and callers read a null
// seen_ after a true result as "tapped just now".
bool Bot::TapWhenSeen(GameObject* button, const char* what) {
    if (!Screen::Reachable(button)) return false;
    if (seen_ != button) {
        seen_ = button;
        seenSince_ = now_;
        reaction_ = Reaction();
    }
    if (now_ - seenSince_ < reaction_) {
        doing_ = std::string("looking at ") + what;
        return true;
    }
    finger_.Tap(Screen::CanvasPointOf(button));
    doing_ = std::string("tapped ") + what;
    seen_ = nullptr;
    return true;
}

void Bot::Think(double now) {
    // A look every few frames is quick enough for any reaction of the bot's.
    if (looks_++ % kFramesPerLook != 0) return;
    // Kept for the whole look, so the helpers below measure their waits against the same moment.
    now_ = now;
    if (policy_ == Policy::Idle) {
        doing_ = "keeping its hands off the screen";
        return;
    }
    // A drag or tap still under way must end first, or the next gesture would be chosen from a
    // screen about to change.
    if (finger_.Busy()) return;
    const std::string scene = Screen::SceneName();
    if (scene == scenes::kMenuScene) {
        if (!ThinkMenu()) Wait("the menu");
    } else if (scene == scenes::kGameScene) {
        if (!ThinkGame()) Wait("the visit");
    } else {
        Wait("the " + scene + " scene");
    }
}

// The first panel shown, in this order, gets the look, and those after it are not considered.
// False makes Think report that it is waiting.
bool Bot::ThinkMenu() {
    if (GameObject* notice = Screen::Find("Canvas/LoadWarning"); Screen::Shown(notice))
        return TapWhenSeen(Screen::FindBelow(notice, "OkButton"), "the save notice");
    if (GameObject* story = Screen::Find("Canvas/Story"); Screen::Shown(story))
        return TapWhenSeen(Screen::FindBelow(story, "SkipButton"), "the story's skip");
    if (Screen::Shown("Canvas/Map")) {
        // MapTarget counts from 0 and the markers' names from 1: target 0 is Location1.
        const int target = MapTarget();
        if (TapWhenSeen(Screen::Find("Canvas/Map/Land/Location" + std::to_string(target + 1)), "a location"))
            return true;
        Wait("the map's markers");
        return true;
    }
    if (GameObject* main = Screen::Find("Canvas/MainMenu"); Screen::Shown(main))
        return TapWhenSeen(Screen::FindBelow(main, "PlayButton"), "play");
    return false;
}

// Panels are checked before the battle, so no move is made on the board while one of them wants an
// answer. The leave prompt, the chest and the level-up come before the result, which may be up at
// the same time.
bool Bot::ThinkGame() {
    if (adverts_.state() == clients::LocalRewardedAdClient::State::Showing) {
        Wait("the advert to end");
        return true;
    }
    GameObject* overlay = Screen::Find("OverlayCanvas");
    if (!overlay) return false;
    GameObject* result = Screen::FindBelow(overlay, "WinLooseHandler");
    const bool resultUp = Screen::Shown(result);
    // The next result may be the same object again; forgetting it here gives that one its own
    // reading time and advert decision.
    if (!resultUp) resultShown_ = nullptr;
    if (GameObject* prompt = Screen::FindBelow(overlay, "LeavePrompt"); Screen::Shown(prompt))
        return TapWhenSeen(Screen::FindBelow(prompt, "No"), "no to leaving");
    if (GameObject* chest = Screen::FindBelow(overlay, "RewardPanel"); Screen::Shown(chest))
        return TapWhenSeen(chest, "the chest");
    if (Screen::Shown(Screen::FindBelow(overlay, "LevelUpPanel"))) {
        Wait("the level-up");
        return true;
    }
    if (resultUp) {
        // The reading time borrows the timer of TapWhenSeen by making the result itself the thing
        // seen.
        if (resultShown_ != result) {
            resultShown_ = result;
            seenSince_ = now_;
            seen_ = result;
            advertDecision_ = -1;
        }
        // Once a button has taken over seen_, this no longer holds and reading is not begun again.
        // The button's own reaction comes on top, so continue is tapped 2.5 seconds after the
        // result appears at the earliest.
        if (seen_ == result && now_ - seenSince_ < kResultReadSeconds) {
            doing_ = "reading the result";
            return true;
        }
        GameObject* banner = Screen::FindBelow(Screen::FindBelow(result, "AdFlag"), "Banner");
        // The order counts: the decision is drawn only for a banner that can be reached. A null
        // seen_ afterwards tells that the tap was made, and the decision then drops to 0, so later
        // looks go on to continue.
        if (Screen::Reachable(banner) && WatchesAdverts() && TapWhenSeen(banner, "the advert offer")) {
            // One advert for one offer.
            if (!seen_) advertDecision_ = 0;
            return true;
        }
        return TapWhenSeen(Screen::FindBelow(result, "Continue"), "continue");
    }
    if (GameObject* action = Screen::FindBelow(overlay, "ActionPanel"); Screen::Shown(action)) {
        // Yes is given only to the spell that Cast asked for; a panel for another action is
        // declined.
        const auto* panel = action->GetComponent<game::ActionPanel>();
        const bool wanted =
            pendingSpell_ != E_ActionType::None && panel && panel->actionType == pendingSpell_;
        if (wanted) {
            GameObject* yes = Screen::FindBelow(action, "Yes");
            if (TapWhenSeen(yes, "yes to the spell")) {
                // Cleared only once yes has been tapped. While the bot is still reacting the
                // request must stay, or the next look would answer no.
                if (!seen_) pendingSpell_ = E_ActionType::None;
                return true;
            }
            return false;
        }
        return TapWhenSeen(Screen::FindBelow(action, "No"), "no to the spell");
    }
    if (GameObject* item = Screen::FindBelow(overlay, "ItemPanel"); Screen::Shown(item))
        return TapWhenSeen(Screen::FindBelow(item, "Close"), "the item's close");
    // These two need no check of their own for being shown: TapWhenSeen turns down a button out of
    // reach, and the look passes on to the battle.
    if (TapWhenSeen(Screen::FindBelow(Screen::FindBelow(overlay, "LocationPanel"), "SetOff"), "set off"))
        return true;
    if (TapWhenSeen(Screen::FindBelow(Screen::FindBelow(overlay, "DungeonPanel"), "Enter"), "enter"))
        return true;
    return ThinkBattle();
}

// Settled means the board reports nothing running and its tiles have kept their places for one
// reaction time. Either kind of unrest starts the stillness over from now.
bool Bot::BoardSettled() {
    game::GameBoardManager& board = *game::GameBoardManager::instance;
    if (board.gameEnded || board.Locked() || board.AnimRunning() || board.RotateAnimRunning() ||
        board.TilesOnBoard() == 0) {
        boardStill_ = now_;
        return false;
    }
    // The tiles have stopped moving: the same places a moment running.
    double signature = 0;
    const int n = game::GameBoardManager::BOARD_SIZE;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (const game::BoardTile* t = board.TileAt(x, y)) {
                const engine::Vec3 p = t->transform().position();
                // Each cell weighs its tile's position differently, so tiles trading places
                // normally change the sum too. The tile in cell (2, 1) counts its x 28 times and
                // its y 30 times.
                signature += (x * 7 + y * 13 + 1) * static_cast<double>(p.x) + (x * 11 + y * 5 + 3) * p.y;
            }
    // Exact comparison works because tiles at rest are summed in the same order from the same
    // values.
    if (signature != boardSignature_) {
        boardSignature_ = signature;
        boardStill_ = now_;
        boardReaction_ = Reaction();
        return false;
    }
    return now_ - boardStill_ >= boardReaction_;
}

// The checks for the board and the panel come first because BoardSettled and the play methods use
// the board's instance without testing it.
bool Bot::ThinkBattle() {
    const game::GameUIManager* ui = game::GameUIManager::Instance;
    if (!ui || !game::GameBoardManager::instance || ui->curPanel != ui->mainGamePanel) return false;
    if (!BoardSettled()) {
        Wait("the board");
        return true;
    }
    if (policy_ == Policy::Random)
        PlayRandom();
    else
        PlayGreedy();
    return true;
}

// Only asks for the spell; ThinkGame says yes on a later look, when the panel for this action is
// up. False, for a button out of reach, lets the caller try its next choice.
bool Bot::Cast(E_ActionType action, const char* button) {
    GameObject* spell = Screen::FindBelow(Screen::Find("OverlayCanvas/MainGamePanel"), button);
    if (!Screen::Reachable(spell)) return false;
    finger_.Tap(Screen::CanvasPointOf(spell));
    pendingSpell_ = action;
    doing_ = std::string("asked for the spell ") + button;
    return true;
}

void Bot::PlayGreedy() {
    const game::GameBoardManager& board = *game::GameBoardManager::instance;
    const BoardSight sight = BoardSight::Of(board);
    // Below a third of full health: 33 of 100 heals, since 99 < 100, and 34 does not.
    if (const game::HealthBarManager* health = board.player ? board.player->health : nullptr;
        health && health->curHealth * 3 < health->maxHealth && Cast(E_ActionType::Heal, "Potion"))
        return;
    const int cells = game::GameBoardManager::BOARD_SIZE * game::GameBoardManager::BOARD_SIZE;
    const int visible = board.numberOfVisibleTiles;
    // A summon also needs at least six free cells.
    if (visible <= kFewTiles && cells - visible >= 6 && Cast(E_ActionType::AddTiles, "Scroll")) return;
    const std::vector<Cell> best = sight.LongestChain();
    // Chains shorter than four let the creature strike. A turn costs nothing: look for one that
    // brings a longer chain, of four, or of three at least when there is none.
    if (best.size() < 4 && turnsInARow_ < 3) {
        // A best chain of 2 asks the turns for 3, and one of 3 asks for 4. Only a dragged chain
        // resets turnsInARow_, so after three swipes running the bot has to settle for something
        // else.
        const std::size_t want = best.size() < 3 ? 3 : 4;
        const std::size_t right = sight.Turned(1).LongestChain().size();
        const std::size_t left = sight.Turned(-1).LongestChain().size();
        if (std::max(right, left) >= want) {
            Swipe(right >= left ? 1 : -1);
            return;
        }
        // Two quarter turns are tried with a fall after each. Only the first is swiped now; the
        // next look judges the new board afresh.
        if (sight.Turned(1).Turned(1).LongestChain().size() >= want) {
            Swipe(1);
            return;
        }
    }
    if (best.size() >= 3) {
        DragChain(best);
        return;
    }
    // Here the best chain has fewer than three tiles, so spells are tried before it is dragged
    // after all.
    if (Cast(E_ActionType::ShuffleTiles, "Flask")) return;
    if (visible > kFewTiles && Cast(E_ActionType::Annihilation, "Annihilate")) return;
    DragChain(best);
}

void Bot::PlayRandom() {
    const game::GameBoardManager& board = *game::GameBoardManager::instance;
    // One move in twelve is a swipe, to either side with equal chance.
    if (std::uniform_int_distribution<int>(0, 11)(rng_) == 0) {
        Swipe(std::uniform_int_distribution<int>(0, 1)(rng_) == 0 ? 1 : -1);
        return;
    }
    DragChain(BoardSight::Of(board).RandomChain(rng_, kRandomChainLength));
}

// Turns cells into screen points in chain order, skipping cells that hold no tile. With no point
// left nothing is dragged, and neither the chain count nor the run of turns changes.
void Bot::DragChain(const std::vector<Cell>& chain) {
    const game::GameBoardManager& board = *game::GameBoardManager::instance;
    std::vector<engine::Vec2> points;
    for (const Cell& c : chain)
        if (const game::BoardTile* t = board.TileAt(c.x, c.y))
            points.push_back(Screen::CanvasPointOf(t->gameObject()));
    if (points.empty()) return;
    finger_.Drag(points, kFramesPerTile);
    ++chains_;
    turnsInARow_ = 0;
    doing_ = "dragged a chain of " + std::to_string(points.size());
}

void Bot::Swipe(int dir) {
    GameObject* strip = Screen::FindBelow(Screen::Find("OverlayCanvas"), "SwipeArea");
    if (!strip) return;
    // With the centre at x 540, a swipe to the right runs from 240 to 840.
    const engine::Vec2 c = Screen::CanvasPointOf(strip);
    // Left to right turns the board one way, right to left the other.
    const float from = dir > 0 ? c.x - kSwipeHalfLength : c.x + kSwipeHalfLength;
    const float to = dir > 0 ? c.x + kSwipeHalfLength : c.x - kSwipeHalfLength;
    finger_.Drag({{from, c.y}, {to, c.y}}, kSwipeFrames);
    ++turnsInARow_;
    doing_ = dir > 0 ? "swiped to the right" : "swiped to the left";
}

bool Bot::WatchesAdverts() {
    // -1 is undecided, 0 no, 1 yes. The coin is tossed once per result; tossing on every look
    // would sooner or later come up yes.
    if (advertDecision_ < 0)
        advertDecision_ = policy_ == Policy::Random ? std::uniform_int_distribution<int>(0, 1)(rng_) : 1;
    return advertDecision_ == 1;
}

// Gives an index from 0 into the location data, in three stages: the campaign, the places beyond
// it, then the least fought over.
int Bot::MapTarget() const {
    const game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    const auto& data = pp.locationData;
    // The campaign's newest location, the only main one open to entry until the last is done.
    if (data[kLastMainLocation].enemyDefeated[kBossPosition] < 1) {
        // Counting finds the newest location as long as they unlock in order: three unlocked give
        // index 2. With none unlocked it stays at 0.
        int open = 0;
        for (int i = 0; i <= kLastMainLocation; ++i)
            open += data[static_cast<std::size_t>(i)].locationUnlocked;
        return std::max(0, open - 1);
    }
    // Then the locations beyond the campaign, then whichever open place has seen least fighting.
    for (int i = kLastMainLocation + 1; i < static_cast<int>(data.size()); ++i)
        if (data[static_cast<std::size_t>(i)].locationUnlocked &&
            data[static_cast<std::size_t>(i)].enemyDefeated[kBossPosition] < 1)
            return i;
    int best = 0;
    long fewest = -1;
    for (int i = 0; i < static_cast<int>(data.size()); ++i) {
        if (!data[static_cast<std::size_t>(i)].locationUnlocked || !game::Location::IsLocationUnlocked(i))
            continue;
        long fights = 0;
        for (int d : data[static_cast<std::size_t>(i)].enemyDefeated) fights += d;
        // The strict comparison leaves a tie with the lower index, and -1 marks that no place has
        // been counted yet.
        if (fewest < 0 || fights < fewest) {
            fewest = fights;
            best = i;
        }
    }
    return best;
}

}  // namespace app::sim
