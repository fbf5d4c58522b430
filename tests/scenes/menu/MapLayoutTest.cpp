#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerPreferences.h"
#include "game/menu_scene/MapHandler.h"
#include "game/menu_scene/MapLocationUnlocked.h"
#include "scenes/menu/MapLayout.h"
#include "scenes/menu/SideViewRig.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Rect;
using test::SideViewRig;

struct Piece {
    std::string name;
    Rect rect;
    int location = -1;  // the marker it belongs to, if any
};

struct MapLayoutTest : ::testing::Test {
    MapView view;
    SideViewRig rig{[this](GameObject* canvas) {
        view = BuildMapView(canvas);
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};

    GameObject* root() const { return view.group->gameObject(); }
    GameObject* Marker(int i) const { return view.markers[static_cast<std::size_t>(i)]->gameObject(); }
    static Rect RectOf(const GameObject* o) {
        return const_cast<GameObject*>(o)->rectTransform()->canvasRect();
    }

    void Open(const std::vector<int>& open) {
        for (game::LocationData& d : SideViewRig::profile().locationData) d.locationUnlocked = false;
        for (int i : open)
            SideViewRig::profile().locationData[static_cast<std::size_t>(i)].locationUnlocked = true;
        view.handler->Initialise();
        view.handler->ShowImed();
        h.Frame();
    }
    // Every drawing of the land (mountains, woods, marsh, sea, frost, the compass) and every
    // stone of every road.
    std::vector<Piece> Art() const {
        std::vector<Piece> art;
        GameObject* land = root()->Find("Land");
        for (int i = 0; i < land->childCount(); ++i) {
            GameObject* o = land->child(i);
            if (o->name().rfind("Feature ", 0) == 0) art.push_back({o->name(), RectOf(o)});
            if (o->name().rfind("Road", 0) == 0)
                for (int s = 0; s < o->childCount(); ++s) art.push_back({o->name(), RectOf(o->child(s))});
        }
        return art;
    }
};

std::string Describe(const Piece& p) {
    return p.name + " at " + std::to_string(p.rect.x) + "," + std::to_string(p.rect.y);
}

// Every location open, so every name, padlock, emblem and road is where it would ever be: no
// name or padlock covers another name, a padlock, another location's emblem, a road or the land's
// drawings, and every name stays on the chart.
TEST_F(MapLayoutTest, NamesAndPadlocksStandClearOfEachOtherAndOfTheArt) {
    Open({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::vector<Piece> names, locks, emblems;
    for (int i = 0; i < game::kLocationCount; ++i) {
        const GameObject* name = Marker(i)->Find("Name");
        const GameObject* lock = Marker(i)->Find("Lock");
        ASSERT_NE(name, nullptr) << i;
        ASSERT_NE(lock, nullptr) << i;
        names.push_back({"name of " + std::to_string(i), RectOf(name), i});
        locks.push_back({"padlock of " + std::to_string(i), RectOf(lock), i});
        emblems.push_back({"emblem of " + std::to_string(i), RectOf(Marker(i)), i});
    }
    const std::vector<Piece> art = Art();
    const auto count = [&art](const char* prefix) {
        return std::count_if(art.begin(), art.end(),
                             [prefix](const Piece& p) { return p.name.rfind(prefix, 0) == 0; });
    };
    ASSERT_GT(count("Feature "), 10) << "the land's drawings";
    ASSERT_GT(count("Road"), 9 * 2) << "the roads' stones";

    std::vector<Piece> obstacles = art;
    obstacles.insert(obstacles.end(), names.begin(), names.end());
    obstacles.insert(obstacles.end(), locks.begin(), locks.end());
    obstacles.insert(obstacles.end(), emblems.begin(), emblems.end());
    const Rect chart = RectOf(root()->Find("Chart"));
    int clashes = 0;
    for (const std::vector<Piece>* kind : {&names, &locks}) {
        for (const Piece& p : *kind) {
            EXPECT_TRUE(chart.ContainsRect(p.rect)) << Describe(p) << " leaves the chart";
            for (const Piece& o : obstacles) {
                if (o.name == p.name) continue;  // itself
                // A padlock sits on its own emblem; a name beside it.
                if (o.location == p.location && o.name.rfind("emblem", 0) == 0) continue;
                if (o.location == p.location && o.name.rfind("padlock", 0) == 0 && kind == &names) {
                    EXPECT_FALSE(p.rect.Overlaps(o.rect)) << Describe(p) << " touches its own padlock";
                    continue;
                }
                if (p.rect.Overlaps(o.rect)) {
                    ++clashes;
                    ADD_FAILURE() << Describe(p) << " overlaps " << Describe(o);
                }
            }
        }
    }
    EXPECT_EQ(clashes, 0);
    // The padlock lies inside its emblem, so the roads, which stop short of the emblem, miss it.
    for (int i = 0; i < game::kLocationCount; ++i)
        EXPECT_TRUE(
            emblems[static_cast<std::size_t>(i)].rect.ContainsRect(locks[static_cast<std::size_t>(i)].rect))
            << i;
}

// A closed location is neither drawn nor tappable: no emblem of it, faint or not, is painted on
// the chart, no road leads to it, and a tap where it would lie reaches no marker.
TEST_F(MapLayoutTest, OnlyOpenLocationsAreOnTheChart) {
    const std::vector<int> open{0, 1, 2, 8, 9};
    Open(open);
    std::vector<int> taps(game::kLocationCount, 0);
    for (int i = 0; i < game::kLocationCount; ++i)
        view.markers[static_cast<std::size_t>(i)]->button->AddListener(
            [&taps, i] { ++taps[static_cast<std::size_t>(i)]; });
    for (int i = 0; i < game::kLocationCount; ++i) {
        SCOPED_TRACE(i);
        const bool isOpen = std::find(open.begin(), open.end(), i) != open.end();
        const engine::Sprite* emblem = view.markers[static_cast<std::size_t>(i)]->emblem->sprite;
        ASSERT_NE(emblem, nullptr);
        int drawn = 0;
        float alpha = 0;
        for (const auto& c : h.lastFrame().commands)
            if (c.kind == engine::DrawCommand::Kind::Sprite && c.sprite &&
                c.sprite->path() == emblem->path()) {
                ++drawn;
                alpha = c.color.a;
            }
        EXPECT_EQ(drawn, isOpen ? 1 : 0);
        if (isOpen) {
            EXPECT_FLOAT_EQ(alpha, 1);
        }
        EXPECT_EQ(Marker(i)->activeInHierarchy(), isOpen);
    }
    // Taps where every closed location lies.
    for (int i : {3, 4, 5, 6, 7}) h.TapCanvas(RectOf(Marker(i)).center());
    EXPECT_EQ(taps, std::vector<int>(game::kLocationCount, 0));
    // Of the roads only those between two open locations are there.
    for (const game::MapHandler::Road& r : view.handler->roads) {
        const bool both = std::find(open.begin(), open.end(), r.from) != open.end() &&
                          std::find(open.begin(), open.end(), r.to) != open.end();
        EXPECT_EQ(r.road->activeInHierarchy(), both) << r.from << "-" << r.to;
    }
    EXPECT_EQ(view.handler->roads.size(), 9u);
    // The tappable open location answers a tap.
    h.TapCanvas(RectOf(Marker(2)).center());
    EXPECT_EQ(taps[2], 1);
}

}  // namespace
}  // namespace scenes
