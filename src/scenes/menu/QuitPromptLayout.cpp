/*
 * Lays out the question frame over a shade and wires its two buttons. The QuitPrompt component
 * goes on the view's own root and is given the menu first; the buttons then pass their presses to
 * its Yes and No, so no decision is taken here.
 */
#include "scenes/menu/QuitPromptLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu_scene/QuitPrompt.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/MenuKit.h"

namespace scenes {

namespace pal = palette;

game::QuitPrompt* BuildQuitPrompt(engine::GameObject* canvas, game::MenuHandler* menu) {
    engine::CanvasGroup* group = MakeView(canvas, "QuitPrompt", false);
    engine::GameObject* root = group->gameObject();
    // The menu below takes no presses while the question stands.
    MakeBackdrop(root, "Shade", pal::kShade)->raycastTarget = true;
    engine::GameObject* frame = MakeFrame(root, "Frame", kCentre, {0, 0}, {860, 560});
    MakeText(frame, "Question", "Leave the game?", kTop, {0, -110}, {800, 110}, 80, pal::kGold,
             engine::FontStyle::Display);
    MakeText(frame, "Detail", "Your progress is kept for your return.", kCentre, {0, 10}, {760, 120}, 44,
             pal::kBone);
    engine::Button* yes = MakeButton(frame, "Yes", "YES", kBottom, {-190, 90}, {300, 110},
                                     engine::Color{0.20f, 0.36f, 0.16f, 1}, pal::kBone, 48);
    engine::Button* no =
        MakeButton(frame, "No", "NO", kBottom, {190, 90}, {300, 110}, pal::kBlood, pal::kBone, 48);
    auto* prompt = root->AddComponent<game::QuitPrompt>();
    prompt->menu = menu;
    // Both listeners keep the bare component pointer. It stays good as long as the buttons do not
    // outlive the component, and all of them hang under the same root, so they should be taken
    // down together.
    yes->AddListener([prompt] { prompt->Yes(); });
    no->AddListener([prompt] { prompt->No(); });
    return prompt;
}

}  // namespace scenes
