/*
 * Lays out a full-screen card over the battle screen: a room picture with its text, a progress
 * bar, two footprints, and buttons to enter or leave. BuildDungeonPanel makes the parts from back
 * to front, keeps the pointers its helpers return, and hands them to DungeonPanel at the end.
 * Enter goes through GameUIManager to the board, while Leave only raises the question, whose
 * answers go to LeavePrompt.
 */
#include "scenes/game/DungeonPanelLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/game_scene/DungeonPanel.h"
#include "game/game_scene/Footsteps.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/LeavePrompt.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

namespace {

constexpr float kPictureY = -440;  // from the top edge
constexpr float kPictureSide = 700;
constexpr Vec2 kFoot{96, 132};
// At 132 tall, the feet span 279 to 411 above the edge, which clears the Enter button's top at 190
// + 70 = 260.
constexpr float kFeetY = 345;  // from the bottom edge, where each walk starts

// How far the player has come: a track with the filled part growing from its left end.
engine::RectTransform* build_progress_bar(GameObject* root) {
    MakeText(root, "ProgressCaption", "HOW DEEP YOU HAVE COME", kTop, {0, -1050}, {900, 44}, 32, pal::kAsh);
    engine::Image* track = MakeImage(root, "ProgressTrack", kTop, {0, -1110}, {936, 64}, pal::kDimBronze);
    engine::Image* inner = MakeImage(track->gameObject(), "Inner", kCentre, {0, 0}, {914, 48}, pal::kPit);
    // Starts at zero width, 7 units inside the pit; the same gap on the right leaves room for 914
    // - 14 = 900.
    engine::Image* fill = MakeImage(inner->gameObject(), "Fill", {0, 0.5f}, {7, 0},
                                    {0, game::DungeonPanel::kProgressBarHeight}, pal::kEmber);
    // With the pivot on the left edge a change of width moves only the right end; a centred pivot
    // would spread the bar both ways.
    fill->gameObject()->rectTransform()->pivot = {0, 0.5f};
    return fill->gameObject()->rectTransform();
}

// The two footprints side by side; each walk starts them from here.
game::Footsteps* build_footsteps(GameObject* root) {
    GameObject* feet = MakeUI(root, "Footsteps", kBottom, {0, kFeetY}, {300, kFoot.y});
    engine::Image* left = nullptr;
    engine::Image* right = nullptr;
    // The sign of x picks both the name and the pointer, so each pointer is set exactly once.
    for (const float x : {-60.0f, 60.0f}) {
        // The picture sits inside a holder so that mirroring the right foot flips the picture
        // alone and leaves the holder's own axes as they are.
        GameObject* holder = MakeUI(feet, x < 0 ? "Left" : "Right", kCentre, {x, 0}, kFoot);
        engine::Image* foot =
            MakeImage(holder, "Foot", kCentre, {0, 0}, kFoot, Color::White(), "Visit/footprint");
        (x < 0 ? left : right) = foot;
    }
    // One picture serves both feet: the right one is its mirror image.
    right->gameObject()->rectTransform()->localScale = {-1, 1, 1};
    return feet->AddComponent<game::Footsteps>(left, right);
}

// "Leave this place?" with yes and no, over everything on the card.
game::LeavePrompt* build_leave_prompt(GameObject* root) {
    GameObject* prompt = MakeUI(root, "LeavePrompt", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    prompt->AddComponent<engine::CanvasGroup>();
    engine::Image* shade = MakeBackdrop(prompt, "Shade", pal::kShade);
    shade->raycastTarget = true;  // the card below takes no presses while the question stands
    GameObject* frame = MakeFrame(prompt, "Frame", kCentre, {0, 0}, {860, 560});
    MakeText(frame, "Question", "Leave this place?", kTop, {0, -110}, {800, 110}, 80, pal::kGold,
             engine::FontStyle::Display);
    MakeText(frame, "Detail", "You turn back and walk out to the gates.", kCentre, {0, 10}, {760, 120}, 44,
             pal::kBone);
    engine::Button* yes = MakeButton(frame, "Yes", "YES", kBottom, {-190, 90}, {300, 110},
                                     Color{0.20f, 0.36f, 0.16f, 1}, pal::kBone, 48);
    engine::Button* no =
        MakeButton(frame, "No", "NO", kBottom, {190, 90}, {300, 110}, pal::kBlood, pal::kBone, 48);
    auto* leave = prompt->AddComponent<game::LeavePrompt>();
    // Both listeners keep a bare pointer to the component, so the buttons must stay under the
    // prompt that carries it.
    yes->AddListener([leave] { leave->Yes(); });
    no->AddListener([leave] { leave->No(); });
    return leave;
}

}  // namespace

game::DungeonPanel* BuildDungeonPanel(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "DungeonPanel", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    root->AddComponent<engine::CanvasGroup>();
    // Child 0 carries the tweens, child 1 is the room picture. Opaque: the card covers the
    // battle screen beneath it.
    engine::Image* backdrop = MakeBackdrop(root, "Backdrop", pal::kNight);
    backdrop->raycastTarget = true;
    // Hung from the backdrop, not the root: as a child of the root it would take index 1 from the
    // room picture.
    MakeFrame(backdrop->gameObject(), "PictureFrame", kTop, {0, kPictureY},
              {kPictureSide + 36, kPictureSide + 36}, pal::kPit, 10);
    // Zero alpha keeps the picture unseen until something raises it.
    engine::Image* picture =
        MakeImage(root, "RoomPicture", kTop, {0, kPictureY}, {kPictureSide, kPictureSide}, Color{1, 1, 1, 0});
    picture->preserveAspect = true;

    engine::Text* description =
        MakeText(root, "Description", "", kTop, {0, -900}, {940, 200}, 54, pal::kBone);
    engine::RectTransform* bar = build_progress_bar(root);
    game::Footsteps* feet = build_footsteps(root);

    engine::Button* enter =
        MakeButton(root, "Enter", "ENTER", kBottom, {0, 190}, {560, 140}, pal::kBlood, pal::kBone, 64);
    enter->AddListener([] {
        // The manager is looked up at each press, not when the card is built; with none present
        // the press does nothing.
        if (game::GameUIManager::Instance) game::GameUIManager::Instance->ShowBoard();
    });

    engine::Button* leave = MakeIconButton(root, "Leave", "Visit/leave", {0, 1}, {100, -100}, {110, 110});
    MakeText(leave->gameObject(), "Label", "LEAVE", kBottom, {0, -26}, {160, 40}, 30, pal::kAsh);

    // Made after the other children of the root, so that the question lies over them.
    game::LeavePrompt* prompt = build_leave_prompt(root);
    leave->AddListener([prompt] { prompt->Ask(); });

    // The fields are filled only after the component is added, so nothing it runs while being
    // added can count on them.
    auto* panel = root->AddComponent<game::DungeonPanel>();
    panel->footsteps = feet;
    panel->button = enter->gameObject();
    panel->progressBarRT = bar;
    panel->dungeonDescText = description;
    panel->leavePrompt = prompt;
    return panel;
}

}  // namespace scenes
