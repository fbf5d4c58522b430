/*
 * Reduces what the game shows and what the profile holds to one 64-bit number and measures how
 * long that number has stayed the same. Check expects game time that does not run backwards; it
 * samples through Fingerprint at intervals and remembers when a sample last differed.
 * WhereItStands reads much of the same state, but puts it in words for a person. Both readers
 * start from the engine's scenes and the game's global instances, and leave out a part whose
 * instance is null.
 */
#include "app/sim/Watchdog.h"

#include <cstdio>
#include <numeric>
#include <vector>

#include "app/sim/BoardSight.h"
#include "app/sim/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/Player.h"
#include "game/board/GameBoardManager.h"
#include "game/core/PlayerPreferences.h"
#include "game/menu_scene/StoryPanel.h"

namespace app::sim {

namespace {

// In game seconds. A look walks the object trees of both scenes, so the frames in between only
// compare times.
constexpr double kLookEvery = 0.25;

// Hashes in the manner of FNV-1a: each byte is XORed in and the state is then multiplied, so the
// order of the values matters as well as the values.
class Hash {
  public:
    // Takes the low byte first by shifting, so the result does not depend on the machine's byte
    // order.
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xff;
            h_ *= 1099511628211ull;
        }
    }
    void Add(const std::string& s) {
        for (unsigned char c : s) {
            h_ ^= c;
            h_ *= 1099511628211ull;
        }
        // The length closes each string, so neighbours cannot run together: "ab", "c" hashes as ab
        // 2 c 1, but "a", "bc" as a 1 bc 2.
        Add(s.size());
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 1469598103934665603ull;
};

// The panels and views shown now, by name, in drawing order.
void shown_panels(engine::GameObject* o, std::vector<std::string>& out) {
    // A hidden or destroyed parent cuts off its whole subtree.
    if (!o->activeSelf() || o->isDestroyed()) return;
    // An object without a canvas group is not named, but its children are still searched.
    if (o->GetComponent<engine::CanvasGroup>() && Screen::Shown(o)) out.push_back(o->name());
    for (int i = 0; i < o->childCount(); ++i) shown_panels(o->child(i), out);
}

std::vector<std::string> shown_panels() {
    std::vector<std::string> out;
    for (engine::Scene* scene :
         {engine::SceneManager::activeScene(), engine::SceneManager::persistentScene()})
        if (scene)
            for (const auto& root : scene->roots()) shown_panels(root.get(), out);
    return out;
}

// Null when the scene has no such object or the object carries no story panel.
const game::StoryPanel* story_panel() {
    engine::GameObject* o = Screen::Find("Canvas/Story");
    return o ? o->GetComponent<game::StoryPanel>() : nullptr;
}

}  // namespace

