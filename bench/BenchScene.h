/*
 * Fills the scene it is handed with a fixed layout that uses no random values, so frame times from
 * separate runs can be compared. The benchmarks register the function as a scene builder, then run
 * frames to let the tiles settle before they time anything. Tiles and floor are placed in world
 * units, while the controls hang from one canvas and are laid out in its units.
 */
#pragma once
// The battle-like scene both frame benchmarks draw: 25 falling tiles with bodies and boxes, 40
// interface controls, 20 running tweens.
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bench {

// Tiles pick an entry by index modulo 5, so the array length and that 5 must change together.
inline constexpr engine::Color kTileColours[5] = {{0.85f, 0.2f, 0.2f, 1},
                                                  {0.2f, 0.7f, 0.3f, 1},
                                                  {0.25f, 0.4f, 0.9f, 1},
                                                  {0.9f, 0.8f, 0.2f, 1},
                                                  {0.7f, 0.3f, 0.8f, 1}};

inline void BuildBattleLikeScene(engine::Scene& scene) {
    using engine::GameObject;
    GameObject* cam = scene.NewObject("Camera", nullptr, false);
    cam->AddComponent<engine::Camera>();

    GameObject* floor = scene.NewObject("Floor", nullptr, false);
    floor->transform().localPosition = {0, -4, 0};
    floor->AddComponent<engine::BoxCollider2D>()->size = {12, 1};

    const engine::Sprite* tileSprite = engine::Resources::LoadSprite("UI/MenuEmblem");
    for (int i = 0; i < 25; ++i) {
        GameObject* tile = scene.NewObject("Tile", nullptr, false);
        // Fills rows of five from the bottom up: tile 7 is column 2 of row 1, at x = 0, y = -1.8.
        // The 1.2 spacing leaves 0.1 between the 1.1 boxes.
        tile->transform().localPosition = {-2.4f + 1.2f * (i % 5), -3.f + 1.2f * (i / 5), 0};
        auto* sr = tile->AddComponent<engine::SpriteRenderer>();
        sr->sprite = tileSprite;
        // The indices run 0, 3, 1, 4, 2 and start again in each row, so a column is of one colour.
        sr->color = kTileColours[(i * 3) % 5];
        sr->size = {1.1f, 1.1f};
        tile->AddComponent<engine::Rigidbody2D>()->SetConstraints(
            engine::Rigidbody2D::Constraints::FreezePositionXAndRotation);
        tile->AddComponent<engine::BoxCollider2D>()->size = {1.1f, 1.1f};
    }

    GameObject* canvas = scene.NewObject("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
    const engine::Sprite* icon = engine::Resources::LoadSprite("UI/LoaderEmblem");
    // 20 images (half with a picture), 12 labels, 8 buttons with their labels.
    for (int i = 0; i < 20; ++i) {
        GameObject* o = GameObject::CreateUI("Image", canvas);
        o->rectTransform()->Set({0, 1}, {60.f + 100.f * (i % 10), -60.f - 110.f * (i / 10)}, {90, 90});
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = i % 2 ? icon : nullptr;
        image->color = i % 2 ? engine::Color::White() : engine::Color{0.2f, 0.16f, 0.15f, 1};
        // 20 tweens slide the images to and fro, as panels and pop-ins do.
        engine::Tween::Value(*o, 0.f, 40.f, 1000.f).OnUpdate([o, i](float v) {
            // Works from the image's base x, not its present x, so the shift doesn't add up over
            // frames: image 13 goes from 360 to 400. `o` is a bare pointer and must be alive
            // whenever this runs.
            o->rectTransform()->anchoredPosition.x = 60.f + 100.f * (i % 10) + v;
        });
    }
    for (int i = 0; i < 12; ++i) {
        GameObject* o = GameObject::CreateUI("Label", canvas);
        o->rectTransform()->Set({0.5f, 0.5f}, {0, 700.f - 60.f * i}, {900, 56});
        auto* text = o->AddComponent<engine::Text>();
        // Each label has its own string, "Score 0" to "Score 11000", while the eight buttons below
        // share one.
        text->text = "Score " + std::to_string(1000 * i);
        text->fontSize = 44;
    }
    for (int i = 0; i < 8; ++i) {
        GameObject* o = GameObject::CreateUI("Button", canvas);
        o->rectTransform()->Set({0, 0}, {135.f + 270.f * (i % 4), 120.f + 150.f * (i / 4)}, {240, 120});
        o->AddComponent<engine::Image>()->color = {0.46f, 0.07f, 0.06f, 1};
        o->AddComponent<engine::Button>();
        GameObject* label = GameObject::CreateUI("Label", o);
        label->rectTransform()->Stretch();
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Spell";
        text->fontSize = 48;
    }
}

}  // namespace bench
