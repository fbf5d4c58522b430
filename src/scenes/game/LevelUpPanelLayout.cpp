#include "scenes/game/LevelUpPanelLayout.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/LevelUpPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

namespace {

// A spear is held at its butt (the picture's upper left corner) and turned so that the four
// points fan out above the flag, under the laurel.
struct SpearPose {
    float side;
    float turn;
};
constexpr std::array<SpearPose, 4> kSpears{SpearPose{595, 153.9f}, SpearPose{405, 156.7f},
                                           SpearPose{367, 112.4f}, SpearPose{506, 133.8f}};

}  // namespace

game::LevelUpPanel* BuildLevelUpPanel(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "LevelUpPanel", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    // Laid out clear and letting touches through; while it shows, it holds them.
    AddGroup(root, false);
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = pal::kNight;
    backdrop->raycastTarget = true;

    // Children 0 to 3: the spears, at their starting places; child 4: the flag, below sight.
    const game::LevelUpPanel defaults;
    for (std::size_t i = 0; i < kSpears.size(); ++i) {
        const float side = kSpears[i].side;
        engine::Image* spear =
            MakeImage(root, "Spear" + std::to_string(i), kCentre, defaults.spearStartPos[i], {side, side},
                      Color::White(), "Rewards/spear");
        engine::RectTransform* rt = spear->gameObject()->rectTransform();
        rt->pivot = {0.04f, 0.96f};
        rt->localEulerAngles.z = kSpears[i].turn;
    }
    GameObject* flag =
        MakeUI(root, "Flag", kCentre, {0, game::LevelUpPanel::kFlagLow}, {640, 640}, {0.5f, 1});
    MakeImage(flag, "Banner", kCentre, {0, 0}, {640, 640}, Color::White(), "Rewards/level_flag");
    // The caption hangs on the cloth, clear of the rod above it.
    engine::Text* caption = MakeText(flag, "Caption", "LEVEL UP", kTop, {0, -156}, {300, 70}, 54, pal::kGold,
                                     engine::FontStyle::Display);
    engine::Text* number =
        MakeText(flag, "Number", "", kCentre, {0, -10}, {420, 280}, 260, pal::kBone, engine::FontStyle::Body);
    MakeImage(root, "Laurel", kCentre, {0, 520}, {380, 380}, Color::White(), "Battle/level");

    auto* panel = root->AddComponent<game::LevelUpPanel>();
    panel->textNum = number;
    panel->textDesc = caption;
    return panel;
}

}  // namespace scenes
