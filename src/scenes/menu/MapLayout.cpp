/*
 * Draws the world map from fixed tables of points: the chart and its edges first, then on a land
 * layer the decorations, the roads, a faint emblem at each location and last the real markers, so
 * that later pieces lie over earlier ones. The location index ties it together, since it selects
 * the point, the emblem, the name and the position in the returned marker list. Roads are computed
 * from the same points, so moving a location moves its roads too. The finished markers go both to
 * the MapHandler component and to the caller, which attaches the clicks.
 */
#include "scenes/menu/MapLayout.h"

#include <array>
#include <cmath>
#include <string>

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

// Where each location lies: the eight main ones wind up the chart from the south, the forest
// lies off to the east and the castle in the frozen north-west.
constexpr std::array<Vec2, game::kLocationCount> kMarkers{{
    {300, 340},
    {720, 490},
    {330, 670},
    {700, 850},
    {310, 1030},
    {690, 1200},
    {330, 1380},
    {660, 1560},
    {905, 1010},
    {290, 1690},
}};

// The roads, as pairs of location indices.
constexpr std::array<std::array<int, 2>, 9> kRoads{
    {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {3, 8}, {6, 9}}};

// A square decoration: `at` is its centre and `side` both its width and its height.
struct Feature {
    const char* sprite;
    Vec2 at;
    float side;
};

// The count must match the list. One too small does not compile; one too large leaves entries with
// a null sprite, which the string concatenation in BuildMapView cannot take.
constexpr std::array<Feature, 17> kFeatures{{
    {"Map/Mountains", {880, 650}, 210},
    {"Map/Mountains", {150, 880}, 190},
    {"Map/Mountains", {900, 1400}, 180},
    {"Map/Mountains", {520, 1715}, 130},
    {"Map/PineTree", {990, 1130}, 80},
    {"Map/PineTree", {840, 1120}, 70},
    {"Map/PineTree", {1000, 900}, 70},
    {"Map/PineTree", {790, 960}, 60},
    {"Map/Swamp", {140, 600}, 90},
    {"Map/Swamp", {500, 560}, 70},
    {"Map/Waves", {880, 290}, 90},
    {"Map/Waves", {990, 360}, 70},
    {"Map/Waves", {560, 260}, 60},
    {"Map/Snowflake", {110, 1730}, 60},
    {"Map/Snowflake", {450, 1740}, 50},
    {"Map/Compass", {910, 1690}, 150},
    {"Map/Mountains", {500, 1270}, 120},
}};

// A road of small square stones from one marker's edge to the other's.
void BuildRoad(GameObject* parent, int from, int to) {
    const Vec2 a = kMarkers[static_cast<std::size_t>(from)];
    const Vec2 b = kMarkers[static_cast<std::size_t>(to)];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // 0.62 of the side is 93 units from the marker's centre, a little more than the 75 to its
    // edge, so the first and last stones stand clear of the emblem on a level or upright road.
    const float clear = kMarkerSide * 0.62f;
    // Rounds down the number of 34-unit steps between the two clearances. Road 0-1 has dx = 420
    // and dy = 150, so its length is about 446; 446 - 186 = 260 gives 7 steps, hence 8 stones
    // about 37 apart. Points much closer than the clearances give a negative count, and the loop
    // then draws nothing.
    const int stones = static_cast<int>((length - 2 * clear) / 34);
    for (int i = 0; i <= stones; ++i) {
        // Turns the stone's number into a fraction of the whole road, from clear / length to 1 -
        // clear / length. With zero steps the single stone goes to the middle, which also avoids
        // dividing by zero.
        const float f =
            (clear + (length - 2 * clear) * (stones == 0 ? 0.5f : float(i) / float(stones))) / length;
        MakeImage(parent, "Road" + std::to_string(from) + "-" + std::to_string(to), kOrigin,
                  {a.x + dx * f, a.y + dy * f}, {12, 12}, pal::kBronze);
    }
}

// Joins the icon folder and the file name. The names are numbered from 1, so location index 0 asks
// for icon 1.
std::string EmblemSprite(int index) {
    return game::DBHandler::GetAssetLocation(game::E_ResourceType::locationIcon) +
           game::DBHandler::GetNameToLoad(game::E_ResourceType::locationIcon, index + 1);
}

game::MapLocationUnlocked* BuildMarker(GameObject* parent, int index, const std::string& name) {
    const std::string number = std::to_string(index + 1);
    engine::Image* emblem =
        MakeImage(parent, "Location" + number, kOrigin, kMarkers[static_cast<std::size_t>(index)],
                  {kMarkerSide, kMarkerSide}, Color::White(), EmblemSprite(index));
    // The emblem doubles as the button's click area, so it has to be a raycast target.
    emblem->raycastTarget = true;
    GameObject* marker = emblem->gameObject();
    marker->AddComponent<engine::Button>();
    MakeText(marker, "Name", name, kBottom, {0, -30}, {300, 52}, 38, pal::kBone, engine::FontStyle::Display);
    GameObject* lock =
        MakeImage(marker, "Lock", {1, 0}, {-14, 14}, {64, 64}, Color::White(), "UI/Padlock")->gameObject();
    auto* location = marker->AddComponent<game::MapLocationUnlocked>();
    // The id is the index from 0, not the number in the object's name. WireMap passes it on to
    // LocationClicked, so it must be set before the scene wires the map.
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
    // Each edge is centred on the chart's border, 4 units inside and 4 outside. Adding kEdge to
    // the lengths makes the strips meet at the corners: the top one is 1038 wide and ends at 519,
    // the same as the outer side of the right one, 515 + 4.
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

    // The layer is pinned by its lower-left corner, so the table points can be used as they are.
    // On a 1080 by 1920 canvas the chart covers x from 25 to 1055 and y from 190 to 1790, and new
    // points have to fall inside that.
    GameObject* land = MakeUI(root, "Land", kOrigin, {0, 0}, {1080, 1920}, kOrigin);
    for (const Feature& f : kFeatures)
        MakeImage(land, std::string("Feature ") + f.sprite, kOrigin, f.at, {f.side, f.side}, Color::White(),
                  f.sprite);
    for (const auto& road : kRoads) BuildRoad(land, road[0], road[1]);
    // Every location's place is drawn on the chart, faint, whether or not its marker is out yet.
    for (int i = 0; i < game::kLocationCount; ++i)
        MakeImage(land, "Place" + std::to_string(i + 1), kOrigin, kMarkers[static_cast<std::size_t>(i)],
                  {kMarkerSide, kMarkerSide}, Color{1, 1, 1, 0.1f}, EmblemSprite(i));

    const auto& locations = game::ContentTables::Get().locationDB._locations;
    for (int i = 0; i < game::kLocationCount; ++i) {
        // A table shorter than kLocationCount leaves the remaining markers with an empty name
        // instead of reading past its end.
        const std::string name =
            i < static_cast<int>(locations.size()) ? locations[static_cast<std::size_t>(i)].locationName : "";
        // Appending in index order keeps markers[i] the marker of location i.
        v.markers.push_back(BuildMarker(land, i, name));
    }

    v.back = MakeMenuButton(root, "BackButton", "Back", {0, 0}, {180, 95}, {280, 100}, pal::kIron, 56);
    MakeText(root, "Hint", "Tap a location to set out", {1, 0}, {-300, 95}, {560, 60}, 40, pal::kAsh);

    v.handler = root->AddComponent<game::MapHandler>();
    // The list is assigned, not moved, because the caller still needs v.markers to attach the
    // clicks.
    v.handler->mapLocations = v.markers;
    return v;
}

}  // namespace scenes
