/*
 * Runs the battle board from set-up to the end of the fight. Presses build a chain in
 * `connectedList`; resolving it deals the blows, moves its tiles to the pool `turnedOffTiles`,
 * lets the rest fall and starts a delayed refill with one tile fewer. `boardTilesArray`, indexed
 * by column and then row, is the model: it changes at once, while the pictures catch up by
 * physics, so the sequences wait in proportion to the longest fall. Initialise must run before
 * SetupBoard, as it fixes the board's size and clears the last battle's state. The spells work on
 * the same model, and `numberOfVisibleTiles` counts tiles already promised by a pending refill.
 */
#include "game/board/GameBoardManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/sequence/Sequence.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/Enemy.h"
#include "game/battle/Player.h"
#include "game/board/BoardTile.h"
#include "game/board/IBattleEndListener.h"
#include "game/board/IBoardPanel.h"
#include "game/core/DamageCalculator.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Saturating.h"
#include "game/services/AudioHandler.h"

namespace game {

GameBoardManager* GameBoardManager::instance = nullptr;
std::int32_t GameBoardManager::BOARD_SIZE = 5;

namespace {

// `slot` indexes both arrays without a range check, so callers pass one of the kSlot constants.
// Without loaded preferences nothing is counted.
void spend_spell(int slot) {
    if (!PlayerPreferences::pp) return;
    Decrement(PlayerPreferences::pp->actions[slot]);
    Increment(PlayerPreferences::pp->spellsCast[slot]);
}

// The refill's counts are five entries whatever the board's size; lines beyond it stay 0.
std::array<int, 5> five_lines(const std::vector<int>& perLine) {
    // On a 4 x 4 board the fifth entry stays 0, so GetRandomSpawnNumber draws again whenever it
    // hits that line.
    std::array<int, 5> free{};
    for (std::size_t i = 0; i < free.size() && i < perLine.size(); ++i) free[i] = perLine[i];
    return free;
}

}  // namespace

std::string ColorText(engine::Color c) {
    char text[96];
    // snprintf cuts the text at the buffer's size instead of writing past it.
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                  static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
    return text;
}

// ---- lifecycle and properties ----

void GameBoardManager::Awake() {
    // The first board to wake keeps the role, and OnDestroy gives it up only if this board holds
    // it.
    if (!instance) instance = this;
    connectedList.clear();
    turnedOffTiles.clear();
}

void GameBoardManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameBoardManager::SetLocked(bool v) {
    // Dropped on locking and on unlocking alike, since Update sees no press edges while locked. A
    // chain held at that moment stays in the list, but a later release does not resolve it without
    // a new press.
    touchDown = false;
    locked = v;
}

void GameBoardManager::SetDamageList(std::vector<std::int32_t> list) {
    enemyDamageList = std::move(list);
    // CalculateDamageDone compares chain lengths with this number, so the list should be replaced
    // through here to keep both in step.
    enemyDamageListLength = static_cast<std::int32_t>(enemyDamageList.size());
}

// Null means either a cell outside the board or an empty one; callers that need the difference
// must check the range themselves.
BoardTile* GameBoardManager::TileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(boardTilesArray.size())) return nullptr;
    const auto& column = boardTilesArray[static_cast<std::size_t>(x)];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(y)];
}

// Counts the model's cells as they are now. While a refill is pending this is lower than
// `numberOfVisibleTiles`.
int GameBoardManager::TilesOnBoard() const {
    int n = 0;
    for (const auto& column : boardTilesArray)
        for (const BoardTile* t : column) n += t != nullptr;
    return n;
}

int GameBoardManager::NormalColorCount() const {
    // Too many "one colour less" entries, or too few authored colours, must not ask the random
    // source for an empty range or read past the list.
    const int authored = std::max(1, static_cast<int>(possibleColors.size()) - 2);
    // The first two listed colours are the blocking and the universal one, hence the 2 taken off.
    // With seven listed colours and two "one colour more" entries, 4 + 2 is held to 5.
    return std::clamp(4 + boardModificationColor, 1, authored);
}

