/*
 * Builds the story view and wires it to its StoryPanel: the panel receives the widgets it fills
 * in, the page and skip buttons call the panel, and the runner gets the panel as its view. The
 * view is built hidden, with its texts empty.
 */
#include "scenes/menu/StoryPanelLayout.h"

#include "clients/story/IStoryRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu_scene/StoryPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/MenuKit.h"

namespace scenes {

namespace pal = palette;

game::StoryPanel* BuildStoryPanel(engine::GameObject* canvas, clients::IStoryRunner* runner) {
    engine::CanvasGroup* group = MakeView(canvas, "Story", false);
    engine::GameObject* root = group->gameObject();

    // The whole page turns the page.
    engine::Image* page = MakeBackdrop(root, "Page", pal::kNight);
    page->raycastTarget = true;
    // The button sits on the backdrop itself, so it needs the raycastTarget set above to receive
    // taps.
    auto* turn = page->gameObject()->AddComponent<engine::Button>();

    engine::GameObject* frame = MakeFrame(root, "PictureFrame", kTop, {0, -560}, {800, 800});
    engine::Image* picture = MakeImage(frame, "Picture", kCentre, {0, 0}, {740, 740}, engine::Color::White());
    // Pictures that are not square keep their proportions inside the 740 square.
    picture->preserveAspect = true;

    engine::GameObject* textFrame = MakeFrame(root, "TextFrame", kBottom, {0, 560}, {980, 640});
    engine::Text* text = MakeText(textFrame, "Text", "", kCentre, {0, 0}, {900, 580}, 54, pal::kBone,
                                  engine::FontStyle::Body, engine::TextAlign::UpperLeft);

    engine::Text* number = MakeText(root, "PageNumber", "", {0, 0}, {150, 140}, {220, 60}, 44, pal::kAsh);
    engine::GameObject* hint =
        MakeText(root, "ContinueHint", "Tap to read on", kBottom, {0, 140}, {600, 60}, 44, pal::kAsh)
            ->gameObject();
    engine::Button* skip =
        MakeMenuButton(root, "SkipButton", "Skip", {1, 1}, {-150, -90}, {220, 96}, pal::kIron, 52);

    auto* panel = root->AddComponent<game::StoryPanel>();
    panel->runner = runner;
    panel->group = group;
    panel->picture = picture;
    panel->pageText = text;
    panel->pageNumber = number;
    panel->continueHint = hint;
    // Starts hidden; the panel keeps the pointer so that it can bring the hint back.
    hint->SetActive(false);
    turn->AddListener([panel] { panel->Tap(); });
    skip->AddListener([panel] { panel->SkipStory(); });
    // Comes last, so the runner is handed a panel with its fields and listeners already in place.
    // A null runner is allowed: the panel is still built and returned, with no runner set.
    if (runner) runner->SetView(panel);
    return panel;
}

}  // namespace scenes
