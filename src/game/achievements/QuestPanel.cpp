/*
 * Turns a table of eleven stories into the rows of the quest list. The constructor expands the
 * table through AllQuests into quests; Start then makes a QuestItem for each entry and fills it
 * with a picture from DBHandler, the text and a done state worked out from the profile's flags.
 * Rows are not refreshed afterwards, so the template, the holder, DBHandler and the profile must
 * be in place when Start runs. The button handler does not depend on the list.
 */
#include "game/achievements/QuestPanel.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "game/achievements/AchievementHandler.h"
#include "game/achievements/QuestItem.h"
#include "game/core/DBHandler.h"
#include "game/core/PlayerPreferences.h"

namespace game {

// Filled at construction, so a change to quests still takes effect as long as Start has not run.
QuestPanel::QuestPanel() : quests(AllQuests()) {}

void QuestPanel::Start() {
    if (!questItem || !questHolder) return;
    const PlayerPreferences* pp = PlayerPreferences::pp;
    for (const QuestInfo& quest : quests) {
        // The template appends each row as the holder's last child, so the order of quests becomes
        // the order of the children.
        QuestItem* item = questItem(questHolder->gameObject());
        if (!item) continue;
        const engine::Sprite* picture =
            DBHandler::Instance ? DBHandler::Instance->GetQuestImage(quest.imgName) : nullptr;
        // Done once no achievement of the entry is still missing.
        const bool unlocked = pp && std::all_of(quest.questID.begin(), quest.questID.end(), [pp](int id) {
                                  // An id outside 0..60 counts as missing and is rejected before
                                  // the flag is read. An entry with no ids would count as done,
                                  // since all_of is true for an empty range.
                                  return id >= 0 && id < AchievementHandler::kCount &&
                                         pp->achievements[static_cast<std::size_t>(id)];
                              });
        item->SetQuest(picture, quest.description, unlocked);
    }
}

void QuestPanel::AchievementsClicked() {
    if (AchievementHandler::ah) AchievementHandler::ah->ShowAchievements();
}

std::vector<QuestPanel::QuestInfo> QuestPanel::AllQuests() {
    // Each story, then an entry for each achievement it asks for, in its order, with the
    // achievement's own picture and words.
    static const QuestInfo stories[] = {
        {"quest",
         "A fire has destroyed the great library ! The realm cartographer would be in great debt to anyone "
         "who "
         "could help rediscover the dungeons hidden beneath the cities.",
         {47, 48, 49, 50}},
        {"quest",
         "A band of thieves will admit you into their cut-throat gang if you manage to loot at great length "
         "the "
         "dungeons of the realm.",
         {6, 7, 8, 9, 10}},
        {"quest",
         "You've been admitted by the king's descendent into the realm knighthood as an apprentice. With "
         "trailsand tribulations, you might earn this great title.",
         {0}},
        {"quest",
         "The land is overrun by Murkbrood, only a great warrior can cleanse the land of these beasts! A "
         "maiden "
         "holding a baby asks you to bring peace to each city and reunite the kingdom.",
         {1, 2, 3, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}},
        {"quest",
         "An old sage places his frail hand on your chest and mumbles \"All the power you seek will come "
         "from "
         "within\" and then traces a zigzag on your forehead with sheep blood.",
         {42, 43, 44, 45, 46}},
        {"quest",
         "A King’s Guard dying from consumption mumbles, \"Hidden in this land lies an axe and a shield so "
         "powerful they could make any man invincible. Find them and the people might name you King!\"",
         {4, 5, 11, 12}},
        {"quest",
         "A gnome picks up a handful of leaves and whispers, \"To be able to defend the land, one must "
         "connect "
         "with these elements. The leaves, the stones, the trees, the animals and ...death.\"",
         {13, 14, 15, 16, 17}},
        {"quest",
         "A famed gladiator offers you mentorship if you can prove yourself in combat.",
         {24, 25, 26, 28, 29}},
        {"quest",
         "A newly formed counsel has taken notice of your exploits and will commemorate your success every "
         "step "
         "of the way.",
         {18, 19, 20, 21, 22, 23}},
        {"quest",
         "A gravedigger pulling a cart covered with corpses offers some advice, \"One’s own mortality has to "
         "be "
         "tested to prove one can overcome the most dangerous of battles.\"",
         {27, 38, 39, 40, 41}},
        {"quest",
         "Sorcerers from across the land are having trials to see who could join their ranks. Prove yourself "
         "using potions and spells and you might earn this illustrious title.",
         {30, 31, 32, 33, 34, 35, 36, 37}},
    };
    std::vector<QuestInfo> all;
    for (const QuestInfo& story : stories) {
        all.push_back(story);
        // The first story, {47, 48, 49, 50}, takes index 0 and its achievements 1 to 4, so the
        // second story lands at index 5. An achievement's entry carries a single id and turns full
        // on its own, while the story waits for all four.
        for (int id : story.questID)
            all.push_back({AchievementHandler::QuestPicture(id), AchievementHandler::QuestText(id), {id}});
    }
    // Ids 0 to 60 each appear in exactly one story, which gives 11 + 61 = 72 entries; a new
    // achievement must be put in a story to be listed at all.
    return all;
}

}  // namespace game
