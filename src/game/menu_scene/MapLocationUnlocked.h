#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TapNotice;

// One location's marker on the world map: on the map only while its location is open, its
// button tappable only while the location may be entered, and popping in with a springy scale
// after a delay.
class MapLocationUnlocked : public engine::Component {
  public:
    std::int32_t locationID = 0;
    engine::RectTransform* locationTR = nullptr;  // its own rectangle, taken when created
    engine::SequenceHandle anim = 0;              // the latest pop-in; 0 before the first Show

    // The marker's button on its own object, taken when created.
    engine::Button* button = nullptr;
    // A marker shown but not to be entered yet looks it: its emblem dimmed to `closedTint` and
    // the lock badge on.
    engine::Image* emblem = nullptr;
    engine::GameObject* lockBadge = nullptr;
    engine::Color openTint = engine::Color::White();
    engine::Color closedTint{0.45f, 0.42f, 0.42f, 1};
    // Where a tap on a marker that cannot be entered says why.
    TapNotice* notice = nullptr;

    void Awake() override;

    void Initialise();
    void Show(float delay);
    void ShowImed();
    void StopAnim();
    void OnScaleUpdated(float val);

    engine::Sequence ShowLocationAnim(float delay);

    // Why the marker's location cannot be entered now, in one short line.
    std::string ClosedReason() const;

  private:
    void SetTappable(bool tappable);
};

}  // namespace game
