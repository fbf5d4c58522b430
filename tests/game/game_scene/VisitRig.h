#pragma once
// The battle rig plus what a visit needs: the shipped content tables, the result screen and the
// scene controller, wired as the Game scene wires them.
#include <memory>

#include "../battle/BattleRig.h"
#include "clients/game_services/IGameServicesClient.h"
#include "engine/render/Resources.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/core/GameData.h"
#include "game/game_scene/BloodSplatter.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/WinLooseHandler.h"

namespace battletest {

// A fake advert service: ready or not, and what it was asked to play.
struct FakeAds {
    bool ready = false;
    int asked = 0;
    int shown = 0;
    game::E_Equipment lastReward = game::E_Equipment::None;
};

struct VisitRig : BattleRig {
    game::DBHandler* db = nullptr;
    game::WinLooseHandler* result = nullptr;
    game::BloodSplatter* strip = nullptr;
    game::GameUIManager* ui = nullptr;
    FakeAds ads;

    // Without the controller nothing starts by itself on the first frame.
    VisitRig(engine::Scene& scene, bool withController) : BattleRig(scene) {
        db = scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
        game::ContentTables::Get().AssignTo(*db);
        board->dirtyTiles = GameObject::Create("DirtyTiles", board->gameObject());
        board->dirtyTiles->SetActive(false);

        GameObject* screen = UI(canvas, "Result");
        screen->AddComponent<engine::CanvasGroup>();
        ImageOn(screen, "Shade");
        GameObject* stripObj = UI(screen, "Strip");
        ImageOn(stripObj, "Splatter");
        strip = stripObj->AddComponent<game::BloodSplatter>(1080.0f, 1400.0f);
        result = screen->AddComponent<game::WinLooseHandler>();
        result->bloodSplatterBig = strip;
        result->winBloodSplatter = engine::Resources::LoadSprite("Battle/blood_win");
        result->looseBloodSplatter = engine::Resources::LoadSprite("Battle/blood_loose");
        engine::Text** lines[9] = {&result->text1, &result->text2, &result->text3,
                                   &result->text4, &result->text5, &result->text6,
                                   &result->text7, &result->text8, &result->text9};
        for (engine::Text** line : lines) *line = TextOn(screen, "Line");
        result->progressBar = UI(screen, "Experience");
        result->progressBarRT = UI(result->progressBar, "Fill")->rectTransform();
        GameObject* flag = UI(screen, "Flag");
        result->adFlag = flag->rectTransform();
        result->adFlagText = TextOn(flag, "Noun");
        result->adFlagText2 = TextOn(flag, "Verb");
        result->adFlagText3 = TextOn(flag, "Article");
        result->isAdLoaded = [this] {
            ++ads.asked;
            return ads.ready;
        };
        result->showAd = [this](game::E_Equipment reward) {
            ++ads.shown;
            ads.lastReward = reward;
        };

        if (!withController) return;
        scene.NewObject("AchievementHandler", nullptr, false)->AddComponent<game::AchievementHandler>();
        ui = scene.NewObject("GameUIManager", nullptr, false)->AddComponent<game::GameUIManager>();
        ui->mainGamePanel = panel;
        ui->winLooseHandler = result;
        ui->itemPanel = itemPanel;
        ui->creatureImage = panel->creatureImage;
        ui->creatureImageAttack = attackIcon;
        ui->creatureImageAttackText = attackText;
    }

    // A visit of the location at `index`, as the map would start it.
    std::unique_ptr<game::GameData> Visit(int index) {
        game::Location loc;
        loc.locationInfo = db->GetLocation(index);
        loc.locationData = &pp->locationData[static_cast<std::size_t>(index)];
        return std::make_unique<game::GameData>(true, loc);
    }
};

}  // namespace battletest
