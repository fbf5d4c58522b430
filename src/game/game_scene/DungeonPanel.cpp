/*
 * Drives the room card through one showing: Initialise fills it while its picture is transparent
 * and its button off, Show reveals it and starts two independent timelines, and Hide closes it.
 * One timeline is a one-second tween that feeds the picture's alpha through curCol; the other is a
 * sequence that waits, sets the footprints walking and at last turns the button on. Awake has to
 * come first, since it sets the count that the random line is drawn from. Initialise has to
 * precede each Show, because Show itself does not turn the button off.
 */
#include "game/game_scene/DungeonPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/LocationData.h"
#include "game/game_scene/Footsteps.h"
#include "game/game_scene/LeavePrompt.h"

namespace game {

// The array's size is fixed by kDescriptionCount, so change the constant together with the list: a
// shorter list would leave empty strings that can still be drawn, and a longer one would not
// compile.
DungeonPanel::DungeonPanel()
    : dungeonDescriptions{
          "You bravely adventure deeper underground...",
          "A slight smell of rotting meat lingers in the air.",
          "You hear soul-tearing screams coming from behind the walls.",
          "You stumble upon a huge pile of bones...they look human.",
          "Your moist clothing sticks to your skin in the most uncomfortable way.",
          "You hear leaves rustle behind you. Maybe it's just the wind...",
          "Darkness surrounds the area. You can't recall the last time you felt safe.",
          "The hair on your neck rises in the most unexpected way.",
          "You never felt so tired but you have to protect the realm.",
          "You grasp your weapon tightly knowing danger is never far.",
          "There is something glowing beneath the fog.",
          "Your equipment is starting to put a stain on your back.",
          "The wind carries the smell of death. An odor you know all too well...",
          "Your sweat is dripping down your brows and burn your eyes.",
          "You sense you are not alone as a growl echoes in the distance.",
          "The floor is cold and hard like your aging heart.",
          "Your weapon is sharp, cold and bloody.",
          "You sat down to enjoy a small meal but suddenly you encounter...",
          "Something lurks in the shadows...",
          "On the wall, the torch flickers with a small breeze.",
          "You have an itch you cannot scratch in the middle of your back.",
          "A shadow seems to hover near the end of the path.",
          "The sound of your footsteps interrupts a pack of rats feeding off a corpse.",
          "You spend the time hidden behind a cow carcass.",
          "A song to keeps repeating in your head and won’t go away.",
          "An old entrance was hidden behind a wall of leaves.",
          "You have the feeling you are being followed.",
          "Burning eyes seem to look at you in the dead of night. An owl perhaps?",
          "You find a wishing well, but it has been drained.",
          "Decomposing bodies are chained to the walls.",
          "A loose tile was hiding a low narrow path…",
          "An abrupt wind brings the smell of the cold dead sea.",
          "A signpost reads – Beware of the black rock.",
          "A skeleton key opens the door at the end of the hall.",
          "A blue light appears between the floor tiles as ice cold hands seem to caress your neck.",
          "The smell of decay fills your heart (and your nostrils) with fear.",
          "Red flames reflect in the eyes of a stone statue of a man pointing to the East.",
          "You pass your dead ringer in the corridor and wonder if you should talk to him.",
          "A pile of dead rats is blocking the doorway. You start moving them when you find...",
          "You follow the smell of lasagna only to discover an empty plate.",
          "A one-eyed raven stares at you and make you nervous.",
          "A cross-eyed goat stares at you. Or is he?",
          "You unearth an old shield that looks like one you threw away months ago.",
          "A scorpion crawls out from under a rusted unlocked metal gate.",
          "A blind cat seems to show you the way. You follow him.",
          "You realize you’ve been reading your map upside-down.",
          "A spirit appears to you, screams and quickly disappears.",
          "You get bitten by a rat ! Thankfully, it is a very small rodent.",
          "Wild boars have raided this dungeon.",
          "An apothecary offers you unrequested advice that makes no sense.",
          "You find a chest filled with out-of-date healing potions.",
          "You find a ruby studded golden crown but your loot bag is already full.",
          "The town drunk leads you to a secret passage.",
          "You uncover a chamber filled with child-size skulls.",
          "Suddenly, the entire dungeon turns to black.",
          "A voice in your head keeps repeating: You are the chosen one.",
          "A ghostly figure points towards a metal gate as it opens.",
          "You stumble across the corpse of a merchant. His pockets are empty.",
          "You find a fantastic stack of deadly arrows...but no bow.",
          "Various people have been left here drained of all their blood.",
          "You discover a hidden door made of human bones.",
          "You feel dizzy after looking into an enchanted mirror.",
          "Strange glowing runes appear on the door in front of you.",
          "Ear-piercing screams resonate for a moment. Then, utter silence.",
          "A tax collector tracks you down and asks for your yearly due.",
          "A child-like figure appears and runs through an open door. You follow him...",
          "A soldier sent to help you, turns up dead.",
          "You follow a limping goat into the next chamber.",
          "Bats, everywhere bats!",
          "You enter a room with three doors made of human flesh. You open the middle one.",
          "Your hands shake as you open the gates of an old burial tomb.",
          "Snakes crawl out of an old vault and pass beside you.",
          "A dead goblin holds a ring bearing strange markings. You have no time for charades.",
          "A man holding a map suddenly bursts into flames and dies. You decide to walk away.",
          "You feel like someone is following you. After a while, you realize it’s your own shadow.",
          "An old map leads to this exact location."} {}

void DungeonPanel::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    // Child 1 is found by position, so reordering the card's children in the scene would fade the
    // wrong picture or none.
    if (engine::GameObject* picture = gameObject()->child(1))
        dungeonImage = picture->GetComponent<engine::Image>();
    // Until this is set the count is 0, and Initialise then leaves the description text untouched
    // instead of drawing from an empty range.
    descCount = static_cast<int>(dungeonDescriptions.size());
    // The visit opens on the title card; the room card waits hidden.
    SetShown(false);
}

