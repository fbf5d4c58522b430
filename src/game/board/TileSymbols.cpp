/*
 * Keeps colour and picture pairs in a list searched front to back; adding a known colour again
 * swaps its picture, so no colour appears twice.
 */
#include "game/board/TileSymbols.h"

namespace game {

void TileSymbols::Add(engine::Color color, const engine::Sprite* picture) {
    for (auto& [c, p] : pictures_)
        if (c == color) {
            p = picture;
            return;
        }
    pictures_.emplace_back(color, picture);
}

const engine::Sprite* TileSymbols::For(engine::Color color) const {
    for (const auto& [c, p] : pictures_)
        if (c == color) return p;
    return nullptr;
}

}  // namespace game
