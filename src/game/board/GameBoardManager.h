#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/battle/IBattleBoard.h"
#include "game/board/BoardGrid.h"
#include "game/core/Enums.h"

namespace game {

class BoardTile;
class Player;
class Enemy;
class IBattleEndListener;
class IBoardPanel;

// The controller of the battle board: the grid model of tiles, chain input and resolution,
// gravity and quarter turns, refills and the board spells. Lives on the board object, which
// is the parent of the tiles and of the four border walls.
class GameBoardManager : public engine::Component, public IBattleBoard {
  public:
    static GameBoardManager* instance;
    // What the battle screen says when a summon finds no room.
    static constexpr const char* kNoRoomToSummon = "No room for six new tiles: the spell is kept.";

    engine::Template<BoardTile> tilePrefab;  // builds a fresh tile under the given parent
    // Gets the pictures a filled board shows ready to be drawn; Initialise calls it, seconds
    // before SetupBoard brings the tiles.
    std::function<void()> prepareLooks;
    Player* player = nullptr;
    Enemy* enemy = nullptr;
    engine::GameObject* bottomBorder = nullptr;
    engine::GameObject* leftBorder = nullptr;
    engine::GameObject* rightBorder = nullptr;
    engine::GameObject* topBorder = nullptr;
    engine::GameObject* dirtyTiles = nullptr;  // decoration shown while a battle's board is up
    // 0: blocking colour (black); 1: universal colour (white); 2 and up: normal colours.
    std::vector<engine::Color> possibleColors;
    std::int32_t boardModificationColor = 0;
    bool boardModificationBlockTiles = false;
    bool boardModificationUniversalTiles = false;
    std::int32_t boardModificationUniversalTilesCount = 0;
    static std::int32_t BOARD_SIZE;
    static constexpr float borderDistPerTile = 0.88f;
    bool touchDown = false;
    bool animRunning = false;
    bool rotateAnimRunning = false;
    engine::Color linkColor = engine::Color::Clear();
    E_BoardRotation boardRotation = E_BoardRotation::None;
    // The model, indexed [x][y]; nullptr for an empty cell.
    std::vector<std::vector<BoardTile*>> boardTilesArray;
    std::vector<BoardTile*> connectedList;
    std::vector<BoardTile*> turnedOffTiles;
    BoardCell spawnBoder{-1, 4};
    std::int32_t numberOfVisibleTiles = 25;
    bool gameEnded = false;
    bool locked = false;
    std::vector<std::int32_t> enemyDamageList;
    std::int32_t enemyDamageListLength = 0;
    std::int32_t damageTaken = 0;
    std::int32_t longestchain = 0;
    std::int32_t numberOfAttacks = 0;
    std::int32_t score = 0;
    IBoardPanel* gamePanel = nullptr;
    // Set by the scene: who hears that a battle is over (the visit).
    IBattleEndListener* battleEndListener = nullptr;

    // Properties.
    bool AnimRunning() const { return animRunning; }
    void SetAnimRunning(bool v) { animRunning = v; }
    bool RotateAnimRunning() const { return rotateAnimRunning; }
    void SetRotateAnimRunning(bool v) { rotateAnimRunning = v; }
    bool Locked() const { return locked; }
    // Locking also drops a press in progress.
    void SetLocked(bool v) override;
    const std::vector<std::int32_t>& SetDamageList() const { return enemyDamageList; }
    void SetDamageList(std::vector<std::int32_t> list) override;

    void Awake() override;
    void OnDestroy() override;
    // The input step: press and release of the first touch and of the primary mouse button.
    void Update() override;

    // Set-up and refill.
    void Initialise(const std::vector<E_BoardModification>& boardModifications, IBoardPanel* gamePanel);
    void SetModifications(const std::vector<E_BoardModification>& boardModifications);
    void SetBoundaries();
    void SetupBoard();
    engine::Color GetRandomColor(bool initialSetup);
    engine::Color GetColor(int index) const;
    void TurnAllTilesOff();
    engine::Sequence WaitAndSpawnBricks(int connectedTiles);
    // False when the line has no empty cell left (the tile then stays in the pool).
    bool SpawnTile(BoardTile* tile, int spawnCoordA, int fromTop);
    int GetRandomSpawnNumber(std::array<int, 5>& freePos);
    std::array<int, 5> FreePositonsInColumns() const;
    std::array<int, 5> FreePositonsInRows() const;

    // Chains.
    void TileClicked(BoardTile* tileClicked, bool firstTile);
    bool IsNeighbouringWithPreviousTile(const BoardTile* tileClicked) const;
    static bool IsVectorNeighbouring(const BoardTile* lastTile, const BoardTile* curTile);
    bool DoColorsMatch(engine::Color curTileColor) const;
    void ResolveChain();
    int CalculateDamageDone(int tilesConnected);
    void DeleteTiles();
    void GameEnded();

    // Gravity and rotation.
    int LetTilesFall();
    int SetNewTilePositionsRotNone();
    int SetNewTilePositionsRotRight();
    int SetNewTilePositionsRotOneEighty();
    int SetNewTilePositionsRotLeft();
    void RotateBoard(int dir);
    int SetBoardRotation(int dir);
    engine::Sequence RotateBoardAnim(int dir, int maxFall);
    // Every tile's sign turned back by the board's angle, so it reads upright during and after a turn.
    void KeepSignsUpright();
    engine::Sequence WaitAndEndSimulation(int maxFall);
    void EnableDisableRigidbody(bool enable);
    void AdjustTilePositions();
    void AdjustHorizontalPositions();

    // Spells.
    void HealPlayer() override;
    void SpawnTiles() override;
    // Whether a summon can place its six tiles now: six pooled tiles and six cells free.
    bool CanSpawnTiles() const;
    void ShuffleTiles() override;
    engine::Sequence ChangeTileColors();
    void AnnihilateTiles() override;
    int GetCount(engine::Color col) const;
    void PutTilesIntoConnectedList(engine::Color col);

    // Helpers for the scene and for tests.
    BoardTile* TileAt(int x, int y) const;
    // The number of tiles now in the grid.
    int TilesOnBoard() const;
    // The number of normal colours in play (4 + boardModificationColor, kept within the list).
    int NormalColorCount() const;
    // A colour's code for the board's rules: its place in possibleColors (the first, if listed
    // twice), or BoardGrid::kUnlisted.
    int ColourCode(engine::Color c) const;
    // The board as the rules see it: each cell's colour code, BOARD_SIZE x BOARD_SIZE.
    BoardGrid Grid() const;

  private:
    // The press is over: its chain resolves, if the press was seen beginning.
    void PressEnded();
    // Lets the tiles fall toward the bottom side of `rotation` in the model; the longest fall.
    int SettleTiles(E_BoardRotation rotation);
    void ClearGrid();
};

// The colour's standard text form, as the log lines write it: "RGBA(1.000, 0.000, 0.000, 1.000)".
std::string ColorText(engine::Color c);

}  // namespace game
