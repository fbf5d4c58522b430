#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

// The tweens of one scene's objects, stepped from the frame loop in the order they were made.
class TweenSet : public SceneSystem {
  public:
    TweenSet();
    ~TweenSet() override;

    Tween::State& Make(const GameObject& owner, float seconds, Ease ease);
    Tween::State* Find(std::uint64_t id) const;
    void StopAll(const GameObject& owner);
    bool IsTweening(const GameObject& owner) const;
    int activeCount() const;

    // Frame loop only.
    void Step(float dt);

    void ObjectDestroyed(GameObject& object) override;
    void ObjectMoved(GameObject& root, Scene& to) override;

  private:
    void Compact();

    // Tweens live behind stable pointers so a Tween& stays valid while more are added.
    std::vector<std::unique_ptr<Tween::State>> tweens_;
    std::unordered_map<std::uint64_t, Tween::State*> byId_;
    int stepping_ = 0;
};

}  // namespace engine
