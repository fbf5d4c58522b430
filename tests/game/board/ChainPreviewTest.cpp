#include "game/board/BoardTestRig.h"
#include "game/board/ChainPreview.h"
#include "game/core/DamageCalculator.h"

namespace boardtest {
namespace {

using game::ChainHit;

class ChainPreviewTest : public BoardRigTest {
  protected:
    game::ChainPreview* preview = nullptr;

    void SetUp() override {
        BoardRigTest::SetUp();
        preview = engine::GameObject::Create("ChainPreview")->AddComponent<game::ChainPreview>();
        preview->board = board;
        preview->enemyBar = enemy->health;
        preview->playerBar = player->health;
        Frames(1);
    }

    bool Previewing() const { return enemy->health->previewShown() || player->health->previewShown(); }
    int PlayerHealth() const { return player->GetHealth(); }
    int EnemyHealth() const { return enemy->health->curHealth; }
};

const std::vector<std::string> kStripes = {
    "RRRRR", "GGGGG", "BBBBB", "YYYYY", "GBYRG",
};

struct PreviewCase {
    int length;
    int weaponLevel;
    std::vector<int> enemyDamage;
};

class PreviewAgainstResolution : public ChainPreviewTest,
                                 public ::testing::WithParamInterface<PreviewCase> {};

// While the chain is held, each bar shows the blow letting go would deal; letting go deals exactly
// those blows and takes the preview away.
TEST_P(PreviewAgainstResolution, TheHeldChainShowsTheBlowsItsReleaseDeals) {
    const PreviewCase c = GetParam();
    profile->weaponLevel = c.weaponLevel;
    enemyDamage = c.enemyDamage;
    StartBattle();
    SetBoard(kStripes);
    EXPECT_FALSE(Previewing()) << "nothing is held yet";

    Press(0, 4);
    for (int x = 1; x < c.length; ++x) DragTo(x, 4);
    ASSERT_EQ(static_cast<int>(board->connectedList.size()), c.length);
    const ChainHit shown = preview->Current();
    EXPECT_EQ(enemy->health->previewShown(), shown.creatureHit);
    EXPECT_EQ(player->health->previewShown(), shown.playerHit);
    if (shown.creatureHit) {
        EXPECT_EQ(enemy->health->previewDamage(), shown.toCreature);
    }
    if (shown.playerHit) {
        EXPECT_EQ(player->health->previewDamage(), shown.toPlayer);
    }
    // Nobody is hurt while the chain is only held.
    EXPECT_EQ(EnemyHealth(), enemyHealth);
    EXPECT_EQ(PlayerHealth(), 20);

    Release();
    EXPECT_EQ(enemyHealth - EnemyHealth(), shown.toCreature);
    EXPECT_EQ(20 - PlayerHealth(), shown.toPlayer);
    EXPECT_FALSE(Previewing()) << "letting go removes the preview";

    // The figures themselves: a chain longer than the list strikes the creature, a chain of three
    // costs half the lighter blow besides, a shorter one draws the list's entry length - tiles.
    const int listLength = static_cast<int>(c.enemyDamage.size());
    if (c.length > listLength) {
        EXPECT_TRUE(shown.creatureHit);
        EXPECT_EQ(shown.toCreature, game::DamageCalculator::CalculateDmg(c.length));
        EXPECT_EQ(shown.playerHit, c.length == 3);
        if (c.length == 3) {
            EXPECT_EQ(shown.toPlayer, (c.enemyDamage[0] + 1) / 2);
        }
    } else {
        EXPECT_FALSE(shown.creatureHit);
        EXPECT_TRUE(shown.playerHit);
        EXPECT_EQ(shown.toPlayer, c.enemyDamage[static_cast<std::size_t>(listLength - c.length)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, PreviewAgainstResolution,
                         ::testing::Values(PreviewCase{1, 0, {5, 10}}, PreviewCase{2, 0, {5, 10}},
                                           PreviewCase{3, 0, {5, 10}}, PreviewCase{3, 10, {7, 14}},
                                           PreviewCase{4, 10, {5, 10}}, PreviewCase{5, 50, {5, 10}}));

TEST_F(ChainPreviewTest, FollowsTheChainAsItGrows) {
    StartBattle();
    SetBoard(kStripes);
    Press(0, 4);
    EXPECT_EQ(player->health->previewDamage(), enemyDamage[1]) << "one tile: the heavier blow";
    EXPECT_FALSE(enemy->health->previewShown());
    DragTo(1, 4);
    EXPECT_EQ(player->health->previewDamage(), enemyDamage[0]) << "two tiles: the lighter blow";
    DragTo(2, 4);
    EXPECT_EQ(enemy->health->previewDamage(), game::DamageCalculator::CalculateDmg(3));
    EXPECT_EQ(player->health->previewDamage(), 3) << "half the lighter blow, rounded up";
    DragTo(3, 4);
    EXPECT_EQ(enemy->health->previewDamage(), game::DamageCalculator::CalculateDmg(4));
    EXPECT_FALSE(player->health->previewShown()) << "four tiles strike freely";
    Release();
}

// Every way a held chain ends without a plain release takes the preview away too.
TEST_F(ChainPreviewTest, BacktrackingOtherColourAndALockedBoardRemoveIt) {
    StartBattle();
    SetBoard(kStripes);

    Press(0, 4);
    DragTo(1, 4);
    DragTo(2, 4);
    ASSERT_TRUE(enemy->health->previewShown());
    DragTo(1, 4);  // back onto the chain: it strikes at once
    EXPECT_TRUE(board->connectedList.empty());
    EXPECT_FALSE(Previewing());
    Release();

    Press(0, 3);
    ASSERT_TRUE(player->health->previewShown());
    DragTo(0, 2);  // another colour
    EXPECT_FALSE(Previewing());
    Release();

    Advance(2.0f);
    Press(1, 3);
    DragTo(2, 3);
    DragTo(3, 3);
    ASSERT_TRUE(enemy->health->previewShown());
    board->SetLocked(true);  // a spell's menu opens over the held chain
    Frames(1);
    EXPECT_FALSE(board->connectedList.empty()) << "the menu keeps the chain";
    EXPECT_FALSE(Previewing()) << "but it will not strike on release";
    Release();
    board->SetLocked(false);
    Frames(1);
    EXPECT_FALSE(Previewing());
}

// The scene's bars draw the preview as a lighter segment at the end of the filled part.
TEST_F(ChainPreviewTest, TheSegmentCoversTheHealthTheBlowWouldTake) {
    engine::GameObject* bar = enemy->health->gameObject();
    auto* segment = engine::GameObject::CreateUI("Preview", bar)->rectTransform();
    segment->gameObject()->AddComponent<engine::Image>();
    auto* number = engine::GameObject::CreateUI("Number", bar)->AddComponent<engine::Text>();
    enemy->health->previewBar = segment;
    enemy->health->previewText = number;
    profile->weaponLevel = 10;
    enemyHealth = 90;
    StartBattle();
    SetBoard(kStripes);
    Press(0, 4);
    DragTo(1, 4);
    DragTo(2, 4);
    DragTo(3, 4);
    const int dmg = game::DamageCalculator::CalculateDmg(4);  // 14 of 90
    const float perPoint = game::HealthBarManager::BAR_WIDTH / 90.0f;
    EXPECT_TRUE(segment->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(segment->anchoredPosition.x, static_cast<float>(90 - dmg) * perPoint);
    EXPECT_FLOAT_EQ(segment->sizeDelta.x, static_cast<float>(dmg) * perPoint);
    EXPECT_EQ(number->text, "\xe2\x88\x92" + std::to_string(dmg));
    Release();
    EXPECT_FALSE(segment->gameObject()->activeSelf());
    EXPECT_EQ(number->text, "");

    // A blow larger than what is left lights the rest of the bar, no more.
    enemy->health->TakeDamage(66);  // 10 left
    Advance(2.0f);
    Press(0, 3);  // the green row, untouched below the refilled top
    DragTo(1, 3);
    DragTo(2, 3);
    DragTo(3, 3);
    ASSERT_EQ(EnemyHealth(), 10);
    EXPECT_FLOAT_EQ(segment->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(segment->sizeDelta.x, 10 * perPoint);
    EXPECT_EQ(number->text, "\xe2\x88\x92" + std::to_string(dmg)) << "the number is the whole blow";
    Release();
}

}  // namespace
}  // namespace boardtest
