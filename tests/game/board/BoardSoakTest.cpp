// A random finger plays whole battles: the board model must hold together after every frame,
// and the same seed with the same input must give the same battle.
#include <array>
#include <random>

#include "engine/render/Camera.h"
#include "game/board/BoardTemplates.h"
#include "game/board/BoardTestRig.h"
#include "game/board/ChainPreview.h"
#include "game/board/SwipeDetector.h"
#include "platform/headless/HeadlessPlatform.h"

namespace boardtest {
namespace {

using game::E_BoardModification;

constexpr engine::Rect kStrip{0, 150, 1080, 200};

struct Outcome {
    std::vector<std::string> board;
    int playerHealth = 0;
    int enemyHealth = 0;
    int score = 0;
    int longest = 0;
    int taken = 0;
    int visible = 0;
    std::array<bool, game::kAchievementCount> achievements{};
    std::array<std::int32_t, 4> spellsCast{};
    std::array<std::int32_t, 4> actions{};
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

class BoardSoakTest : public BoardRigTest {
  protected:
    std::mt19937 finger{1};
    int wins = 0;
    int losses = 0;
    game::ChainPreview* preview = nullptr;
    int previewedFrames = 0;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(finger); }

    // After every frame the gesture ran.
    void Check() {
        ExpectConsistent();
        if (preview && (player->health->previewShown() || enemy->health->previewShown())) ++previewedFrames;
    }

    void NewBattle() {
        std::vector<E_BoardModification> mods;
        for (int i = 0; i < 5; ++i)
            if (Pick(4) == 0) mods.push_back(static_cast<E_BoardModification>(i));
        enemyHealth = 3 + Pick(20);
        enemyDamage = {Pick(3), 1 + Pick(4)};
        profile->actions = {3, 3, 3, 3};
        profile->weaponLevel = Pick(20);  // strong enough that three tiles can win
        enemy->health->SetHealth(enemyHealth);
        board->SetDamageList(enemyDamage);
        board->Initialise(mods, nullptr);
        Check();
        board->SetupBoard();
        Check();
        Wait(30);
    }

    // A fast finger: one move event straight onto the cell, as a quick drag on a real screen
    // delivers (the harness's fine steps would cost twenty events per cell).
    void JumpTo(int x, int y, Finger f) {
        const engine::Vec2 canvas = engine::Camera::main()->WorldToCanvas(WorldOfCell(x, y));
        engine::RawPointerEvent e{f == Finger::Touch ? engine::RawPointerEvent::Kind::TouchMove
                                                     : engine::RawPointerEvent::Kind::MouseMove};
        e.screen = harness->platform().CanvasToScreen(canvas);
        harness->platform().Push(e);
        harness->Frame();
    }

    void RandomChain() {
        const int s = game::GameBoardManager::BOARD_SIZE;
        int x = Pick(s), y = Pick(s);
        const Finger f = Pick(2) == 0 ? Finger::Touch : Finger::Mouse;
        Press(x, y, f);
        Check();
        const int steps = Pick(6);
        for (int i = 0; i < steps && !HasFatalFailure(); ++i) {
            // Mostly orthogonal steps, sometimes a diagonal or a jump back.
            const int dir = Pick(10);
            const int dx[] = {1, -1, 0, 0, 1, -1, 1, -1, 0, 0};
            const int dy[] = {0, 0, 1, -1, 1, 1, -1, -1, 0, 0};
            x = std::clamp(x + dx[dir], 0, s - 1);
            y = std::clamp(y + dy[dir], 0, s - 1);
            JumpTo(x, y, f);
            Check();
        }
        Release();
        Check();
    }

    void RandomSwipe() {
        const engine::Vec2 from{300.f + static_cast<float>(Pick(400)), 250};
        harness->PressCanvas(from);
        Check();
        harness->DragToCanvas(from + engine::Vec2{Pick(2) == 0 ? 250.f : -250.f, 0});
        Check();
        harness->Release();
        Check();
    }

