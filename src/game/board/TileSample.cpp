/*
 * Gives an object the look of one board tile. Add loads the sprites and draws once; each later
 * Refresh asks TileSymbols for the face again, so a changed symbols setting shows without any
 * notification.
 */
#include "game/board/TileSample.h"

#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"

namespace game {

TileSample* TileSample::Add(engine::GameObject* object, engine::Color color) {
    auto* sample = object->AddComponent<TileSample>();
    sample->color = color;
    sample->plainTile = engine::Resources::LoadSprite(kPlainTileSprite);
    sample->goldTile = engine::Resources::LoadSprite(kGoldTileSprite);
    sample->blackTile = engine::Resources::LoadSprite(kBlackTileSprite);
    sample->symbols = TileSymbols::LoadNormal();
    sample->Refresh();
    return sample;
}

void TileSample::Awake() {
    image = gameObject()->GetComponent<engine::Image>();
}

void TileSample::Refresh() {
    // An object without an Image simply shows nothing.
    if (!image) return;
    const TileFace face = symbols.Face(color, plainTile, goldTile, blackTile);
    image->sprite = face.picture;
    image->color = face.tint;
}

}  // namespace game
