#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

enum class FontStyle { Body, Display };
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    Center,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One drawing command. Positions are canvas space (1080 x 1920, origin lower-left, y up).
struct DrawCommand {
    enum class Kind { Sprite, Rect, Text } kind = Kind::Rect;
    Vec2 center{};
    Vec2 size{};         // drawn size in canvas units
    float rotation = 0;  // degrees, counter-clockwise
    Color color{};       // tint (sprites), fill (rects), text colour; alpha already includes groups
    const Sprite* sprite = nullptr;
    bool preserveAspect = false;
    std::string text;
    int fontSize = 0;
    // Text: the scale its rectangle and parents give it; the letters grow and shrink with it.
    float textScale = 1;
    FontStyle font = FontStyle::Body;
    TextAlign align = TextAlign::Center;
    // Only the part inside `clip` (canvas space) is drawn: a mask above the command cuts it.
    bool clipped = false;
    Rect clip{};
};

// A frame's commands in drawing order (back to front).
struct DrawList {
    Color clearColor{0.05f, 0.04f, 0.06f, 1};
    std::vector<DrawCommand> commands;
};

}  // namespace engine