// A colour's code is its place in `possibleColors`, found by exact comparison. Changing the order
// of that list changes which colours block or match everything.
int GameBoardManager::ColourCode(engine::Color c) const {
    const auto it = std::find(possibleColors.begin(), possibleColors.end(), c);
    return it == possibleColors.end() ? BoardGrid::kUnlisted : static_cast<int>(it - possibleColors.begin());
}

// This is a copy for asking questions. A result such as a fall must be written back to
// `boardTilesArray`, as SettleTiles does.
BoardGrid GameBoardManager::Grid() const {
    BoardGrid grid(BOARD_SIZE);
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y)
            if (const BoardTile* t = TileAt(x, y)) grid.set(x, y, ColourCode(t->Color()));
    return grid;
}

// ---- input ----

void GameBoardManager::Update() {
    if (gameEnded || locked) return;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            touchDown = true;
        } else if (touch.phase == engine::TouchPhase::Ended) {
            // Touch and mouse may both report the same release. The second call does nothing,
            // because the first has cleared `touchDown`.
            PressEnded();
            // The finger lifted and the next came down within the frame.
            if (engine::Input::touchCount() > 1 &&
                engine::Input::GetTouch(1).phase == engine::TouchPhase::Began)
                touchDown = true;
        }
    }
    // A quick click may press and let go within one frame: both edges count, in the order they
    // came. The button's state at the end of the frame tells which came last.
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    if (down && up && engine::Input::GetMouseButton(0)) {
        // The earlier press let go, then a new one began.
        PressEnded();
        touchDown = true;
    } else if (down && up) {
        touchDown = true;
        PressEnded();
    } else if (down) {
        touchDown = true;
    } else if (up) {
        PressEnded();
    }
}

// A chain already resolved by entering a tile that could not extend it leaves the list empty, so
// the release that follows resolves nothing.
void GameBoardManager::PressEnded() {
    if (!connectedList.empty() && touchDown) ResolveChain();
    touchDown = false;
}

// ---- set-up ----

void GameBoardManager::Initialise(const std::vector<E_BoardModification>& boardModifications,
                                  IBoardPanel* panel) {
    // A refill or turn still running from the last battle would place tiles into, or turn,
    // the new board.
    StopAllSequences();
    // Must come before ClearGrid, which overwrites the pointers; the tiles go back to the pool
    // here and are reused by SetupBoard.
    if (!boardTilesArray.empty()) TurnAllTilesOff();
    // SetModifications adds to these values, so they have to start from zero for each battle.
    boardModificationColor = 0;
    boardModificationBlockTiles = false;
    boardModificationUniversalTiles = false;
    boardModificationUniversalTilesCount = 0;
    BOARD_SIZE = 5;
    SetModifications(boardModifications);
    // Copied only after the modifications, since one of them makes the board 4 x 4. The tiles'
    // positions and the borders depend on the final size.
    BoardTile::BOARD_SIZE = BOARD_SIZE;
    BoardTile::isBoardEvenTiles = BOARD_SIZE % 2 == 0;
    score = 0;
    gamePanel = panel;
    if (gamePanel) gamePanel->SetScore(0);
    rotateAnimRunning = touchDown = animRunning = gameEnded = locked = false;
    boardRotation = E_BoardRotation::None;
    // The refill reads the spawn side; a summon before the first chain must not use the
    // last battle's side (or a row that a smaller board does not have).
    spawnBoder = {-1, BOARD_SIZE - 1};
    damageTaken = longestchain = numberOfAttacks = 0;
    numberOfVisibleTiles = BOARD_SIZE * BOARD_SIZE;
    connectedList.clear();
    if (player) player->SetPlayer(DamageCalculator::PlayerHealth(), "");
    ClearGrid();
    transform().localEulerAngles = {0, 0, 0};
    transform().localPosition = {0, -0.17f, 0};
    SetBoundaries();
    if (prepareLooks) prepareLooks();
}

