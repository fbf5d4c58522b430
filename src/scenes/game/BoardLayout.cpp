#include "scenes/game/BoardLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;

void BuildBackground(engine::Scene& scene) {
    GameObject* canvas = MakeCanvas(scene, "BackgroundCanvas", -10);
    MakeBackdrop(canvas, "Night", palette::kNight);
    // The gate's faintness is in its colour (art picks), not in a translucent draw.
    MakeImage(canvas, "Gate", {0.5f, 0}, {0, kBoardCentreY}, {1060, 1060}, Color::White(), "Battle/dungeon");
    // The well the board sits in.
    MakeFrame(canvas, "BoardWell", {0.5f, 0}, {0, kBoardCentreY}, {960, 960},
              Color{0.045f, 0.035f, 0.045f, 1}, 8);
}

game::BoardRig BuildBoard(engine::Scene& scene) {
    GameObject* boardHolder = scene.NewObject("Board", nullptr, false);
    // The board sits 0.17 units below its holder's centre, at the rig's scale.
    const float holderY = (kBoardCentreY - 960) / 100.0f + 0.17f * game::kBoardScale;
    return game::BuildBoardRig(boardHolder, {0, holderY, 0});
}

void BuildSwipeStrip(GameObject* overlay) {
    game::BuildSwipeArea(overlay, {0, kTilesBottom - kSwipeHeight, 1080, kSwipeHeight});
}

void MarkSwipeStrip(GameObject* botPanel) {
    // Faint by colour, a shade off the panel's fill; it sits between the panel's top edge and
    // the player's row.
    constexpr Color kBand{0.13f, 0.10f, 0.11f, 1};
    constexpr Color kArrows{0.40f, 0.35f, 0.31f, 1};
    constexpr float kBandWidth = 820, kBandHeight = 44, kArrowSide = 52;
    const float y = kTilesBottom - 55;
    GameObject* mark = MakeUI(botPanel, "SwipeMark", kBottom, {0, y}, {kBandWidth, kBandHeight});
    MakeImage(mark, "Band", kCentre, {0, 0}, {kBandWidth, kBandHeight}, kBand, "Board/SwipeBand");
    // A swipe to the right turns the board anticlockwise, one to the left clockwise.
    const float end = kBandWidth / 2 - kArrowSide / 2 - 6;
    MakeImage(mark, "TurnLeft", kCentre, {-end, 0}, {kArrowSide, kArrowSide}, kArrows, "Board/TurnClockwise");
    MakeImage(mark, "TurnRight", kCentre, {end, 0}, {kArrowSide, kArrowSide}, kArrows,
              "Board/TurnAnticlockwise");
}

void GuardSwipeStrip(GameObject* panelRoot) {
    engine::Image* guard =
        MakeImage(panelRoot, "SwipeGuard", kCentre, {0, kTilesBottom - kSwipeHeight - kBoardCentreY},
                  {1080, kSwipeHeight}, Color::Clear());
    guard->gameObject()->rectTransform()->pivot = {0.5f, 0};
    guard->raycastTarget = true;
}

}  // namespace scenes
