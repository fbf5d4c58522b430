#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/core/IShowHideable.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Footsteps;
class LeavePrompt;
struct LocationData;

// The room card between battles: the room's picture fading in, a line of flavour text, how far
// the player has come through the location's creatures, and the footprints walking before the
// button to enter the room comes up. The picture is the image of the card's child 1; the tweens
// run on its child 0.
class DungeonPanel : public engine::Component, public IShowHideable {
  public:
    static constexpr int kDescriptionCount = 76;
    // The enter button comes this long after Show: a second's pause, then the walk.
    static constexpr float kWalkDelay = 1.0f;
    static constexpr float kButtonAfterWalk = 2.7f;
    static constexpr float kProgressBarFull = 900.0f;
    static constexpr float kProgressBarHeight = 40.0f;

    DungeonPanel();

    Footsteps* footsteps = nullptr;
    engine::GameObject* button = nullptr;
    engine::RectTransform* progressBarRT = nullptr;
    engine::Text* dungeonDescText = nullptr;
    engine::CanvasGroup* cg = nullptr;
    engine::Image* dungeonImage = nullptr;
    engine::Color curCol{1, 1, 1, 0};
    std::array<std::string, kDescriptionCount> dungeonDescriptions;
    int descCount = 0;
    // Asks before the player walks out of the location; closed with the card.
    LeavePrompt* leavePrompt = nullptr;

    void Awake() override;

    void Initialise(GameData& gameData) override;
    void Show() override;
    void Hide() override;

    void OnPictureAlpha(float alpha);

    // The progress bar's width for a location's record: 90 for every creature before the
    // furthest one beaten, 45 or 90 for that one after one or more defeats, 900 for all ten.
    static float ProgressWidth(const LocationData& data);

  private:
    void SetShown(bool shown);
    engine::Sequence WalkThenButton();
    engine::GameObject* tweenOwner();

    engine::SequenceHandle walk_ = 0;
};

}  // namespace game