// Colour entries add up: two "one colour less" entries give -2, which leaves two normal colours.
// The other entries only set a state, so repeating them changes nothing.
void GameBoardManager::SetModifications(const std::vector<E_BoardModification>& boardModifications) {
    for (E_BoardModification m : boardModifications) {
        switch (m) {
            case E_BoardModification::OneColorLess:
                boardModificationColor -= 1;
                break;
            case E_BoardModification::OneColorMore:
                boardModificationColor += 1;
                break;
            case E_BoardModification::UniversalTiles:
                boardModificationUniversalTilesCount = 0;
                boardModificationUniversalTiles = true;
                break;
            case E_BoardModification::BlockingTiles:
                boardModificationBlockTiles = true;
                break;
            case E_BoardModification::FourByFour:
                BOARD_SIZE = 4;
                break;
        }
    }
}

void GameBoardManager::SetBoundaries() {
    // Half the board's width plus a fixed margin, so the four borders keep the same distance from
    // the outer tiles on either size.
    const float d = static_cast<float>(BOARD_SIZE) * 0.5f * borderDistPerTile + 0.5f;
    if (bottomBorder) bottomBorder->transform().localPosition = {0, -d, 0};
    if (leftBorder) leftBorder->transform().localPosition = {-d, 0, 0};
    if (rightBorder) rightBorder->transform().localPosition = {d, 0, 0};
    if (topBorder) topBorder->transform().localPosition = {0, d, 0};
    // The decoration behind the tiles is drawn for the largest board.
    const float fit = static_cast<float>(BOARD_SIZE) / 5.f;
    if (dirtyTiles) dirtyTiles->transform().localScale = {fit, fit, 1};
}

void GameBoardManager::ClearGrid() {
    boardTilesArray.assign(static_cast<std::size_t>(BOARD_SIZE),
                           std::vector<BoardTile*>(static_cast<std::size_t>(BOARD_SIZE), nullptr));
}

