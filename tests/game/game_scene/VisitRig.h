/*
 * Extends the battle fixture to a whole visit, from the title card through the room card and the
 * battle to the result screen. The constructor makes the database and the result screen, then the
 * audio service and both cards, and last, if asked, the controller, which is handed pointers to
 * the parts built before it. The enter and set-off buttons reach the controller through its static
 * Instance, the leave buttons go through the rig's own members, and advert calls end in the ads
 * record. Several callbacks capture the rig's address, so it must stay in place for as long as
 * they can run.
 */
#pragma once
// The battle rig plus what a visit needs: the shipped content tables, the result screen and the
// scene controller, wired as the Game scene wires them.
#include <map>
#include <memory>
#include <string>

#include "../battle/BattleRig.h"
#include "clients/game_services/IGameServicesClient.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Resources.h"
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

namespace battletest {

// Clips named after their sound, shared by every test of the process so that they outlive
// whatever audio source last held them.
inline const engine::AudioClip* NamedClip(const std::string& name) {
    // The map holds owning pointers, so a clip's address stays the same while later names are
    // added.
    static std::map<std::string, std::unique_ptr<engine::AudioClip>> clips;
    // Indexing inserts an empty entry for a new name, which the next line fills; a known name
    // gives back the same clip, so tests can compare pointers.
    auto& clip = clips[name];
    if (!clip) clip = std::make_unique<engine::AudioClip>(name, std::vector<float>(441, 0.1f));
    return clip.get();
}

// A button with a face that takes presses, at `position` on the canvas's centre.
inline engine::Button* ButtonOn(GameObject* parent, const std::string& name, engine::Vec2 position,
                                engine::Vec2 size = {200, 100}) {
    GameObject* o = UI(parent, name);
    o->rectTransform()->Set({0.5f, 0.5f}, position, size);
    // A press is caught by the image, so the button needs one with raycastTarget on.
    o->AddComponent<engine::Image>()->raycastTarget = true;
    return o->AddComponent<engine::Button>();
}

// A full-size picture that takes every press, so nothing below a shown card is reached.
inline engine::Image* CoverOn(GameObject* parent, const std::string& name) {
    GameObject* o = UI(parent, name);
    // Stretching fills the parent only, so the parent has to be stretched as well for the cover to
    // span the canvas.
    o->rectTransform()->Stretch();
    auto* image = o->AddComponent<engine::Image>();
    image->raycastTarget = true;
    return image;
}

// A fake advert service: ready or not, and what it was asked to play.
struct FakeAds {
    // Read at the moment of the question, so a test may change it after the rig is built.
    bool ready = false;
    // Counts the questions whether an advert is loaded, whatever the answer was.
    int asked = 0;
    int shown = 0;
    // Stays None until an advert is shown, then holds the reward of the latest one.
    game::E_Equipment lastReward = game::E_Equipment::None;
};

// The pointers refer to components living on scene objects; the rig never deletes them, so they
// are of use only while the scene is loaded.
struct VisitRig : BattleRig {
    game::AudioHandler* audio = nullptr;
    game::DungeonPanel* room = nullptr;
    game::Footsteps* feet = nullptr;
    game::LeavePrompt* leave = nullptr;
    engine::Button* enter = nullptr;
    engine::Button* leaveButton = nullptr;
    engine::Button* leaveYes = nullptr;
    engine::Button* leaveNo = nullptr;
    game::LocationPanel* titleCard = nullptr;
    engine::Button* setOff = nullptr;
    game::DBHandler* db = nullptr;
    game::WinLooseHandler* result = nullptr;
    game::BloodSplatter* strip = nullptr;
    // Stays null when the rig is built without the controller.
    game::GameUIManager* ui = nullptr;
    FakeAds ads;

    // Without the controller nothing starts by itself on the first frame.
    VisitRig(engine::Scene& scene, bool withController) : BattleRig(scene) {
        db = scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
        // The tables must be in the database before Visit() looks a location up in it.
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
        // Pointers to the nine separate fields let one loop fill them; the objects all share the
        // name "Line", so a test tells them apart by field and not by name.
        engine::Text** lines[9] = {&result->text1, &result->text2, &result->text3,
                                   &result->text4, &result->text5, &result->text6,
                                   &result->text7, &result->text8, &result->text9};
        for (engine::Text** line : lines) *line = TextOn(screen, "Line");
        result->reasonText = TextOn(screen, "Reason");
        result->progressBar = UI(screen, "Experience");
        result->progressBarRT = UI(result->progressBar, "Fill")->rectTransform();
        GameObject* flag = UI(screen, "Flag");
        result->adFlag = flag->rectTransform();
        result->adFlagText = TextOn(flag, "Noun");
        result->adFlagText2 = TextOn(flag, "Verb");
        result->adFlagText3 = TextOn(flag, "Article");
        // Captures the rig and not a copy of the flag, so the answer follows ads.ready.
        result->isAdLoaded = [this] {
            ++ads.asked;
            return ads.ready;
        };
        // Only records the request: no advert plays and no reward is handed over here.
        result->showAd = [this](game::E_Equipment reward) {
            ++ads.shown;
            ads.lastReward = reward;
        };

        // These three come before the controller block, which copies room and titleCard; run
        // later, they would leave the controller with null pointers.
        BuildAudio(scene);
        BuildRoomCard();
        BuildTitleCard();

        // Leaving here keeps ui null and does not set the board's battleEndListener, so no
        // controller hears of a battle's end.
        if (!withController) return;
        scene.NewObject("AchievementHandler", nullptr, false)->AddComponent<game::AchievementHandler>();
        ui = scene.NewObject("GameUIManager", nullptr, false)->AddComponent<game::GameUIManager>();
        ui->mainGamePanel = panel;
        ui->winLooseHandler = result;
        ui->itemPanel = itemPanel;
        ui->creatureImage = panel->creatureImage;
        ui->creatureImageAttack = attackIcon;
        ui->creatureImageAttackText = attackText;
        ui->dungeonPanel = room;
        ui->locationPanel = titleCard;
        // Connects the board to the controller, which is how the end of a battle leads on to the
        // rest of the visit.
        board->battleEndListener = ui;
    }

