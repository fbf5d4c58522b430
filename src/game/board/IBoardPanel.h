#pragma once
#include <string>

namespace game {

// The battle panel as the board keeps it up to date: the score, the spell buttons after a spell,
// and a word when a spell cannot be cast. The panel, a floor above, fills this in and hands itself
// to the board when a battle is set up.
class IBoardPanel {
  public:
    virtual ~IBoardPanel() = default;
    virtual void SetScore(int number) = 0;
    // Shows each spell button only while its spell is in stock.
    virtual void SetActionButtons() = 0;
    virtual void ShowNotice(const std::string& text) = 0;
};

}  // namespace game
