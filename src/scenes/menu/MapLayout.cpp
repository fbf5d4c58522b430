#include "scenes/menu/MapLayout.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/core/PlayerData.h"
#include "game/menu_scene/MapHandler.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/MenuKit.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

constexpr Vec2 kOrigin{0, 0};  // positions below are canvas points from the lower-left corner
// The markers, the faint places under them and the gap at the road ends all follow this side, so
// they change together.
constexpr float kMarkerSide = 150;

// Which side of its emblem a location's name stands on.
enum class NameSide { Below, Left, Right };

struct Place {
    Vec2 at;
    NameSide name;
};

// Where each location lies: the eight main ones wind up the chart from the south, the forest
// lies off to the east and the castle in the frozen north-west. Each name stands where no road,
// no other marker and no drawing of the land is.
constexpr std::array<Place, game::kLocationCount> kPlaces{{
    {{300, 340}, NameSide::Below},
    {{720, 490}, NameSide::Below},
    {{330, 670}, NameSide::Below},
    {{700, 850}, NameSide::Below},
    {{310, 1030}, NameSide::Below},
    {{690, 1200}, NameSide::Below},
    {{330, 1380}, NameSide::Below},
    {{660, 1560}, NameSide::Below},
    {{905, 1010}, NameSide::Left},
    {{290, 1690}, NameSide::Right},
}};
constexpr Vec2 kNameBox{280, 52};
constexpr float kNameGap = 16;

// The roads, as pairs of location indices.
constexpr std::array<std::array<int, 2>, 9> kRoads{
    {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {3, 8}, {6, 9}}};

// A square decoration: `at` is its centre and `side` both its width and its height.
struct Feature {
    const char* sprite;
    Vec2 at;
    float side;
};

constexpr std::array<Feature, 17> kFeatures{{
    {"Map/Mountains", {900, 620}, 190},
    {"Map/Mountains", {120, 790}, 160},
    {"Map/Mountains", {900, 1400}, 180},
    {"Map/Mountains", {740, 1730}, 120},
    {"Map/PineTree", {1010, 1200}, 80},
    {"Map/PineTree", {870, 1150}, 70},
    {"Map/PineTree", {1000, 900}, 70},
    {"Map/PineTree", {1020, 1070}, 60},
    {"Map/Swamp", {140, 600}, 90},
    {"Map/Swamp", {560, 520}, 60},
    {"Map/Waves", {880, 290}, 90},
    {"Map/Waves", {990, 360}, 70},
    {"Map/Waves", {560, 260}, 60},
    {"Map/Snowflake", {110, 1730}, 60},
    {"Map/Snowflake", {470, 1760}, 50},
    {"Map/Compass", {910, 1690}, 150},
    {"Map/Mountains", {540, 1370}, 90},
}};

// A road of small square stones from one marker's edge to the other's, under one object so the
// map can leave it off while either end is closed.
GameObject* build_road(GameObject* parent, int from, int to) {
    const Vec2 a = kPlaces[static_cast<std::size_t>(from)].at;
    const Vec2 b = kPlaces[static_cast<std::size_t>(to)].at;
    GameObject* road = MakeUI(parent, "Road" + std::to_string(from) + "-" + std::to_string(to), kOrigin,
                              {0, 0}, {1080, 1920}, kOrigin);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float clear = kMarkerSide * 0.62f;
    const int stones = static_cast<int>((length - 2 * clear) / 34);
    for (int i = 0; i <= stones; ++i) {
        const float f =
            (clear + (length - 2 * clear) * (stones == 0 ? 0.5f : float(i) / float(stones))) / length;
        MakeImage(road, "Stone" + std::to_string(i), kOrigin, {a.x + dx * f, a.y + dy * f}, {12, 12},
                  pal::kBronze);
    }
    return road;
}

std::string emblem_sprite(int index) {
    return game::DBHandler::GetAssetLocation(game::E_ResourceType::locationIcon) +
           game::DBHandler::GetNameToLoad(game::E_ResourceType::locationIcon, index + 1);
}

