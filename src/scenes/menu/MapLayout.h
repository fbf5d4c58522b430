#pragma once
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {
class MapHandler;
class MapLocationUnlocked;
}  // namespace game

namespace scenes {

// The world map's parts that the menu controller drives or wires.
struct MapView {
    engine::CanvasGroup* group = nullptr;
    game::MapHandler* handler = nullptr;  // on the view's own object
    engine::Button* back = nullptr;
    std::vector<game::MapLocationUnlocked*> markers;  // by location index; each carries its button
};

// The drawn map of the realm: a chart with mountains, woods, marsh, frost and sea, dotted roads
// between the locations, and one marker per location (its emblem, its name and a lock shown
// while it cannot be entered). The view starts hidden.
MapView BuildMapView(engine::GameObject* canvas);

}  // namespace scenes
