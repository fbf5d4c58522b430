/*
 * Puts together the equipped-item panel as a framed square at the board's height and hands its
 * parts to a game::ItemPanel. The name, picture, class and description start empty and are reached
 * later through the pointers stored on that component. The small icons and levels belong to the
 * battle panel, so that panel has to be built first.
 */
#include "scenes/game/ItemPanelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ItemPanel.h"
#include "game/battle/MainGameManager.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/game/BattlePanelLayout.h"
#include "scenes/game/BoardLayout.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

game::ItemPanel* BuildItemPanel(GameObject* overlay, const BattlePanel& b) {
    GameObject* itemRoot = MakeUI(overlay, "ItemPanel", {0.5f, 0}, {0, kBoardCentreY}, {920, 920});
    itemRoot->AddComponent<engine::CanvasGroup>();
    GameObject* itemFrame = MakeFrame(itemRoot, "Frame", kCentre, {0, 0}, {920, 920});
    engine::Text* itemName = MakeText(itemFrame, "Name", "", kTop, {0, -75}, {800, 90}, 60, pal::kGold,
                                      engine::FontStyle::Display);
    engine::Image* itemImage = MakeImage(itemFrame, "Picture", kCentre, {0, 175}, {250, 250}, Color::White());
    itemImage->preserveAspect = true;
    engine::Image* itemClass = MakeImage(itemFrame, "Class", kCentre, {250, 250}, {100, 100}, Color::White());
    itemClass->preserveAspect = true;
    engine::Text* itemDesc =
        MakeText(itemFrame, "Description", "", kCentre, {0, -55}, {780, 170}, 38, pal::kBone);
    MakeText(itemFrame, "LevelCaption", "LEVEL", kCentre, {0, -175}, {480, 40}, 28, pal::kAsh);
    // The back is 6 units larger than the track on each side, (492 - 480) / 2 and (42 - 30) / 2,
    // which shows as a rim.
    MakeImage(itemFrame, "LevelBack", kCentre, {0, -220}, {492, 42}, pal::kDimBronze);
    MakeImage(itemFrame, "LevelTrack", kCentre, {0, -220}, {480, 30}, Color{0.06f, 0.045f, 0.04f, 1});
    // Starts with no width at x = -240, the left end of the 480-wide track (-480 / 2), so a full
    // bar is 480 wide.
    engine::Image* levelFill =
        MakeImage(itemFrame, "LevelBar", {0.5f, 0.5f}, {-240, -220}, {0, 30}, pal::kGold);
    // With the pivot on the left edge, added width grows to the right only; a centred pivot would
    // push half of it out of the track.
    levelFill->gameObject()->rectTransform()->pivot = {0, 0.5f};
    engine::Button* close =
        MakeButton(itemFrame, "Close", "CLOSE", kBottom, {0, 75}, {340, 100}, pal::kBlood, pal::kBone, 44);
    close->AddListener([] {
        // Looked up at each press, because BuildGameScene creates the manager after this panel.
        if (game::MainGameManager::Instance) game::MainGameManager::Instance->HideEquippedITem();
    });
    auto* itemPanel = itemRoot->AddComponent<game::ItemPanel>();
    itemPanel->itemLevelBarTR = levelFill->gameObject()->rectTransform();
    itemPanel->itemName = itemName;
    itemPanel->itemDescription = itemDesc;
    itemPanel->itemImage = itemImage;
    itemPanel->itemClass = itemClass;
    itemPanel->smallWeaponIcon = b.weaponIcon;
    itemPanel->smallShieldIcon = b.shieldIcon;
    itemPanel->weaponLevel = b.weaponLevel;
    itemPanel->shieldLevel = b.shieldLevel;
    GuardSwipeStrip(itemRoot);
    return itemPanel;
}

}  // namespace scenes
