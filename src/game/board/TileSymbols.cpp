/*
 * Decides which picture and tint stand for a tile colour. LoadNormal turns a fixed table of normal
 * colours into a lookup list, and Face consults that list after settling the two special colours
 * itself.
 */
#include "game/board/TileSymbols.h"

#include "engine/render/Resources.h"
#include "game/core/LocalOptions.h"

namespace game {

namespace {

constexpr NormalTileColour kNormalColours[] = {
    {{0.86f, 0.22f, 0.20f, 1}, "Board/Tile/Red"},    {{0.25f, 0.72f, 0.30f, 1}, "Board/Tile/Green"},
    {{0.24f, 0.46f, 0.90f, 1}, "Board/Tile/Blue"},   {{0.95f, 0.80f, 0.20f, 1}, "Board/Tile/Yellow"},
    {{0.62f, 0.33f, 0.80f, 1}, "Board/Tile/Purple"}, {{0.95f, 0.52f, 0.16f, 1}, "Board/Tile/Orange"},
};

}  // namespace

std::span<const NormalTileColour> NormalTileColours() {
    return kNormalColours;
}

TileSymbols TileSymbols::LoadNormal() {
    TileSymbols symbols;
    for (const NormalTileColour& c : kNormalColours)
        symbols.Add(c.color, engine::Resources::LoadSprite(c.symbol));
    return symbols;
}

void TileSymbols::Add(engine::Color color, const engine::Sprite* picture) {
    // A colour added twice keeps its place and takes the newer picture, so the list holds it once.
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

const engine::Sprite* TileSymbols::Picture(engine::Color color, const engine::Sprite* plain) const {
    // A colour without a symbol, or with a null one, falls back to `plain` before the setting is
    // even read.
    if (const engine::Sprite* symbol = For(color); symbol && LocalOptions::Get().tileSymbols()) return symbol;
    return plain;
}

TileFace TileSymbols::Face(engine::Color color, const engine::Sprite* plain, const engine::Sprite* gold,
                           const engine::Sprite* black) const {
    if (color == engine::Color::White()) return {gold, color};
    // The tint is white and not the tile's own black, which is what leaves the stone untinted.
    if (color == engine::Color::Black()) return {black, engine::Color::White()};
    return {Picture(color, plain), color};
}

}  // namespace game