// Callers dereference the result at once, so a card without children lends its own object in place
// of a null.
engine::GameObject* DungeonPanel::tweenOwner() {
    engine::GameObject* first = gameObject()->child(0);
    return first ? first : gameObject();
}

void DungeonPanel::SetShown(bool shown) {
    if (cg) cg->SetShown(shown);
}

// Works in half-creature units of 45, where g is the furthest creature beaten, counted from 1, and
// h is its number of defeats, capped at 2. With g = 3 and one defeat the width is (1 + 6 - 2) * 45
// = 225: two full creatures at 90 and half of the third.
float DungeonPanel::ProgressWidth(const LocationData& data) {
    // A save file may hold any number here; beyond the ten creatures the bar is full.
    const int g = std::clamp(static_cast<int>(data.maxEnemyDefeatedIndex), 0, 10);
    // The tenth creature fills the bar after a single defeat; the formula below would give only
    // 855 for that.
    if (g == 10) return kProgressBarFull;
    // The defeat counts are indexed from 0, so creature g is at g - 1, and g = 0 must not be
    // looked up at all.
    const int h =
        g >= 1 ? std::min(static_cast<int>(data.enemyDefeated[static_cast<std::size_t>(g - 1)]), 2) : 0;
    // With nothing beaten the sum is (0 + 0 - 2) * 45 = -90, which the lower bound turns into an
    // empty bar.
    return std::max(0.0f, static_cast<float>(h + 2 * g - 2) * 45.0f);
}

void DungeonPanel::Initialise(GameData& gameData) {
    if (dungeonDescText && descCount > 0)
        dungeonDescText->text =
            dungeonDescriptions[static_cast<std::size_t>(engine::Random::Range(0, descCount))];
    // The picture starts at alpha 0 so that it does not flash at full strength before the first
    // tween update in Show.
    curCol = {1, 1, 1, 0};
    if (dungeonImage) {
        dungeonImage->sprite = gameData.dungeonLocationSprite;
        dungeonImage->color = curCol;
    }
    if (button) button->SetActive(false);
    if (progressBarRT && gameData.location.locationData)
        progressBarRT->sizeDelta = {ProgressWidth(*gameData.location.locationData), kProgressBarHeight};
}

void DungeonPanel::Show() {
    SetShown(true);
    // The tween captures this panel, so the panel has to outlive the object that tweenOwner
    // returns or the tween itself.
    engine::Tween::Value(*tweenOwner(), 0, 1, 1.0f, engine::Ease::Linear).OnUpdate([this](float a) {
        OnPictureAlpha(a);
    });
    // A card shown again starts its timing afresh: the button never comes early.
    StopSequence(walk_);
    // The handle is kept so that the next Show can stop this run before it starts another.
    walk_ = StartSequence(WalkThenButton());
}

// Besides hiding the card, this puts the footprints back at their starting place and answers the
// leave question with no, so that neither carries over to the next room.
void DungeonPanel::Hide() {
    SetShown(false);
    if (footsteps) footsteps->Initialise();
    if (leavePrompt) leavePrompt->No();
}

// Goes through curCol because the whole colour is assigned each time; Initialise has set its other
// channels to white, which leaves the picture untinted.
void DungeonPanel::OnPictureAlpha(float alpha) {
    curCol.a = alpha;
    if (dungeonImage) dungeonImage->color = curCol;
}

engine::Sequence DungeonPanel::WalkThenButton() {
    co_await engine::Seconds(kWalkDelay);
    if (footsteps) {
        // FadeFootOut carries on from the current step count, so the count has to go back to 0
        // first or a finished walk would not run its full length again.
        footsteps->Initialise();
        footsteps->FadeFootOut();
    }
    // Five steps of two 0.2 second fades take about 2.0 seconds, so at the default timing the
    // button comes up about 0.7 seconds after the last step. A change to the step count or step
    // time in Footsteps needs this wait checked too.
    co_await engine::Seconds(kButtonAfterWalk);
    if (button) button->SetActive(true);
}

}  // namespace game
