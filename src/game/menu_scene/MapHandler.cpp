/*
 * Passes each map operation on to every marker in mapLocations and, on a reset, decides which
 * roads are drawn. Initialise has to come before Show, since it puts the open markers at scale 0,
 * from which they pop in.
 */
#include "game/menu_scene/MapHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/Location.h"
#include "game/menu_scene/MapLocationUnlocked.h"

namespace game {

void MapHandler::Initialise() {
    for (MapLocationUnlocked* marker : mapLocations) marker->Initialise();
    // Roads are switched only here, so a location opened later gets its roads at the next
    // Initialise.
    for (const Road& r : roads)
        if (r.road)
            r.road->SetActive(Location::IsLocationVisible(r.from) && Location::IsLocationVisible(r.to));
}

void MapHandler::Initialise(GameData&) {}

void MapHandler::Show() {
    for (MapLocationUnlocked* marker : mapLocations) marker->Show(engine::Random::Range(0.f, 1.f));
}

void MapHandler::ShowImed() {
    for (MapLocationUnlocked* marker : mapLocations) marker->ShowImed();
}

void MapHandler::Hide() {
    for (MapLocationUnlocked* marker : mapLocations) marker->StopAnim();
}

}  // namespace game
