#include "game/achievements/QuestPanel.h"

#include "engine/core/RectTransform.h"
#include "game/achievements/AchievementHandler.h"
#include "game/achievements/QuestItem.h"
#include "game/core/DBHandler.h"
#include "game/core/PlayerPreferences.h"

namespace game {

QuestPanel::QuestPanel() : quests(AllQuests()) {}

void QuestPanel::Start() {
    if (!questItem || !questHolder) return;
    const PlayerPreferences* pp = PlayerPreferences::pp;
    for (const QuestInfo& quest : quests) {
        QuestItem* item = questItem(questHolder->gameObject());
        if (!item) continue;
        const engine::Sprite* picture =
            DBHandler::Instance ? DBHandler::Instance->GetQuestImage(quest.imgName) : nullptr;
        // Done once no achievement of the entry is still missing.
        bool unlocked = pp != nullptr;
        for (int id : quest.questID)
            if (!pp || id < 0 || id >= kAchievementCount || !pp->achievements[static_cast<std::size_t>(id)])
                unlocked = false;
        item->SetQuest(picture, quest.description, unlocked);
    }
}

void QuestPanel::AchievementsClicked() {
    if (AchievementHandler::ah) AchievementHandler::ah->ShowAchievements();
}

std::vector<QuestPanel::QuestInfo> QuestPanel::AllQuests() {
    return {
        {"quest",
         "A fire has destroyed the great library ! The realm cartographer would be in great debt to anyone "
         "who "
         "could help rediscover the dungeons hidden beneath the cities.",
         {47, 48, 49, 50}},
        {"cave", "Visit 10 dungeon rooms", {47}},
        {"crawler", "Visit 100 dungeon rooms", {48}},
        {"crypt", "Visit 250 dungeon rooms", {49}},
        {"dmaster", "Visit 500 dungeon rooms", {50}},
        {"quest",
         "A band of thieves will admit you into their cut-throat gang if you manage to loot at great length "
         "the "
         "dungeons of the realm.",
         {6, 7, 8, 9, 10}},
        {"loot", "Open 10 treasure chests", {6}},
        {"chestgrubb", "Open 25 treasure chests", {7}},
        {"plunderer", "Open 100 treasure chests", {8}},
        {"pillage", "Open 200 treasure chests", {9}},
        {"kingsgold", "Open 400 treasure chests", {10}},
        {"quest",
         "You've been admitted by the king's descendent into the realm knighthood as an apprentice. With "
         "trailsand tribulations, you might earn this great title.",
         {0}},
        {"knighthood", "Reach Level 10", {0}},
        {"quest",
         "The land is overrun by Murkbrood, only a great warrior can cleanse the land of these beasts! A "
         "maiden "
         "holding a baby asks you to bring peace to each city and reunite the kingdom.",
         {1, 2, 3, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}},
        {"knownrealm", "Unlock main 8 locations", {1}},
        {"hidden", "Unlock Two hidden locations", {2}},
        {"realmmaster", "Unlock all locations", {3}},
        {"raven", "Defeat all enemies in Ravenless Town", {51}},
        {"unkept", "Defeat all bosses in Unkept Keep", {52}},
        {"oldboots", "Defeat all enemies near Forgotten Boots", {53}},
        {"windmill", "Defeat all bosses in Windmill", {54}},
        {"ininn", "Defeat all bosses in The In-Inn", {55}},
        {"troll", "Defeat all bosses on Troll Bridge", {56}},
        {"towers", "Defeat all bosses in City of Towers", {57}},
        {"beacon", "Defeat all bosses near Misplaced Beacon", {58}},
        {"forest", "Defeat all bosses in Forbidden Forest", {59}},
        {"castle", "Defeat all bosses in Cold Castle", {60}},
        {"quest",
         "An old sage places his frail hand on your chest and mumbles \"All the power you seek will come "
         "from "
         "within\" and then traces a zigzag on your forehead with sheep blood.",
         {42, 43, 44, 45, 46}},
        {"powerfull", "Connect 8 tiles", {42}},
        {"vigorious", "Connect 9 tiles", {43}},
        {"formidable", "Connect 10 tiles", {44}},
        {"titanic", "Connect 11 tiles", {45}},
        {"epic", "Connect 12 tiles", {46}},
        {"quest",
         "A King’s Guard dying from consumption mumbles, \"Hidden in this land lies an axe and a shield so "
         "powerful they could make any man invincible. Find them and the people might name you King!\"",
         {4, 5, 11, 12}},
        {"gear2", "Get your first shield", {4}},
        {"gear", "Get your first weapon", {5}},
        {"reaper", "Reach the max Weapon", {11}},
        {"death", "Reach the max Shield", {12}},
        {"quest",
         "A gnome picks up a handful of leaves and whispers, \"To be able to defend the land, one must "
         "connect "
         "with these elements. The leaves, the stones, the trees, the animals and ...death.\"",
         {13, 14, 15, 16, 17}},
        {"leafclass", "Wield Weapon and shield from Leaf Class", {13}},
        {"stoneclass", "Wield Weapon and shield from Stone Class", {14}},
        {"treeclass", "Wield Weapon and shield from Tree Class", {15}},
        {"clawclass", "Wield Weapon and shield from Claw Class", {16}},
        {"skullclass", "Wield Weapon and shield from Skull Class", {17}},
        {"quest",
         "A famed gladiator offers you mentorship if you can prove yourself in combat.",
         {24, 25, 26, 28, 29}},
        {"beast", "Kill each creature once", {24}},
        {"gatekeeper", "Kill every creature 2 times", {25}},
        {"mighty", "Kill each creature 5 times", {26}},
        {"reckonwith", "Win a battle with 100% health", {28}},
        {"legend", "Kill a creature with one stroke", {29}},
        {"quest",
         "A newly formed counsel has taken notice of your exploits and will commemorate your success every "
         "step "
         "of the way.",
         {18, 19, 20, 21, 22, 23}},
        {"firstblood", "Kill 1 creature", {18}},
        {"skirmisher", "Kill 10 creatures", {19}},
        {"knight", "Kill 25 creatures", {20}},
        {"hero", "Kill 100 creatures", {21}},
        {"conqueror", "Kill 250 creatures", {22}},
        {"eternal", "Kill 500 creatures", {23}},
        {"quest",
         "A gravedigger pulling a cart covered with corpses offers some advice, \"One’s own mortality has to "
         "be "
         "tested to prove one can overcome the most dangerous of battles.\"",
         {27, 38, 39, 40, 41}},
        {"byathread", "Win a battle with 1% health left", {27}},
        {"nottoday", "Escape death 5 times", {38}},
        {"relentless", "Escape death 15 times", {39}},
        {"bloody", "Escape death 50 times", {40}},
        {"existential", "Escape death 100 times", {41}},
        {"quest",
         "Sorcerers from across the land are having trials to see who could join their ranks. Prove yourself "
         "using potions and spells and you might earn this illustrious title.",
         {30, 31, 32, 33, 34, 35, 36, 37}},
        {"shuffler", "Cast Shuffle spell", {30}},
        {"summoner", "Cast Summon spell", {31}},
        {"theanni", "Cast Annihilate spell", {32}},
        {"healer", "Use Health potion", {33}},
        {"shuffler", "Cast Shuffle 10 times", {34}},
        {"summoner", "Cast Summon 10 times", {35}},
        {"theanni", "Cast Annihilate 10 times", {36}},
        {"healer", "Use Health potion 10 times", {37}},
    };
}

}  // namespace game
