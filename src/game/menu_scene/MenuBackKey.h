#pragma once
#include "engine/core/Component.h"
#include "game/core/BackStep.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class LoadWarningNotice;
class MenuHandler;
class QuitPrompt;

// The Back key in the Menu scene: reads where the menu stands, asks WhatBackDoes and carries the
// step out through the menu's own operations, as the matching button would.
class MenuBackKey : public engine::Component {
  public:
    MenuHandler* menu = nullptr;
    QuitPrompt* quitPrompt = nullptr;
    engine::CanvasGroup* developerPanel = nullptr;  // none without the developer option
    LoadWarningNotice* notice = nullptr;

    void Update() override;

    // Where the menu stands now.
    BackState State() const;
    // Does what one press of Back does now.
    void Back();
};

}  // namespace game
