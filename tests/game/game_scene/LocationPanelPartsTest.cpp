// The title card's extra pieces keep their own colour and their own translucency through the fade.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/game_scene/LocationPanel.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;

TEST(LocationPanelParts, ATranslucentPlateFadesInToItsOwnAlpha) {
    testsupport::Harness h;
    GameObject* root = h.scene().NewObject("Title", nullptr, true);
    root->AddComponent<engine::CanvasGroup>();
    GameObject* card = GameObject::CreateUI("Card", root);
    card->AddComponent<engine::Image>();
    auto* picture = GameObject::CreateUI("Picture", card)->AddComponent<engine::Image>();
    auto* plate = GameObject::CreateUI("Plate", card)->AddComponent<engine::Image>();
    // The colour goes in before the panel is added, so 0.8 is the alpha in place whenever the
    // panel reads it.
    plate->color = {0.2f, 0.1f, 0.1f, 0.8f};
    // The list of extra pieces carries a null entry, which the fade has to get past.
    auto* panel = root->AddComponent<game::LocationPanel>(card->rectTransform(), picture,
                                                          std::vector<engine::Image*>{plate, nullptr});
    // Each step must start from the plate's own 0.8, not from what the step before left: 0.5 has
    // to give 0.4, while scaling the leftover 0.2 would give 0.1.
    for (const float v : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(v);
        panel->OnFade(v);
        EXPECT_NEAR(plate->color.a, 0.8f * v, 1e-6);
        EXPECT_EQ(plate->color.r, 0.2f);
        EXPECT_EQ(plate->color.g, 0.1f);
    }
}

}  // namespace
