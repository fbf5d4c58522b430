#include "game/menu_scene/GameLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/sequence/Sequence.h"

namespace game {

void GameLoader::Start() {
    StartSequence(LoadGameAnim());
}

void GameLoader::UpdateProgressBar(float progress) {
    if (!loadingBar) return;
    // A progress outside 0..1 would draw a bar wider than its frame or of negative width.
    loadingBar->sizeDelta = {barMaxLength * std::clamp(progress, 0.f, 1.f), 40};
}

engine::Sequence GameLoader::LoadGameAnim() {
    engine::SceneManager::AsyncOperation* operation = engine::SceneManager::LoadSceneAsync("Menu");
    if (!operation) {
        // Nothing to wait for: polling a load that never started would spin forever.
        engine::Log::Error("The Menu scene cannot be loaded");
        co_return;
    }
    while (true) {
        const bool done = operation->isDone();
        UpdateProgressBar(operation->progress());
        if (done) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
