#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// A text label drawn inside its rectangle, wrapped to its width.
class Text : public Component {
  public:
    std::string text;
    int fontSize = 48;
    Color color = Color::White();
    FontStyle font = FontStyle::Body;
    TextAlign alignment = TextAlign::Center;
    bool raycastTarget = false;
};

}  // namespace engine
