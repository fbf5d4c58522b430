#pragma once
#include "engine/core/Component.h"
#include "game/core/BackStep.h"

namespace game {

// The Back key in the Game scene: reads which step of the visit is on screen, asks WhatBackDoes
// and carries the step out. Only the room card answers (with its "Leave this place?"); battles
// and everything that plays out by itself are left alone.
class VisitBackKey : public engine::Component {
  public:
    void Update() override;

    // Where the visit stands now.
    BackState State() const;
    // Does what one press of Back does now.
    void Back();
};

}  // namespace game
