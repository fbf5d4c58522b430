#pragma once
// The battle rig plus what a visit needs: the shipped content tables, the audio service with named
// clips, a fake advert service, the Game scene's own visit cards and, when asked for, its
// controller, all built and wired by the scene's own builders.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "clients/game_services/IGameServicesClient.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/core/GameData.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/BloodSplatter.h"
#include "game/game_scene/DungeonPanel.h"
#include "game/game_scene/Footsteps.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/LeavePrompt.h"
#include "game/game_scene/LocationPanel.h"
#include "game/game_scene/WinLooseHandler.h"
#include "game/services/AudioHandler.h"
#include "scenes/game/battle/BattleRig.h"

namespace battletest {

// Clips named after their sound, shared by every test of the process so that they outlive
// whatever audio source last held them.
inline const engine::AudioClip* NamedClip(const std::string& name) {
    static std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
    auto& clip = clips[name];
    if (!clip) clip = std::make_unique<engine::AudioClip>(name, std::vector<float>(441, 0.1f));
    return clip.get();
}

// A fake advert service: ready or not, and what it was asked to play.
struct FakeAds {
    bool ready = false;
    int asked = 0;
    int shown = 0;
    game::E_Equipment lastReward = game::E_Equipment::None;
};

struct VisitRig : BattleRig {
    game::AudioHandler* audio = nullptr;
    game::DBHandler* db = nullptr;
    scenes::VisitCards cards;
    game::DungeonPanel* room = nullptr;
    game::Footsteps* feet = nullptr;
    game::LeavePrompt* leave = nullptr;
    engine::Button* enter = nullptr;
    engine::Button* leaveButton = nullptr;
    engine::Button* leaveYes = nullptr;
    engine::Button* leaveNo = nullptr;
    game::LocationPanel* titleCard = nullptr;
    engine::Button* setOff = nullptr;
    game::WinLooseHandler* result = nullptr;
    game::BloodSplatter* strip = nullptr;
    game::GameUIManager* ui = nullptr;
    FakeAds ads;

    // Without the controller nothing starts by itself on the first frame.
    VisitRig(engine::Scene& scene, bool withController) : BattleRig(scene) {
        db = scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
        game::ContentTables::Get().AssignTo(*db);
        cards = scenes::BuildVisitCards(canvas);

        result = cards.result;
        strip = result->bloodSplatterBig;
        result->isAdLoaded = [this] {
            ++ads.asked;
            return ads.ready;
        };
        result->showAd = [this](game::E_Equipment reward) {
            ++ads.shown;
            ads.lastReward = reward;
        };

        room = cards.room;
        feet = room->footsteps;
        leave = room->leavePrompt;
        enter = room->button->GetComponent<engine::Button>();
        leaveButton = ButtonAt(room->gameObject(), "Leave");
        leaveYes = ButtonAt(leave->gameObject(), "Yes");
        leaveNo = ButtonAt(leave->gameObject(), "No");
        titleCard = cards.titleCard;
        setOff = titleCard->button->GetComponent<engine::Button>();

        BuildAudio(scene);

        if (!withController) return;
        scene.NewObject("AchievementHandler", nullptr, false)->AddComponent<game::AchievementHandler>();
        ui = scenes::AddVisitController(scene, screen, cards);
    }

    // The scene's button named `name` under `root`, however deep; a layout that lost it fails the
    // test at once.
    static engine::Button* ButtonAt(GameObject* root, const std::string& name) {
        if (engine::Button* button = FindButton(root, name)) return button;
        throw std::runtime_error("no button " + name + " under " + root->name());
    }
    static engine::Button* FindButton(GameObject* o, const std::string& name) {
        if (o->name() == name)
            if (auto* button = o->GetComponent<engine::Button>()) return button;
        for (int i = 0; i < o->childCount(); ++i)
            if (engine::Button* button = FindButton(o->child(i), name)) return button;
        return nullptr;
    }

    // The audio service with a clip for every sound the visit's steps play.
    void BuildAudio(engine::Scene& scene) {
        GameObject* o = scene.NewObject("AudioHandler", nullptr, false);
        for (int i = 0; i < game::AudioHandler::kSourceCount; ++i) o->AddComponent<engine::AudioSource>();
        audio = o->AddComponent<game::AudioHandler>();
        audio->themeMusic = NamedClip("menu");
        audio->gameMusic = NamedClip("visit");
        audio->battleMusic = {NamedClip("battle")};
        audio->footsteps = {NamedClip("footstep")};
        audio->flag = NamedClip("flag");
        audio->enemyReveal = NamedClip("enemyReveal");
        audio->battleWon = NamedClip("battleWon");
        audio->battleLost = NamedClip("battleLost");
        audio->skull = NamedClip("skull");
        audio->weaponReward = NamedClip("weaponReward");
        audio->weaponUpgrade = NamedClip("weaponUpgrade");
        audio->spellReward = NamedClip("spellReward");
        audio->rewardMap = NamedClip("rewardMap");
        audio->levelUp = NamedClip("levelUp");
        audio->CountLists();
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