    // The audio service with a clip for every sound the visit's steps play.
    void BuildAudio(engine::Scene& scene) {
        GameObject* o = scene.NewObject("AudioHandler", nullptr, false);
        // The sources are on the object before the handler joins them.
        for (int i = 0; i < game::AudioHandler::kSourceCount; ++i) o->AddComponent<engine::AudioSource>();
        audio = o->AddComponent<game::AudioHandler>();
        audio->themeMusic = NamedClip("menu");
        audio->gameMusic = NamedClip("visit");
        // With a single clip in the list, a pick from it has one possible outcome, so a test can
        // name the clip it expects; the footsteps list works the same way.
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
        // Comes last, once both lists hold their clips.
        audio->CountLists();
    }

    // Backdrop (child 0), picture (child 1), text, bar, footprints, button, leave control.
    void BuildRoomCard() {
        GameObject* card = UI(canvas, "Room");
        card->rectTransform()->Stretch();
        card->AddComponent<engine::CanvasGroup>();
        // The panel is given no pointer to the backdrop or the picture, so their place among the
        // children matters: a child added ahead of them would shift both.
        CoverOn(card, "Backdrop");
        ImageOn(card, "Picture");
        engine::Text* text = TextOn(card, "Description");
        GameObject* bar = UI(card, "Progress");
        GameObject* feetObj = UI(card, "Footsteps");
        engine::Image* left = ImageOn(UI(feetObj, "Left"), "Foot");
        engine::Image* right = ImageOn(UI(feetObj, "Right"), "Foot");
        feet = feetObj->AddComponent<game::Footsteps>(left, right);
        enter = ButtonOn(card, "Enter", {0, -800});
        // The button exists in rigs without a controller too; the check makes a press do nothing
        // there.
        enter->AddListener([] {
            if (game::GameUIManager::Instance) game::GameUIManager::Instance->ShowBoard();
        });
        // Created before the prompt, so that the prompt and its full-size shade lie over this
        // button.
        leaveButton = ButtonOn(card, "Leave", {-400, 850}, {120, 120});
        GameObject* promptObj = UI(card, "LeavePrompt");
        promptObj->rectTransform()->Stretch();
        promptObj->AddComponent<engine::CanvasGroup>();
        // The shade is the prompt's first child, which keeps Yes and No above it and within reach.
        CoverOn(promptObj, "Shade");
        leaveYes = ButtonOn(promptObj, "Yes", {-200, 0});
        leaveNo = ButtonOn(promptObj, "No", {200, 0});
        leave = promptObj->AddComponent<game::LeavePrompt>();
        // The listeners read the leave member when pressed, not now, so it has to keep pointing at
        // the prompt of this rig.
        leaveButton->AddListener([this] { leave->Ask(); });
        leaveYes->AddListener([this] { leave->Yes(); });
        leaveNo->AddListener([this] { leave->No(); });
        // The panel is added when its children exist, and its references are filled in right
        // after, before any frame runs.
        room = card->AddComponent<game::DungeonPanel>();
        room->footsteps = feet;
        room->button = enter->gameObject();
        room->progressBarRT = bar->rectTransform();
        room->dungeonDescText = text;
        room->leavePrompt = leave;
    }

    // Backdrop (child 0), the card with name, picture and description, the button.
    void BuildTitleCard() {
        GameObject* root = UI(canvas, "Title");
        root->rectTransform()->Stretch();
        root->AddComponent<engine::CanvasGroup>();
        CoverOn(root, "Backdrop");
        engine::Image* cardImage = ImageOn(root, "Card");
        engine::Image* picture = ImageOn(cardImage->gameObject(), "Picture");
        engine::Image* plate = ImageOn(cardImage->gameObject(), "Plate");
        // A translucent piece: a finished fade-in has to bring it to 0.8 and not to full alpha.
        plate->color = {0.2f, 0.1f, 0.1f, 0.8f};
        engine::Text* name = TextOn(cardImage->gameObject(), "Name");
        engine::Text* text = TextOn(cardImage->gameObject(), "Description");
        setOff = ButtonOn(root, "SetOff", {0, -700});
        // As with the enter button, a press without a controller has no effect.
        setOff->AddListener([] {
            if (game::GameUIManager::Instance) game::GameUIManager::Instance->ExitLocationPanel();
        });
        // The picture and the plate go in through the constructor; the button and the two texts
        // are set as fields afterwards.
        titleCard = root->AddComponent<game::LocationPanel>(cardImage->gameObject()->rectTransform(), picture,
                                                            std::vector<engine::Image*>{plate});
        titleCard->button = setOff->gameObject();
        titleCard->locationName = name;
        titleCard->locationText = text;
    }

    // A visit of the location at `index`, as the map would start it.
    std::unique_ptr<game::GameData> Visit(int index) {
        // The index is zero-based and must be valid both in the database and in the profile's
        // list; nothing checks it here.
        game::Location loc;
        loc.locationInfo = db->GetLocation(index);
        // Points at the profile's own entry and not at a copy, so what is written through it lands
        // in the profile, and the visit must not be used after the profile is gone.
        loc.locationData = &pp->locationData[static_cast<std::size_t>(index)];
        // The caller owns the result and has to keep it alive while the visit uses it.
        return std::make_unique<game::GameData>(true, loc);
    }
};

}  // namespace battletest
