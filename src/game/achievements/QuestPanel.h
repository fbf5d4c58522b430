#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}

namespace game {

class QuestItem;

// The quests view's list: the 61 achievements told as quests in eleven groups, each opened by
// a short story entry. An entry is full once every achievement it stands for is earned, faded
// until then. The list is made when the panel starts, so achievements earned in a visit show
// the next time the menu comes up.
class QuestPanel : public engine::Component {
  public:
    struct QuestInfo {
        std::string imgName;       // the picture's name in the quest picture folder
        std::string description;   // the text shown
        std::vector<int> questID;  // the achievements the entry stands for
    };

    // Makes one entry as the last child of the given parent.
    engine::Template<QuestItem> questItem;
    engine::RectTransform* questHolder = nullptr;
    std::vector<QuestInfo> quests;

    QuestPanel();

    void Start() override;  // fills the list
    // The view's achievements button: opens the game-services list.
    void AchievementsClicked();

    // The 72 entries in list order.
    static std::vector<QuestInfo> AllQuests();
};

}  // namespace game
