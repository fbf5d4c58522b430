/*
 * Builds the spell confirmation panel and wires it to its ActionPanel component. The picture and
 * texts start empty and are handed to the component along with four spell sprites, and the two
 * buttons pass the player's answer back to it.
 */
#include "scenes/game/ActionPanelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ActionPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/game/BoardLayout.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

game::ActionPanel* BuildActionPanel(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "ActionPanel", {0.5f, 0}, {0, kBoardCentreY}, {920, 920});
    root->AddComponent<engine::CanvasGroup>();
    GameObject* frame = MakeFrame(root, "Frame", kCentre, {0, 0}, {920, 920});
    engine::Image* image = MakeImage(frame, "Picture", kTop, {0, -190}, {220, 220}, Color::White());
    image->preserveAspect = true;
    engine::Text* title =
        MakeText(frame, "Title", "", kTop, {0, -350}, {800, 90}, 64, pal::kGold, engine::FontStyle::Display);
    // Heights from the frame's centre: picture 380 to 160, title 155 to 65, description 25 to
    // -145, question -155 to -225, buttons -315 to -425. A taller description runs into the
    // question.
    engine::Text* desc = MakeText(frame, "Description", "", kCentre, {0, -60}, {760, 170}, 40, pal::kBone);
    engine::Text* use = MakeText(frame, "Question", "", kCentre, {0, -190}, {760, 70}, 46, pal::kBone,
                                 engine::FontStyle::Display);
    engine::Button* yes = MakeButton(frame, "Yes", "YES", kBottom, {-190, 90}, {300, 110},
                                     Color{0.20f, 0.36f, 0.16f, 1}, pal::kBone, 48);
    engine::Button* no =
        MakeButton(frame, "No", "NO", kBottom, {190, 90}, {300, 110}, pal::kBlood, pal::kBone, 48);
    // The guard is placed relative to the board's centre, which is why the root stands at
    // kBoardCentreY.
    GuardSwipeStrip(root);
    auto* panel = root->AddComponent<game::ActionPanel>();
    panel->actionImage = image;
    panel->actionText = title;
    panel->actionDescText = desc;
    panel->actionUseText = use;
    // The spell buttons in BattlePanelLayout.cpp load the same four paths, so change a picture in
    // both places.
    panel->healSprite = engine::Resources::LoadSprite("Battle/potion");
    panel->ShuffleSprite = engine::Resources::LoadSprite("Battle/shuffle");
    panel->SpawnSprite = engine::Resources::LoadSprite("Battle/summon");
    panel->annihilateSprite = engine::Resources::LoadSprite("Battle/annihilate");
    yes->AddListener([panel] { panel->YesToAction(); });
    no->AddListener([panel] { panel->NoToAction(); });
    return panel;
}

}  // namespace scenes
