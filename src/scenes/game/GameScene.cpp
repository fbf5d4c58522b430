/*
 * Puts the Game scene together in one pass, from services and camera to the battle screen, the
 * visit's cards and the controller that moves between them. Two structs of pointers, BattleScreen
 * and VisitCards, carry the parts from the calls that make them to the calls that join them, so
 * the order in BuildGameScene matters.
 */
#include "scenes/game/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/VisitBackKey.h"
#include "game/services/AdHandler.h"
#include "scenes/SaveNoticeLayout.h"
#include "scenes/ServiceObjects.h"
#include "scenes/game/GameSceneParts.h"

namespace scenes {

namespace {

// The scene's own lookups and camera beside the long-lived services.
void add_scene_services(engine::Scene& scene, const Services& services) {
    AddServices(scene, services);
    // The surviving advert service takes this scene's offer off the result screen on close.
    if (game::AdHandler::ah)
        game::AdHandler::ah->hideAdFlag = [] {
            // Looks the controller up when the hook runs: it does not exist yet here, and may be
            // gone by then.
            if (game::GameUIManager::Instance) game::GameUIManager::Instance->HideAdFlag();
        };
    game::DBHandler* db = scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
    game::ContentTables::Get().AssignTo(*db);
    scene.NewObject("Main Camera", nullptr, false)->AddComponent<engine::Camera>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const Services& services) {
    add_scene_services(scene, services);
    BattleScreen screen = BuildBattleScreen(scene);
    const VisitCards cards = BuildVisitCards(screen.overlay);
    // Also fills screen.preview and screen.menu, so it takes the struct by non-const reference.
    WireBattleScreen(scene, screen);
    AddVisitController(scene, screen, cards);
    scene.NewObject("VisitBackKey", nullptr, false)->AddComponent<game::VisitBackKey>();
    BuildSaveFailureNotice(scene);
}

}  // namespace scenes
