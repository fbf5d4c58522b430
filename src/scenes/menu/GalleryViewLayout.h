#pragma once

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {
class GalleryPanel;
}

namespace scenes {

// The creature gallery: a button per location over a page that shows the realm's lore or one
// location with its picture, lore and ten creature tiles.
struct GalleryView {
    engine::CanvasGroup* group = nullptr;
    engine::Button* back = nullptr;
    game::GalleryPanel* panel = nullptr;
};
GalleryView BuildGalleryView(engine::GameObject* canvas);

// The lore page's text: how the realm came to be overrun.
extern const char* const kRealmLore;

}  // namespace scenes
