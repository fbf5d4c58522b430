#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// Keeps a centred label's written part centred when its text begins with spaces: the label
// moves left by half the breadth of those spaces whenever its text changes.
class LeadingSpaceOffset : public engine::Component {
  public:
    // A space's breadth in the book face, as a share of the font size.
    static constexpr float kSpaceEm = 0.27f;

    explicit LeadingSpaceOffset(engine::Text* label) : label_(label) {}
    void Start() override;
    void Update() override;

  private:
    engine::Text* label_;
    float baseX_ = 0;
    std::string seen_;
    bool started_ = false;
};

}  // namespace game
