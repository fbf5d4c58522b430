/*
 * Checks the quest list and the panel that shows it. The list tests walk AllQuests as plain data:
 * a story entry opens each group, and the entries after it stand for one achievement each, with
 * pictures and texts matching the handler's. The panel tests put a DBHandler, a holder and an item
 * template in place, set flags or a short list, and run frames, because the panel builds its
 * entries when it starts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/achievements/QuestItem.h"
#include "game/achievements/QuestPanel.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/core/TestProfile.h"

namespace game {
namespace {

using Quests = std::vector<QuestPanel::QuestInfo>;
const std::string kRightQuote = "\u2019";

// The picture name is the mark that separates a story from an achievement entry.
bool IsStory(const QuestPanel::QuestInfo& q) {
    return q.imgName == "quest";
}

TEST(QuestList, ElevenStoriesEachStandForTheEntriesThatFollowThem) {
    const Quests quests = QuestPanel::AllQuests();
    ASSERT_EQ(quests.size(), 72u);
    int stories = 0;
    // The loop header has no step: j runs to the next story or the end, and i = j then starts the
    // next group there. The 72 entries are 11 stories and 61 achievements.
    for (std::size_t i = 0; i < quests.size();) {
        ASSERT_TRUE(IsStory(quests[i])) << "entry " << i + 1 << " should open a group";
        ++stories;
        std::set<int> told(quests[i].questID.begin(), quests[i].questID.end()), listed;
        std::size_t j = i + 1;
        for (; j < quests.size() && !IsStory(quests[j]); ++j) {
            // One id per entry, which also makes the [0] below valid.
            ASSERT_EQ(quests[j].questID.size(), 1u) << "entry " << j + 1;
            listed.insert(quests[j].questID[0]);
        }
        EXPECT_EQ(told, listed) << "the story of entry " << i + 1;
        i = j;
    }
    EXPECT_EQ(stories, 11);
}

TEST(QuestList, EveryAchievementHasItsOwnEntryWithItsPictureAndText) {
    std::set<int> seen;
    for (const auto& q : QuestPanel::AllQuests()) {
        if (IsStory(q)) continue;
        const int id = q.questID[0];
        EXPECT_TRUE(seen.insert(id).second) << id << " twice";
        EXPECT_EQ(q.imgName, AchievementHandler::QuestPicture(id)) << id;
        EXPECT_EQ(q.description, AchievementHandler::QuestText(id)) << id;
    }
    EXPECT_EQ(seen.size(), 61u);
}

TEST(QuestList, OnlyTheKingsGuardAndTheGravediggerSpeakWithCurlyApostrophes) {
    const Quests quests = QuestPanel::AllQuests();
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const std::string& text = quests[i].description;
        // Entries are numbered from 1 here, so these are the indices 33 and 57, and quests[11]
        // below is entry 12, which keeps its straight apostrophe.
        const bool curly = i + 1 == 34 || i + 1 == 58;
        EXPECT_EQ(text.find(kRightQuote) != std::string::npos, curly) << "entry " << i + 1;
        if (curly) {
            EXPECT_EQ(text.find('\''), std::string::npos) << "entry " << i + 1;
        }
    }
    EXPECT_NE(quests[11].description.find("You've"), std::string::npos);
}

TEST(QuestList, EveryPictureHasArt) {
    engine::ArtCatalog::Load(MURKDELVE_CONTENT_DIR "/art");
    for (const auto& q : QuestPanel::AllQuests())
        EXPECT_NE(engine::ArtCatalog::Find("Quests/" + q.imgName), nullptr) << q.imgName;
    // The catalog is shared by the whole process, so it is emptied again for the tests that
    // follow.
    engine::ArtCatalog::Clear();
}

// A panel filling a bare holder from a template of a picture and a label.
struct QuestPanelRig : test::TestProfile {
    engine::GameObject* holder = engine::GameObject::CreateUI("Holder", nullptr);
    QuestPanel* panel = nullptr;

    QuestPanelRig() {
        DBHandler* db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
        ContentTables::Get().AssignTo(*db);
        panel = engine::GameObject::Create("Quests")->AddComponent<QuestPanel>();
        panel->questHolder = holder->rectTransform();
        panel->questItem = [](engine::GameObject* parent) {
            engine::GameObject* o = engine::GameObject::CreateUI("Quest", parent);
            auto* item = o->AddComponent<QuestItem>();
            item->questImage = o->AddComponent<engine::Image>();
            item->questDescription = engine::GameObject::CreateUI("Text", o)->AddComponent<engine::Text>();
            return item;
        };
    }
    // Takes the entry's number in the list, from 1, and relies on the panel adding children in
    // list order.
    QuestItem* Entry(int number) { return holder->child(number - 1)->GetComponent<QuestItem>(); }
};

TEST(QuestPanel, APictureThatIsNotThereLeavesTheEntryBlankButStillTextAndColour) {
    QuestPanelRig rig;
    rig.prefs.achievements[5] = true;
    // Replaces the full list before the first frame, where the panel builds its entries. Flag 5
    // alone completes the first entry; the second needs 4 as well and is drawn at half alpha.
    rig.panel->quests = {{"no-such-picture", "Get your first weapon", {5}}, {"gear", "Again", {5, 4}}};
    rig.harness.Frame();
    ASSERT_EQ(rig.holder->childCount(), 2);
    EXPECT_EQ(rig.Entry(1)->questImage->sprite, nullptr);
    EXPECT_EQ(rig.Entry(1)->questDescription->text, "Get your first weapon");
    EXPECT_EQ(rig.Entry(1)->questImage->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(rig.Entry(1)->questDescription->color, (engine::Color{0, 0, 0, 1}));
    // One of two missing is not done.
    EXPECT_EQ(rig.Entry(2)->questImage->sprite, engine::Resources::LoadSprite("Quests/gear"));
    EXPECT_EQ(rig.Entry(2)->questImage->color, (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(rig.Entry(2)->questDescription->color, (engine::Color{0, 0, 0, 0.5f}));
}

TEST(QuestPanel, TheListIsMadeOnceWhenThePanelStarts) {
    QuestPanelRig rig;
    rig.harness.Frame();
    // Set after the first frame has built the list, so entry 13 keeps its half alpha, and the
    // later frames add no further entries.
    rig.prefs.achievements[0] = true;  // earned while the menu stays up
    rig.harness.Frames(3);
    EXPECT_EQ(rig.holder->childCount(), 72);
    EXPECT_EQ(rig.Entry(13)->questDescription->color.a, 0.5f);
}

}  // namespace
}  // namespace game