void GameBoardManager::SetupBoard() {
    if (static_cast<int>(boardTilesArray.size()) != BOARD_SIZE) ClearGrid();
    // Setting up twice must not lose the tiles already placed: they go back to the pool first.
    TurnAllTilesOff();
    // Pooled tiles are taken from the back, and the factory is used only once the pool is empty.
    // The erase therefore removes the last element and shifts nothing.
    std::size_t k = turnedOffTiles.size();
    for (int y = 0; y < BOARD_SIZE; ++y) {
        for (int x = 0; x < BOARD_SIZE; ++x) {
            auto& cell = boardTilesArray[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            // Counts along the rows: on a 5 x 5 board column 2 of row 3 gets 3 * 5 + 2 = 17.
            const int id = y * BOARD_SIZE + x;
            BoardTile* tile = nullptr;
            if (k > 0) {
                k -= 1;
                tile = turnedOffTiles[k];
                turnedOffTiles.erase(turnedOffTiles.begin() + static_cast<std::ptrdiff_t>(k));
            } else if (tilePrefab) {
                tile = tilePrefab(gameObject());
            }
            // Without a pooled tile or a factory the cell simply stays empty.
            if (!tile) continue;
            tile->Initialise(id, x, y, GetRandomColor(true));
            cell = tile;
        }
    }
    // Done after the loop, because it changes a tile that is already placed; the tile keeps its
    // cell and takes the blocking colour.
    if (boardModificationBlockTiles && !possibleColors.empty()) {
        const int a = engine::Random::Range(0, BOARD_SIZE);
        const int b = engine::Random::Range(0, BOARD_SIZE);
        if (BoardTile* t = TileAt(a, b)) t->Initialise(possibleColors[0]);
    }
    if (dirtyTiles) dirtyTiles->SetActive(true);
}

engine::Color GameBoardManager::GetRandomColor(bool initialSetup) {
    // The count is raised here and reset only at set-up, so a battle gets at most one universal
    // tile, and only from a refill. The chance is drawn only while one is still due.
    if (!initialSetup && boardModificationUniversalTiles && boardModificationUniversalTilesCount <= 0 &&
        engine::Random::Range(0, 100) <= 9) {
        boardModificationUniversalTilesCount += 1;
        return possibleColors.size() > 1 ? possibleColors[1] : engine::Color::White();
    }
    const int r = engine::Random::Range(0, NormalColorCount());
    return GetColor(r);
}

engine::Color GameBoardManager::GetColor(int index) const {
    // Skips the blocking and the universal colour: index 0 is the third entry of the list. An
    // index past the end gives the clear colour instead of reading beyond the list.
    const auto i = static_cast<std::size_t>(index + 2);
    return i < possibleColors.size() ? possibleColors[i] : engine::Color::Clear();
}

void GameBoardManager::TurnAllTilesOff() {
    for (auto& column : boardTilesArray) {
        // The reference lets the loop empty the cell itself. A second call then finds nothing, so
        // no tile enters the pool twice.
        for (BoardTile*& tile : column) {
            if (!tile) continue;
            tile->TurnTileOff();
            turnedOffTiles.push_back(tile);
            tile = nullptr;
        }
    }
}

// ---- refill ----

std::array<int, 5> GameBoardManager::FreePositonsInColumns() const {
    return five_lines(Grid().FreeCellsPerLine(false));
}

std::array<int, 5> GameBoardManager::FreePositonsInRows() const {
    return five_lines(Grid().FreeCellsPerLine(true));
}

// Takes one place from the drawn line in the caller's array, so repeated calls cannot hand out
// more places than the line has.
int GameBoardManager::GetRandomSpawnNumber(std::array<int, 5>& freePos) {
    // Only called while some line has room, so the draw ends.
    int r = 0;
    do {
        r = engine::Random::Range(0, 5);
    } while (freePos[static_cast<std::size_t>(r)] <= 0);
    freePos[static_cast<std::size_t>(r)] -= 1;
    return r;
}

engine::Sequence GameBoardManager::WaitAndSpawnBricks(int connectedTiles) {
    // The removed tiles' neighbours get a second to fall before free cells are counted. Counting
    // after the wait also takes in whatever another refill placed meanwhile.
    co_await engine::Seconds{1.0f};
    const bool rows = BoardGrid::LinesAreRows(boardRotation);
    std::array<int, 5> freePos = rows ? FreePositonsInRows() : FreePositonsInColumns();
    // Kept unchanged beside `freePos`, so that the difference tells how many tiles a line has
    // already been given.
    const std::array<int, 5> freePosOring = rows ? FreePositonsInRows() : FreePositonsInColumns();
    AdjustHorizontalPositions();
    int emptyCells = 0;
    for (int f : freePos) emptyCells += f;
    // Place at most as many tiles as there are empty cells and pooled tiles: two summons in
    // one second, or a smaller board after a larger one, can ask for more.
    const int wanted = std::max(0, connectedTiles - 1);
    int toPlace = std::min({wanted, emptyCells, static_cast<int>(turnedOffTiles.size())});
    int placed = 0;
    for (int i = 0; i < toPlace; ++i) {
        const int r = GetRandomSpawnNumber(freePos);
        BoardTile* tile = turnedOffTiles.back();
        const auto line = static_cast<std::size_t>(r);
        // With three free cells in a line, the first tile gets 3 - 2 - 1 = 0 and the second 3 - 1
        // - 1 = 1, counting from the spawn end. A tile that finds no cell stays in the pool for
        // the next round.
        if (!SpawnTile(tile, r, freePosOring[line] - freePos[line] - 1)) continue;
        turnedOffTiles.pop_back();
        ++placed;
    }
    // The visible count promised these tiles; keep it true to the board.
    if (!gameEnded && placed < wanted) numberOfVisibleTiles -= wanted - placed;
    // The new tiles stand at the spawn end in the model, so they must settle too. A longest fall
    // of three cells gives a wait of 1.2 seconds, during which `animRunning`, if set, still holds
    // off a turn.
    const int maxFall = LetTilesFall();
    co_await engine::Seconds{static_cast<float>(maxFall) * 0.4f};
    animRunning = false;
}

bool GameBoardManager::SpawnTile(BoardTile* tile, int spawnCoordA, int fromTop) {
    // A line not settled at its spawn end gives its empty cell nearest that end rather than
    // have a tile overwritten.
    const std::optional<BoardCell> cell = Grid().SpawnCell(spawnBoder, spawnCoordA, fromTop);
    if (!cell) return false;
    boardTilesArray[static_cast<std::size_t>(cell->x)][static_cast<std::size_t>(cell->y)] = tile;
    // The model's cell and the tile's own coordinates must name the same place, as DeleteTiles
    // later finds the cell through the tile.
    tile->RespawnTile(cell->x, cell->y, GetRandomColor(false));
    return true;
}

// ---- chains ----

bool GameBoardManager::IsVectorNeighbouring(const BoardTile* lastTile, const BoardTile* curTile) {
    return BoardGrid::AreNeighbours({lastTile->X(), lastTile->Y()}, {curTile->X(), curTile->Y()});
}

// An empty chain takes any tile as its start. A tile already in the chain is refused, so dragging
// back onto one resolves the chain.
bool GameBoardManager::IsNeighbouringWithPreviousTile(const BoardTile* tileClicked) const {
    if (connectedList.empty()) return true;
    if (std::find(connectedList.begin(), connectedList.end(), tileClicked) != connectedList.end())
        return false;
    return IsVectorNeighbouring(connectedList.back(), tileClicked);
}

bool GameBoardManager::DoColorsMatch(engine::Color curTileColor) const {
    return BoardGrid::Matches(ColourCode(linkColor), ColourCode(curTileColor));
}

void GameBoardManager::TileClicked(BoardTile* tileClicked, bool firstTile) {
    if (gameEnded || !tileClicked) return;
    if (ColourCode(tileClicked->Color()) == BoardGrid::kBlocking) return;
    // A chain of universal tiles only takes the colour of the next tile.
    if (firstTile || ColourCode(linkColor) == BoardGrid::kUniversal) linkColor = tileClicked->Color();
    if (!touchDown && !firstTile) return;
    if (firstTile && touchDown && !connectedList.empty()) {
        // A new press while the last one's chain waits: the last press let go earlier in this
        // frame, before this step could see it. Its chain resolves first; the new one starts
        // afresh, unless the battle ended or the pressed tile left with that chain.
        PressEnded();
        if (gameEnded || tileClicked->isTileOff) return;
    }
    if (IsNeighbouringWithPreviousTile(tileClicked) && DoColorsMatch(tileClicked->Color())) {
        PlaySound(E_SoundType::TileClicked);
        tileClicked->ScaleTileDown();
        connectedList.push_back(tileClicked);
        return;
    }
    // Reached when the tile cannot extend the chain, by place or by colour: the chain strikes at
    // once, without waiting for the release.
    ResolveChain();
}

void GameBoardManager::ResolveChain() {
    const int n = static_cast<int>(connectedList.size());
    if (n == 0) return;
    if (n >= 8 && AchievementHandler::ah) AchievementHandler::ah->CheckChainLengthAchievements(n);
    longestchain = std::max(longestchain, n);
    // CalculateDamageDone also updates the score and the attack count, so it has to run before the
    // listener is told the result.
    const ChainHit hit = DamageCalculator::HitOf(CalculateDamageDone(n), n, enemyDamageList);
    if (hit.creatureHit && enemy) enemy->TakeDamage(hit.toCreature, n);
    if (hit.playerHit && player) player->TakeDamage(hit.toPlayer, n);
    // Asked before the player's health, so if both fall to the same chain the player wins.
    if (enemy && enemy->IsDead()) {
        GameEnded();
        if (numberOfVisibleTiles == 25 && AchievementHandler::ah)
            AchievementHandler::ah->BattleWinOneBLowAchievement();
        if (AchievementHandler::ah) {
            const float full = static_cast<float>(DamageCalculator::PlayerHealth());
            const float health = player ? static_cast<float>(player->GetHealth()) : full;
            // Both values are floats, so this is a fraction: 30 of 40 health gives 0.75.
            AchievementHandler::ah->BattleHPWinAchievements(health / full);
        }
        if (battleEndListener)
            battleEndListener->SomeoneWon(E_PlayerType::Player, longestchain, numberOfAttacks, damageTaken,
                                          score);
        return;
    }
    if (!(player && player->IsDead())) {
        // Matches the refill, which brings back one tile fewer than the chain took. Falling from 3
        // to 2 loses the battle even with health left.
        numberOfVisibleTiles -= 1;
        if (numberOfVisibleTiles > 2) {
            DeleteTiles();
            connectedList.clear();
            return;
        }
    }
    GameEnded();
    if (battleEndListener)
        battleEndListener->SomeoneWon(E_PlayerType::Enemy, longestchain, numberOfAttacks, damageTaken, 0);
}

int GameBoardManager::CalculateDamageDone(int tilesConnected) {
    const int n = tilesConnected;
    if (n == 0) return 0;
    const int damage = DamageCalculator::ChainDamage(n, enemyDamageList);
    // Only a chain longer than the damage list strikes and scores. With a list of three entries, a
    // chain of four adds 4 * 14 = 56 points.
    if (enemyDamageListLength < n) {
        score += n * (n + 10);
        if (gamePanel) gamePanel->SetScore(score);
        numberOfAttacks += 1;
    } else {
        damageTaken -= damage;
    }
    return damage;
}

void GameBoardManager::DeleteTiles() {
    animRunning = true;
    AdjustHorizontalPositions();
    // Taken before the list is cleared, since the refill still needs the number.
    const int n = static_cast<int>(connectedList.size());
    turnedOffTiles.insert(turnedOffTiles.end(), connectedList.begin(), connectedList.end());
    for (BoardTile* tile : connectedList) {
        // The cell is emptied only if it still holds this very tile, so a tile that has since
        // taken the place is not lost from the model.
        if (BoardTile*& cell =
                boardTilesArray[static_cast<std::size_t>(tile->X())][static_cast<std::size_t>(tile->Y())];
            cell == tile)
            cell = nullptr;
        tile->TurnTileOff();
    }
    connectedList.clear();
    // The emptied cells must be in the model before this, as the falls are worked out from it.
    LetTilesFall();
    if (n > 1) {
        StartSequence(WaitAndSpawnBricks(n));
    } else {
        // Nothing to refill (also when nothing was removed).
        animRunning = false;
    }
}

// Puts every tile on the board into the pool and moves the board aside. Callers tell the listener
// afterwards, and Initialise brings the board back to its place.
void GameBoardManager::GameEnded() {
    gameEnded = true;
    TurnAllTilesOff();
    transform().localPosition = {-10, 0, 0};
    if (dirtyTiles) dirtyTiles->SetActive(false);
}

// ---- gravity and rotation ----

int GameBoardManager::SettleTiles(E_BoardRotation rotation) {
    const std::vector<TileFall> falls = Grid().Fall(rotation);
    // The tiles move in the model only; their pictures follow by the physics.
    for (const TileFall& f : falls) {
        auto& from = boardTilesArray[static_cast<std::size_t>(f.from.x)][static_cast<std::size_t>(f.from.y)];
        BoardTile* tile = from;
        // The old cell is emptied before the new one is written, so the tile ends up in exactly
        // one cell. Moves are applied in the order Fall gives them.
        from = nullptr;
        boardTilesArray[static_cast<std::size_t>(f.to.x)][static_cast<std::size_t>(f.to.y)] = tile;
        tile->SetCoords(f.to.x, f.to.y);
    }
    return BoardGrid::LongestFall(falls);
}

int GameBoardManager::SetNewTilePositionsRotNone() {
    return SettleTiles(E_BoardRotation::None);
}

int GameBoardManager::SetNewTilePositionsRotRight() {
    return SettleTiles(E_BoardRotation::Right);
}

int GameBoardManager::SetNewTilePositionsRotOneEighty() {
    return SettleTiles(E_BoardRotation::OneEighty);
}

int GameBoardManager::SetNewTilePositionsRotLeft() {
    return SettleTiles(E_BoardRotation::Left);
}

// Sets the spawn side before settling, because SpawnTile reads it for the refill that follows.
// Returns the longest fall in cells, from which callers work out their waits.
int GameBoardManager::LetTilesFall() {
    spawnBoder = BoardGrid::SpawnBorder(boardRotation, BOARD_SIZE);
    switch (boardRotation) {
        case E_BoardRotation::None:
            return SetNewTilePositionsRotNone();
        case E_BoardRotation::Right:
            return SetNewTilePositionsRotRight();
        case E_BoardRotation::OneEighty:
            return SetNewTilePositionsRotOneEighty();
        case E_BoardRotation::Left:
            return SetNewTilePositionsRotLeft();
    }
    return 0;
}

int GameBoardManager::SetBoardRotation(int dir) {
    boardRotation = Rotate(boardRotation, dir);
    return LetTilesFall();
}

// Order matters here. The pictures are snapped to their cells while the model still holds the old
// ones; after SetBoardRotation the coordinates are the landing cells, and snapping would make the
// tiles jump there. The bodies stay frozen until the turn is over and then fall.
void GameBoardManager::RotateBoard(int dir) {
    if (rotateAnimRunning || animRunning) return;
    rotateAnimRunning = true;
    AdjustTilePositions();
    const int maxFall = SetBoardRotation(dir);
    EnableDisableRigidbody(false);
    StartSequence(RotateBoardAnim(dir, maxFall));
}

engine::Sequence GameBoardManager::RotateBoardAnim(int dir, int maxFall) {
    const engine::Vec3 start = transform().localEulerAngles;
    const engine::Vec3 turn{0, 0, 90.f * static_cast<float>(dir)};
    float t = 0;
    while (t < 1) {
        transform().localEulerAngles = start + turn * t;
        KeepSignsUpright();
        // The turn takes half a second: `t` grows by twice the frame's time until it reaches 1.
        t += 2 * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The last step rarely lands on 1 exactly, so the full quarter turn is set here and errors do
    // not add up over many turns.
    transform().localEulerAngles = start + turn;
    KeepSignsUpright();
    EnableDisableRigidbody(true);
    StartSequence(WaitAndEndSimulation(maxFall));
}

engine::Sequence GameBoardManager::WaitAndEndSimulation(int maxFall) {
    // The tiles begin to fall only now, so clicks and further turns stay blocked for 0.4 seconds
    // per cell of the longest fall.
    co_await engine::Seconds{static_cast<float>(maxFall) * 0.4f};
    animRunning = false;
    rotateAnimRunning = false;
}

void GameBoardManager::KeepSignsUpright() {
    // Pooled tiles too: they come back at the board's angle.
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (auto* tile = gameObject()->child(i)->GetComponent<BoardTile>()) tile->KeepSignUpright();
}

void GameBoardManager::EnableDisableRigidbody(bool enable) {
    for (auto& column : boardTilesArray)
        for (BoardTile* tile : column)
            if (tile) tile->EnableDisableRigidbody(enable);
}

void GameBoardManager::AdjustTilePositions() {
    for (auto& column : boardTilesArray)
        for (BoardTile* tile : column)
            if (tile) tile->AdjustPosition();
}

// Straightens the tiles across the fall only. The direction of the fall is left to the physics, so
// a tile still on its way is not pulled to its goal.
void GameBoardManager::AdjustHorizontalPositions() {
    const bool quarter = BoardGrid::LinesAreRows(boardRotation);
    for (auto& column : boardTilesArray)
        for (BoardTile* tile : column)
            if (tile) quarter ? tile->AdjustXPosition() : tile->AdjustYPosition();
}

// ---- spells ----

void GameBoardManager::HealPlayer() {
    if (player) player->Heal();
    spend_spell(kSlotPotion);
    PlaySound(E_SoundType::SpellHeal);
    if (gamePanel) gamePanel->SetActionButtons();
    touchDown = false;
    locked = false;
}

bool GameBoardManager::CanSpawnTiles() const {
    // Six tiles need six pooled tiles and six cells that no pending refill has claimed
    // (a 4 x 4 board after a 5 x 5 one keeps more tiles in the pool than it has room for).
    const int roomLeft = BOARD_SIZE * BOARD_SIZE - numberOfVisibleTiles;
    return turnedOffTiles.size() > 5 && roomLeft > 5;
}

void GameBoardManager::SpawnTiles() {
    if (CanSpawnTiles()) {
        // The refill places one tile fewer than it is given, so 7 brings six.
        StartSequence(WaitAndSpawnBricks(7));
        PlaySound(E_SoundType::SpellSummon);
        // Raised at once, before the tiles appear, so that a second summon in the meantime sees
        // the room as taken. The refill corrects the count if it places fewer.
        numberOfVisibleTiles += 6;
        spend_spell(kSlotSummon);
        if (gamePanel) gamePanel->SetActionButtons();
    } else if (gamePanel) {
        // The spell is kept; say why nothing happened.
        gamePanel->ShowNotice(kNoRoomToSummon);
    }
    touchDown = false;
    locked = false;
}

// Leaves `locked` untouched, unlike the other spells here: ChangeTileColors releases the board
// once its swaps are done.
void GameBoardManager::ShuffleTiles() {
    StartSequence(ChangeTileColors());
    PlaySound(E_SoundType::SpellShuffle);
    spend_spell(kSlotShuffle);
    if (gamePanel) gamePanel->SetActionButtons();
}

// Swaps colours between tiles and moves none of them, so cells and bodies are unaffected and the
// number of tiles of each colour stays the same. One swap is shown per frame, a hundred in all.
engine::Sequence GameBoardManager::ChangeTileColors() {
    co_await engine::NextFrame{};
    std::vector<BoardTile*> tiles;
    for (auto& column : boardTilesArray)
        for (BoardTile* tile : column)
            if (tile) tiles.push_back(tile);
    const int c = static_cast<int>(tiles.size());
    // A swap needs two tiles; with fewer the second pick could never differ.
    if (c >= 2) {
        for (int i = 0; i < 100; ++i) {
            const int a = engine::Random::Range(0, c);
            int b = engine::Random::Range(0, c);
            while (b == a) b = engine::Random::Range(0, c);
            BoardTile* ta = tiles[static_cast<std::size_t>(a)];
            BoardTile* tb = tiles[static_cast<std::size_t>(b)];
            // Held aside because the next line overwrites it.
            const engine::Color ca = ta->Color();
            ta->ChangeColor(tb->Color());
            tb->ChangeColor(ca);
            co_await engine::NextFrame{};
        }
    }
    touchDown = false;
    locked = false;
}

int GameBoardManager::GetCount(engine::Color col) const {
    return Grid().Count(ColourCode(col));
}

void GameBoardManager::PutTilesIntoConnectedList(engine::Color col) {
    for (auto& column : boardTilesArray)
        for (BoardTile* tile : column)
            // A chain held when the menu opened may already list the tile; twice would put it
            // into the pool twice.
            if (tile && tile->Color() == col &&
                std::find(connectedList.begin(), connectedList.end(), tile) == connectedList.end())
                connectedList.push_back(tile);
}

void GameBoardManager::AnnihilateTiles() {
    // Higher than any count a board of 25 cells can give, so it also serves as the sign that no
    // colour was found.
    int least = 100;
    engine::Color chosen = engine::Color::Clear();
    for (int i = 0; i <= 3 + boardModificationColor && i < NormalColorCount(); ++i) {
        const int k = GetCount(GetColor(i));
        // Colours missing from the board are passed over. On a tie the earlier colour stays
        // chosen, because only a smaller count replaces it.
        if (k > 0 && k < least) {
            least = k;
            chosen = GetColor(i);
        }
    }
    PlaySound(E_SoundType::SpellAnnihilate);
    engine::Log::Info("Least color: " + ColorText(chosen) + " with " + std::to_string(least) + " tiles.");
    const bool found = least < 100;
    if (found) {
        PutTilesIntoConnectedList(chosen);
        DeleteTiles();
        // DeleteTiles refills all but one of the removed tiles, so the count drops by one, as it
        // does for a chain.
        numberOfVisibleTiles -= 1;
    }
    spend_spell(kSlotAnnihilate);
    if (gamePanel) gamePanel->SetActionButtons();
    // The same limit as in ResolveChain: with two tiles or fewer left the battle is lost.
    if (numberOfVisibleTiles <= 2) {
        GameEnded();
        if (battleEndListener)
            battleEndListener->SomeoneWon(E_PlayerType::Enemy, longestchain, numberOfAttacks, damageTaken, 0);
    }
    touchDown = false;
    locked = false;
}

}  // namespace game
