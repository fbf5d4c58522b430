/*
 * One label is reused for every text. After each frame its x must equal the starting 10 less half
 * a space width per leading space, with y untouched.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/game_scene/LeadingSpaceOffset.h"
#include "support/Harness.h"

namespace {

TEST(LeadingSpaceOffset, MovesTheLabelLeftByHalfItsLeadingSpaces) {
    testsupport::Harness h;
    engine::GameObject* o = h.scene().NewObject("Line", nullptr, true);
    o->rectTransform()->anchoredPosition = {10, 40};
    auto* text = o->AddComponent<engine::Text>();
    text->fontSize = 50;
    o->AddComponent<game::LeadingSpaceOffset>(text);
    const float space = game::LeadingSpaceOffset::kSpaceEm * 50;
    struct Case {
        const char* text;
        float x;
    };
    // Twelve leading spaces move it by 6 * space. Every expected x counts from 10, so shifts that
    // piled up would fail at "  two".
    for (const Case& c : {Case{"YOU BARELY MADE IT", 10}, Case{"            SCORE: 39", 10 - 6 * space},
                          Case{"  two", 10 - space}, Case{"   ", 10}, Case{"", 10}}) {
        text->text = c.text;
        h.Frame();
        EXPECT_FLOAT_EQ(o->rectTransform()->anchoredPosition.x, c.x) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(o->rectTransform()->anchoredPosition.y, 40);
    }
}

}  // namespace