// The name beside the emblem, on the side its place asks for.
void build_name(GameObject* marker, const std::string& name, NameSide side) {
    const float sideways = kNameGap + kNameBox.x / 2;
    switch (side) {
        case NameSide::Below:
            MakeText(marker, "Name", name, kBottom, {0, -kNameGap / 2 - kNameBox.y / 2}, kNameBox, 38,
                     pal::kBone, engine::FontStyle::Display);
            break;
        case NameSide::Left:
            MakeText(marker, "Name", name, {0, 0.5f}, {-sideways, 0}, kNameBox, 38, pal::kBone,
                     engine::FontStyle::Display, engine::TextAlign::MiddleRight);
            break;
        case NameSide::Right:
            MakeText(marker, "Name", name, {1, 0.5f}, {sideways, 0}, kNameBox, 38, pal::kBone,
                     engine::FontStyle::Display, engine::TextAlign::MiddleLeft);
            break;
    }
}

game::MapLocationUnlocked* build_marker(GameObject* parent, int index, const std::string& name) {
    const std::string number = std::to_string(index + 1);
    const Place& place = kPlaces[static_cast<std::size_t>(index)];
    engine::Image* emblem = MakeImage(parent, "Location" + number, kOrigin, place.at,
                                      {kMarkerSide, kMarkerSide}, Color::White(), emblem_sprite(index));
    emblem->raycastTarget = true;
    GameObject* marker = emblem->gameObject();
    marker->AddComponent<engine::Button>();
    build_name(marker, name, place.name);
    // The padlock sits on the emblem's lower right, inside its square: clear of the name and of
    // the roads, which stop short of the emblem.
    GameObject* lock =
        MakeImage(marker, "Lock", kCentre, {40, -40}, {64, 64}, Color::White(), "UI/Padlock")->gameObject();
    auto* location = marker->AddComponent<game::MapLocationUnlocked>();
    location->locationID = index;
    location->emblem = emblem;
    location->lockBadge = lock;
    return location;
}

}  // namespace

MapView BuildMapView(GameObject* canvas) {
    MapView v;
    v.group = MakeView(canvas, "Map", false);
    GameObject* root = v.group->gameObject();
    // The menu's background shows around the chart; the chart is one fill inside four thin edges,
    // not nested full-size rectangles, since the software renderer pays for every pixel it fills.
    const Vec2 chartAt{0, 30}, chart{1030, 1600};
    constexpr float kEdge = 8;
    MakeImage(root, "Chart", kCentre, chartAt, chart, Color{0.15f, 0.12f, 0.09f, 1});
    MakeImage(root, "ChartTop", kCentre, {chartAt.x, chartAt.y + chart.y / 2}, {chart.x + kEdge, kEdge},
              pal::kBronze);
    MakeImage(root, "ChartBottom", kCentre, {chartAt.x, chartAt.y - chart.y / 2}, {chart.x + kEdge, kEdge},
              pal::kBronze);
    MakeImage(root, "ChartLeft", kCentre, {chartAt.x - chart.x / 2, chartAt.y}, {kEdge, chart.y + kEdge},
              pal::kBronze);
    MakeImage(root, "ChartRight", kCentre, {chartAt.x + chart.x / 2, chartAt.y}, {kEdge, chart.y + kEdge},
              pal::kBronze);
    MakeText(root, "Title", "The Realm", kTop, {0, -62}, {900, 120}, 96, pal::kBone,
             engine::FontStyle::Display);

    GameObject* land = MakeUI(root, "Land", kOrigin, {0, 0}, {1080, 1920}, kOrigin);
    for (const Feature& f : kFeatures)
        MakeImage(land, std::string("Feature ") + f.sprite, kOrigin, f.at, {f.side, f.side}, Color::White(),
                  f.sprite);
    // Only open locations are on the chart: no emblem, faint or not, and no road gives a closed
    // one away.
    std::vector<game::MapHandler::Road> roads;
    for (const auto& road : kRoads) roads.push_back({build_road(land, road[0], road[1]), road[0], road[1]});

    const auto& locations = game::ContentTables::Get().locationDB._locations;
    for (int i = 0; i < game::kLocationCount; ++i) {
        const std::string name =
            i < static_cast<int>(locations.size()) ? locations[static_cast<std::size_t>(i)].locationName : "";
        v.markers.push_back(build_marker(land, i, name));
    }

    v.back = MakeMenuButton(root, "BackButton", "Back", {0, 0}, {180, 95}, {280, 100}, pal::kIron, 56);
    MakeText(root, "Hint", "Tap a location to set out", {1, 0}, {-300, 95}, {560, 60}, 40, pal::kAsh);

    v.handler = root->AddComponent<game::MapHandler>();
    v.handler->mapLocations = v.markers;
    v.handler->roads = std::move(roads);
    return v;
}

}  // namespace scenes
