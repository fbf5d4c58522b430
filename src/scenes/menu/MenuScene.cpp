#include "scenes/menu/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildMenuScene(engine::Scene& scene, const Services&) {
    engine::GameObject* canvas = MakeCanvas(scene, "Canvas");
    MakeBackdrop(canvas, "Background", palette::kNight);
    MakeText(canvas, "Title", "Murkdelve", {0.5f, 0.8f}, {0, 0}, {1040, 280}, 200, palette::kBone,
             engine::FontStyle::Display);
    MakeText(canvas, "Subtitle", "Chain the tiles. Slay what dwells below.", {0.5f, 0.8f}, {0, -175},
             {960, 100}, 52, palette::kAsh);
    MakeImage(canvas, "Emblem", {0.5f, 0.5f}, {0, -50}, {560, 560}, engine::Color::White(), "UI/MenuEmblem");

    MakeImage(canvas, "FightFrame", {0.5f, 0.2f}, {0, 0}, {584, 194}, palette::kIron);
    engine::Button* fight = MakeButton(canvas, "FightButton", "Fight", {0.5f, 0.2f}, {0, 0}, {560, 170},
                                       palette::kBlood, palette::kBone, 96);
    fight->AddListener([] { engine::SceneManager::LoadScene(kGameScene); });
}

}  // namespace scenes
