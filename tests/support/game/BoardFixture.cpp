/*
 * Builds a playable board with its two combatants for tests. The board rig comes from the game's
 * own templates; the player and enemy are assembled by hand from bare objects, with just the
 * children and components set up here, and then linked to the board's manager.
 */
#include "support/game/BoardFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/Player.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GameBoardManager.h"

namespace testsupport {

using engine::GameObject;

namespace {

// Background, fill and label: the children the bar expects, in its order.
game::HealthBarManager* make_bar(GameObject* parent, game::E_PlayerType type) {
    auto* bar = GameObject::Create("Bar", parent);
    GameObject::Create("Back", bar)->AddComponent<engine::Image>();
    GameObject::Create("Fill", bar)->AddComponent<engine::Image>();
    GameObject::Create("Label", bar)->AddComponent<engine::Text>();
    // Added last, once the three children are in place.
    return bar->AddComponent<game::HealthBarManager>(type);
}

game::Player* make_player(GameObject* parent) {
    auto* o = GameObject::Create("Player", parent);
    GameObject::Create("Name", o)->AddComponent<engine::Text>();
    make_bar(o, game::E_PlayerType::Player);
    return o->AddComponent<game::Player>();
}

game::Enemy* make_enemy(GameObject* parent) {
    auto* o = GameObject::Create("Enemy", parent);
    GameObject::Create("Name", o)->AddComponent<engine::Text>();
    GameObject::Create("Picture", o)->AddComponent<engine::Image>();
    game::HealthBarManager* bar = make_bar(o, game::E_PlayerType::Enemy);
    auto* e = o->AddComponent<game::Enemy>();
    // The enemy is handed its bar explicitly, which is why make_bar returns it.
    e->health = bar;
    return e;
}

}  // namespace

BoardFixture BoardFixture::Build(engine::Vec3 position) {
    BoardFixture f;
    const game::BoardRig rig = game::BuildBoardRig(nullptr, position);
    f.root = rig.root;
    f.board = rig.manager;
    game::GameBoardManager* m = rig.manager;

    // A separate object with no parent, so it is not under f.root.
    auto* sides = GameObject::Create("Sides");
    f.player = make_player(sides);
    f.enemy = make_enemy(sides);
    m->player = f.player;
    m->enemy = f.enemy;
    // The link runs both ways for the enemy: the manager points to it and it points back.
    f.enemy->board = m;
    return f;
}

}  // namespace testsupport