    void RandomSpell() {
        if (board->gameEnded || board->locked) return;
        board->SetLocked(true);
        switch (Pick(4)) {
            case 0:
                board->HealPlayer();
                break;
            case 1:
                board->ShuffleTiles();
                break;
            case 2:
                board->SpawnTiles();
                break;
            default:
                board->AnnihilateTiles();
                break;
        }
        Check();
    }

    void Wait(int frames) {
        for (int i = 0; i < frames && !HasFatalFailure(); ++i) {
            harness->Frame();
            Check();
        }
    }

    // One battle of at most `actions` gestures; ends it if the finger has not.
    void PlayBattle(int actions) {
        NewBattle();
        for (int a = 0; a < actions && !board->gameEnded && !HasFatalFailure(); ++a) {
            const int kind = Pick(20);
            if (kind < 15)
                RandomChain();
            else if (kind < 17)
                RandomSwipe();
            else if (kind < 18)
                RandomSpell();
            Wait(Pick(8));
        }
        if (board->gameEnded) ++(enemy->IsDead() ? wins : losses);
        Wait(Pick(2) == 0 ? 0 : Pick(70));  // a refill may still be waiting when the battle ends
        if (!board->gameEnded) board->GameEnded();
        Check();
    }

    Outcome Record() const {
        Outcome o;
        o.board = Board();
        o.playerHealth = player->GetHealth();
        o.enemyHealth = enemy->health->curHealth;
        o.score = board->score;
        o.longest = board->longestchain;
        o.taken = board->damageTaken;
        o.visible = board->numberOfVisibleTiles;
        o.achievements = profile->achievements;
        o.spellsCast = profile->spellsCast;
        o.actions = profile->actions;
        return o;
    }

    Outcome PlayFromSeed(std::uint32_t fingerSeed, int battles) {
        finger.seed(fingerSeed);
        game::BuildSwipeArea(canvas, kStrip);
        for (int b = 0; b < battles - 1 && !HasFatalFailure(); ++b) PlayBattle(30);
        // The last battle is left running so its board can be compared.
        NewBattle();
        for (int a = 0; a < 12 && !board->gameEnded; ++a) {
            RandomChain();
            Wait(Pick(20));
        }
        Wait(120);
        return Record();
    }
};

TEST_F(BoardSoakTest, SameSeedAndInputGiveTheSameBattle) {
    const Outcome first = PlayFromSeed(99, 3);
    ASSERT_FALSE(HasFatalFailure());
    TearDown();
    SetUp();
    const Outcome second = PlayFromSeed(99, 3);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.board, second.board);
    EXPECT_EQ(first.playerHealth, second.playerHealth);
    EXPECT_EQ(first.enemyHealth, second.enemyHealth);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.spellsCast, second.spellsCast);
    // Different input gives a different game, or the comparison would prove nothing.
    TearDown();
    SetUp();
    const Outcome other = PlayFromSeed(100, 3);
    EXPECT_FALSE(first == other);
}

// The live preview only looks: the same seed and input give the same battle and leave the random
// source where it was, with the preview on or off.
TEST_F(BoardSoakTest, TheChainPreviewChangesNothing) {
    const Outcome plain = PlayFromSeed(99, 3);
    const int plainNextDraw = engine::Random::Range(0, 1 << 30);
    ASSERT_FALSE(HasFatalFailure());
    TearDown();
    SetUp();
    preview = engine::GameObject::Create("ChainPreview")->AddComponent<game::ChainPreview>();
    preview->board = board;
    preview->enemyBar = enemy->health;
    preview->playerBar = player->health;
    const Outcome previewed = PlayFromSeed(99, 3);
    EXPECT_GT(previewedFrames, 20) << "the finger's chains were previewed";
    EXPECT_TRUE(plain == previewed);
    EXPECT_EQ(plain.board, previewed.board);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), plainNextDraw);
}

TEST_F(BoardSoakTest, RandomFingerPlaysTwoHundredBattles) {
    finger.seed(2024);
    game::BuildSwipeArea(canvas, kStrip);
    for (int b = 0; b < 200 && !HasFatalFailure(); ++b) PlayBattle(16);
    // The finger must really play: battles end both ways, many within their few gestures.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(wins + losses, 40);
}

}  // namespace
}  // namespace boardtest
