/*
 * Puts the title, an emblem and an empty progress bar on one canvas, then adds a GameLoader
 * component and gives it the bar's rectangle. Nothing here moves the bar: its width starts at 0
 * and is left to whoever holds that rectangle.
 */
#include "scenes/loader/LoaderScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/menu_scene/GameLoader.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

void BuildLoaderScene(engine::Scene& scene, const Services&) {
    engine::GameObject* canvas = MakeCanvas(scene, "Canvas");
    MakeBackdrop(canvas, "Background", palette::kNight);
    MakeImage(canvas, "Emblem", {0.5f, 0.5f}, {0, 260}, {560, 560}, engine::Color::White(),
              "UI/LoaderEmblem");
    MakeText(canvas, "Title", "Murkdelve", {0.5f, 0.5f}, {0, -150}, {1040, 280}, 200, palette::kBone,
             engine::FontStyle::Display);

    // The bar grows rightwards from the left end of its track.
    const engine::Vec2 barAnchor{0.5f, 0.24f};
    MakeImage(canvas, "BarFrame", barAnchor, {0, 0}, {800, 84}, palette::kIron);
    MakeImage(canvas, "BarTrack", barAnchor, {0, 0}, {770, 56}, palette::kPit);
    engine::Image* bar = MakeImage(canvas, "LoadingBar", barAnchor, {-375, 0}, {0, 40}, palette::kEmber);
    // With the pivot on the left edge, a change of width leaves that edge at -375, which is 10
    // units inside the track's left end at -385. A full bar with the same margin on the right is
    // 750 wide.
    bar->gameObject()->rectTransform()->pivot = {0, 0.5f};
    MakeText(canvas, "Caption", "Loading", barAnchor, {0, -100}, {800, 80}, 46, palette::kAsh);

    engine::GameObject* loader = engine::GameObject::CreateUI("Loader", canvas);
    auto* gameLoader = loader->AddComponent<game::GameLoader>();
    gameLoader->loadingBar = bar->gameObject()->rectTransform();
}

}  // namespace scenes
