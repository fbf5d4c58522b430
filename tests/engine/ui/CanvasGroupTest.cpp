/*
 * Checks how the groups above an element combine, both through the static Effective queries and in
 * the colour that is drawn. One leaf image sits under two nested groups, whose settings change
 * from case to case on the same objects.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Harness.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;

TEST(CanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    testsupport::Harness h;
    GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    GameObject* outer = GameObject::CreateUI("Outer", canvas);
    GameObject* inner = GameObject::CreateUI("Inner", outer);
    GameObject* leaf = GameObject::CreateUI("Leaf", inner);
    auto* a = outer->AddComponent<CanvasGroup>();
    auto* b = inner->AddComponent<CanvasGroup>();
    auto* img = leaf->AddComponent<engine::Image>();
    img->color = {1, 0, 0, 0.5f};

    struct Case {
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerBlocks;
    };
    // With both alphas at 0.5 the leaf's effective alpha is 0.25, and its image, itself at 0.5, is
    // drawn at 0.125. Each flag is turned off at one level only, so the leaf has to take account
    // of both groups.
    for (const Case c : {Case{1, 1, true, true}, Case{0.5f, 0.5f, false, true}, Case{1, 0.2f, true, false}}) {
        a->alpha = c.outerAlpha;
        b->alpha = c.innerAlpha;
        a->interactable = c.outerInteractable;
        b->blocksRaycasts = c.innerBlocks;
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), c.outerAlpha * c.innerAlpha);
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(leaf), c.outerInteractable);
        EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(leaf), c.innerBlocks);
        // The inner group's flag must not carry upwards to its parent.
        EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(outer));
        h.Frame();
        // The leaf holds the only image, hence a single command.
        ASSERT_EQ(h.lastFrame().commands.size(), 1u);
        EXPECT_FLOAT_EQ(h.lastFrame().commands[0].color.a, 0.5f * c.outerAlpha * c.innerAlpha);
    }
    // A hidden panel draws nothing.
    a->alpha = 0;
    h.Frame();
    EXPECT_TRUE(h.lastFrame().commands.empty());
}

}  // namespace
