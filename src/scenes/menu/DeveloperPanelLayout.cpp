/*
 * Builds a hidden overlay with a grid of numbered buttons that call UnlockLocation on one
 * UnlockButtons component. The component is created before the grid, since each grid button's
 * listener keeps a pointer to it. The unlock-all and close buttons are returned without listeners,
 * for the scene to connect.
 */
#include "scenes/menu/DeveloperPanelLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerData.h"
#include "game/menu_scene/UnlockButtons.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/MenuKit.h"

namespace scenes {

namespace pal = palette;

DeveloperPanel BuildDeveloperPanel(engine::GameObject* canvas) {
    DeveloperPanel p;
    p.group = MakeView(canvas, "DeveloperPanel", false);
    engine::GameObject* root = p.group->gameObject();
    // As a raycast target the shade takes the clicks that miss the panel, so they do not reach the
    // menu below.
    MakeBackdrop(root, "Shade", pal::kShade)->raycastTarget = true;
    engine::GameObject* fill = MakeFrame(root, "Frame", kCentre, {0, 0}, {960, 1180});

    MakeText(fill, "Title", "Developer", kTop, {0, -90}, {900, 110}, 90, pal::kBone,
             engine::FontStyle::Display);
    MakeText(fill, "Caption", "Set the progress up to a location", kTop, {0, -190}, {900, 60}, 42, pal::kAsh);
    p.unlock = root->AddComponent<game::UnlockButtons>();
    p.unlock->locationText = MakeText(fill, "LocationText", "", kTop, {0, -720}, {900, 70}, 46, pal::kGold,
                                      engine::FontStyle::Body);

    for (int i = 0; i < game::kLocationCount; ++i) {
        // Five buttons to a row, 170 units apart: index 7 is column 2 of row 1, so x = -340 + 340
        // = 0 and y = -320 - 170 = -490. A third row would sit at -660 and run into the location
        // text at -720.
        const float x = -340.f + 170.f * static_cast<float>(i % 5);
        const float y = -320.f - 170.f * static_cast<float>(i / 5);
        engine::Button* b = MakeMenuButton(fill, "Unlock" + std::to_string(i + 1), std::to_string(i + 1),
                                           kTop, {x, y}, {136, 120}, i < 8 ? pal::kIron : pal::kBlood, 64);
        game::UnlockButtons* unlock = p.unlock;
        // The index is captured by value because i changes with each pass. The label shows i + 1,
        // while UnlockLocation gets the index counted from 0.
        b->AddListener([unlock, i] { unlock->UnlockLocation(i); });
        p.locations.push_back(b);
    }
    p.unlockAll =
        MakeMenuButton(fill, "UnlockAll", "Open every location", kTop, {0, -860}, {700, 110}, pal::kIron, 56);
    p.close = MakeMenuButton(fill, "CloseButton", "Close", kBottom, {0, 100}, {320, 100}, pal::kPit, 56);
    return p;
}

}  // namespace scenes
