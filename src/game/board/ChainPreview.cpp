#include "game/board/ChainPreview.h"

#include "game/battle/HealthBarManager.h"
#include "game/board/GameBoardManager.h"

namespace game {

void ChainPreview::Start() {
    watch_ = StartSequence(Watch());
}

void ChainPreview::Update() {
    // Switching the object off ends its sequences; the watch starts again with it.
    if (!IsSequenceRunning(watch_)) watch_ = StartSequence(Watch());
}

engine::Sequence ChainPreview::Watch() {
    for (;;) {
        Refresh();
        co_await engine::NextFrame{};
    }
}

ChainHit ChainPreview::Current() const {
    const GameBoardManager* b = board ? board : GameBoardManager::instance;
    // A chain kept while a menu held the board, or one whose press has ended, strikes no more.
    if (!b || b->gameEnded || b->locked || !b->touchDown || b->connectedList.empty()) return {};
    const int n = static_cast<int>(b->connectedList.size());
    return DamageCalculator::HitOf(DamageCalculator::ChainDamage(n, b->enemyDamageList), n,
                                   b->enemyDamageList);
}

void ChainPreview::Refresh() {
    const ChainHit hit = Current();
    if (enemyBar) hit.creatureHit ? enemyBar->ShowPreview(hit.toCreature) : enemyBar->HidePreview();
    if (playerBar) hit.playerHit ? playerBar->ShowPreview(hit.toPlayer) : playerBar->HidePreview();
}

}  // namespace game
