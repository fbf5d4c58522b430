/*
 * Builds the quests view: a parchment sheet with a masked, scrolling column, and a trophy button
 * beside the heading. No quest is listed here; the QuestPanel receives the column and a function
 * that makes one blank entry.
 */
#include "scenes/menu/QuestsViewLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "game/achievements/QuestItem.h"
#include "game/achievements/QuestPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/SideView.h"

namespace scenes {

namespace {

using engine::GameObject;

// Also sets the text box, which is 20 lower than the entry and so keeps 10 clear above and below.
constexpr float kEntryHeight = 220;
constexpr float kSheetWidth = 1000;

// One entry: the quest's picture on the left, its text beside it, a rule below.
game::QuestItem* make_quest_entry(GameObject* list) {
    // The entry is 1000 - 40 = 960 wide. The picture spans 30 to 180 and the text 210 to 930, so
    // margins and gap are all 30.
    GameObject* entry = MakeUI(list, "Quest", kTop, {0, 0}, {kSheetWidth - 40, kEntryHeight}, kTop);
    auto* item = entry->AddComponent<game::QuestItem>();
    item->questImage = MakeImage(entry, "Picture", {0, 0.5f}, {105, 0}, {150, 150}, engine::Color::White());
    item->questImage->preserveAspect = true;
    item->questDescription = MakeText(entry, "Text", "", {0, 0.5f}, {570, 0}, {720, kEntryHeight - 20}, 36,
                                      kInk, engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    MakeImage(entry, "Rule", kBottom, {0, 1}, {kSheetWidth - 120, 2}, {0.55f, 0.45f, 0.30f, 0.6f});
    return item;
}

}  // namespace

QuestsView BuildQuestsView(GameObject* canvas) {
    const SideView frame = MakeSideView(canvas, "Quests", "Quests");
    QuestsView view{frame.group, frame.back};

    // The sheet of parchment the list scrolls on; a drag anywhere on it scrolls.
    GameObject* sheet =
        MakeFrame(frame.root, "Sheet", kBottom, {0, 880}, {kSheetWidth + 12, 1680}, kParchment);
    GameObject* viewport = MakeUI(sheet, "Viewport", kCentre, {0, 0}, {kSheetWidth, 1668});
    engine::Image* paper = viewport->AddComponent<engine::Image>();
    paper->color = kParchment;
    // Clips entries that scroll past the viewport's edges.
    viewport->AddComponent<engine::RectMask>();
    view.list = viewport->AddComponent<engine::ScrollRect>();
    // Starts with no height because it has no entries; hung from its top edge, it grows downwards.
    GameObject* entries = MakeUI(viewport, "Entries", kTop, {0, 0}, {kSheetWidth, 0}, kTop);
    auto* layout = entries->AddComponent<engine::VerticalLayout>();
    layout->paddingTop = layout->paddingBottom = 10;
    view.list->content = entries->rectTransform();

    view.panel = frame.root->AddComponent<game::QuestPanel>();
    // The same rectangle the ScrollRect moves, so entries placed in it scroll with it.
    view.panel->questHolder = entries->rectTransform();
    view.panel->questItem = make_quest_entry;

    // The game-services list of the same achievements.
    view.achievements =
        MakeIconButton(frame.root, "Achievements", "UI/Trophy", {1, 1}, {-95, -85}, {120, 120});
    // A local copy of the pointer for the listener to capture, since `view` itself is gone once
    // this function returns.
    game::QuestPanel* panel = view.panel;
    view.achievements->AddListener([panel] { panel->AchievementsClicked(); });
    return view;
}

}  // namespace scenes
