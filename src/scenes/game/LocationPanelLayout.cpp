/*
 * Lays out the title card shown over the battle screen and hands its parts to a LocationPanel. The
 * backdrop comes first and the card and button over it; the name, picture and description plate
 * are children of the card, so they move with it. The texts and picture start empty and are
 * reached later through the pointers stored on the panel.
 */
#include "scenes/game/LocationPanelLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/LocationPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

namespace {

constexpr engine::Vec2 kCardSize{940, 1440};
// Centred here, the 1440 high card reaches from 600 below the middle of the screen to 840 above
// it.
constexpr float kCardY = 120;  // above the centre, leaving room for the button below

}  // namespace

game::LocationPanel* BuildLocationPanel(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "LocationPanel", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    root->AddComponent<engine::CanvasGroup>();
    // Child 0 carries the fade. Opaque: the card covers the battle screen beneath it.
    engine::Image* backdrop = MakeBackdrop(root, "Backdrop", pal::kNight);
    // Takes the presses that miss the button, so they do not reach the board.
    backdrop->raycastTarget = true;

    engine::Image* card =
        MakeImage(root, "Card", kCentre, {0, kCardY}, kCardSize, Color::White(), "Visit/card");
    // The picture is stretched to exactly kCardSize, whatever its own proportions.
    card->preserveAspect = false;
    GameObject* face = card->gameObject();

    engine::Text* name = MakeText(face, "Name", "", kTop, {0, -140}, {840, 150}, 104, Color::Clear(),
                                  engine::FontStyle::Display);
    engine::Image* picture = MakeImage(face, "Picture", kCentre, {0, 150}, {600, 600}, Color::White());
    picture->preserveAspect = true;

    // The description reads light on a dark plate, which fades in with the card.
    engine::Image* plateOuter = MakeImage(face, "Plate", kBottom, {0, 200}, {820, 330}, kTitlePlateEdgeColor);
    // Smaller than the outer plate by 16 each way, which leaves an 8 unit edge showing all round.
    engine::Image* plate =
        MakeImage(plateOuter->gameObject(), "Fill", kCentre, {0, 0}, {804, 314}, kTitlePlateColor);
    engine::Text* description =
        MakeText(plate->gameObject(), "Description", "", kCentre, {0, 0}, {740, 280}, 46, Color::Clear());

    engine::Button* setOff =
        MakeButton(root, "SetOff", "SET OFF", kBottom, {0, 110}, {560, 140}, pal::kBlood, pal::kBone, 60);
    setOff->AddListener([] {
        // The card is built before the controller, so the instance is looked up at each press.
        if (game::GameUIManager::Instance) game::GameUIManager::Instance->ExitLocationPanel();
    });

    auto* panel = root->AddComponent<game::LocationPanel>(face->rectTransform(), picture,
                                                          std::vector<engine::Image*>{plateOuter, plate});
    panel->button = setOff->gameObject();
    panel->locationText = description;
    panel->locationName = name;
    return panel;
}

}  // namespace scenes