// Put in only what moves when the game itself moves: a value that ticks by itself, such as a
// clock, would make every look differ and hide a stall.
std::uint64_t Watchdog::Fingerprint() {
    Hash h;
    h.Add(Screen::SceneName());
    for (const std::string& name : shown_panels()) h.Add(name);
    if (const game::StoryPanel* story = story_panel(); story && story->isOpen()) {
        h.Add(story->pageNumber ? story->pageNumber->text : std::string());
        h.Add(story->pageComplete() ? 1 : 0);
    }
    if (const game::GameBoardManager* board = game::GameBoardManager::instance) {
        const BoardSight sight = BoardSight::Of(*board);
        for (int x = 0; x < sight.size(); ++x)
            for (int y = 0; y < sight.size(); ++y) h.Add(static_cast<std::uint64_t>(sight.at(x, y) + 1));
        h.Add(static_cast<std::uint64_t>(board->numberOfVisibleTiles));
        h.Add(static_cast<std::uint64_t>(board->boardRotation));
        // The four flags fill bits 0 to 3 and the count starts at bit 4, so they cannot overlap:
        // ended and locked with 3 connected tiles gives 1 + 2 + 48 = 51. An animation counts by
        // whether it runs, not by how far it is, so one that never ends looks still.
        h.Add((board->gameEnded ? 1 : 0) + (board->Locked() ? 2 : 0) + (board->AnimRunning() ? 4 : 0) +
              (board->RotateAnimRunning() ? 8 : 0) + (board->connectedList.size() << 4));
        if (board->player && board->player->health)
            h.Add(static_cast<std::uint64_t>(board->player->health->curHealth));
        if (board->enemy && board->enemy->health)
            h.Add(static_cast<std::uint64_t>(board->enemy->health->curHealth));
    }
    if (const game::PlayerPreferences* pp = game::PlayerPreferences::pp) {
        const game::PlayerData d = pp->ToRecord();
        for (std::int32_t v : {d.level, d.xp, d.weaponLevel, d.shieldLevel, d.enemiesSlain,
                               d.enemiesEncountered, d.numOfRewards})
            h.Add(static_cast<std::uint64_t>(v));
        for (std::int32_t v : d.actions) h.Add(static_cast<std::uint64_t>(v));
        for (std::int32_t v : d.spellsCast) h.Add(static_cast<std::uint64_t>(v));
        for (bool a : d.achievements) h.Add(a ? 1 : 0);
        for (const game::LocationData& l : d.locaitonData) {
            h.Add((l.storyPlayed ? 1 : 0) + (l.locationUnlocked ? 2 : 0));
            h.Add(static_cast<std::uint64_t>(l.maxEnemyDefeatedIndex));
            for (std::int32_t v : l.enemyDefeated) h.Add(static_cast<std::uint64_t>(v));
        }
        // Only whether a location is set goes in, not which one.
        h.Add(pp->curLocation ? 1 : 0);
    }
    return h.value();
}

// With the last change seen at 10.0, a call at 69.9 returns true and one at 70.0 returns false. A
// change is dated by the look that finds it, not by the moment it happened.
bool Watchdog::Check(double now) {
    if (now < nextLook_) return now - changed_ < kStallSeconds;
    // Counted from now rather than from the missed time, so a long frame leads to one look, not
    // several.
    nextLook_ = now + kLookEvery;
    const std::uint64_t f = Fingerprint();
    // The first look always counts as a change; otherwise a first fingerprint equal to the initial
    // 0 would leave the wait measured from time 0.
    if (first_ || f != last_) {
        first_ = false;
        last_ = f;
        changed_ = now;
    }
    return now - changed_ < kStallSeconds;
}

std::string Watchdog::WhereItStands() {
    std::string out = "scene " + Screen::SceneName();
    const std::vector<std::string> panels = shown_panels();
    out += "; shown:";
    if (panels.empty()) out += " nothing";
    for (const std::string& p : panels) out += " " + p;
    // The board is described only while a battle is on and tiles lie on it.
    if (const game::GameBoardManager* board = game::GameBoardManager::instance;
        board && !board->gameEnded && board->TilesOnBoard() > 0) {
        out += "; board: " + std::to_string(board->TilesOnBoard()) + " tiles";
        if (board->Locked()) out += ", locked";
        if (board->AnimRunning() || board->RotateAnimRunning()) out += ", moving";
        if (board->player && board->player->health)
            out += ", health " + std::to_string(board->player->health->curHealth) + "/" +
                   std::to_string(board->player->health->maxHealth);
    }
    if (const game::PlayerPreferences* pp = game::PlayerPreferences::pp) {
        char text[256];
        // snprintf cuts the text at the buffer's size instead of writing past it.
        std::snprintf(
            text, sizeof text,
            "; profile: level %d, xp %d, weapon %d, shield %d, spells %d/%d/%d/%d, battles %d (won %d), "
            "chests %d",
            pp->level, pp->xp, pp->weaponLevel, pp->shieldLevel, pp->actions[0], pp->actions[1],
            pp->actions[2], pp->actions[3], pp->enemiesEncountered, pp->enemiesSlain, pp->numOfRewards);
        out += text;
        if (pp->curLocation && pp->curLocation->locationInfo) {
            out += ", at " + pp->curLocation->locationInfo->locationName + " (beaten";
            for (std::int32_t v : pp->curLocation->locationData->enemyDefeated)
                out += " " + std::to_string(v);
            out += ")";
        }
    }
    return out;
}

}  // namespace app::sim
