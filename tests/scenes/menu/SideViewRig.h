#pragma once
// One side view of the menu on the headless engine, in a scene of its own with the long-lived
// services and the scene's lookups, shown as the menu shows it.
#include <functional>
#include <string>

#include "clients/game_services/IGameServicesClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/ContentTables.h"
#include "game/core/DBHandler.h"
#include "game/core/PlayerPreferences.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceObjects.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"

namespace scenes::test {

inline constexpr const char* kViewScene = "SideView";

// Builds a view under the canvas and returns its group.
using ViewBuilder = std::function<engine::CanvasGroup*(engine::GameObject* canvas)>;

struct SideViewRig {
    testsupport::FakeGameServicesClient fakeServices;
    clients::IGameServicesClient* gameServices = &fakeServices;
    engine::CanvasGroup* group = nullptr;

    // Registers the scene; the harness then boots into it. The profile is made when the scene is
    // built and read by the views when they start, in the first frame: set its fields between.
    explicit SideViewRig(ViewBuilder build, clients::IGameServicesClient* services = nullptr) {
        if (services) gameServices = services;
        engine::SceneManager::Register(kViewScene, 0, [this, build](engine::Scene& scene) {
            AddServices(scene, Services{nullptr, gameServices});
            game::DBHandler* db =
                scene.NewObject("DBHandler", nullptr, false)->AddComponent<game::DBHandler>();
            game::ContentTables::Get().AssignTo(*db);
            group = build(MakeCanvas(scene, "Canvas"));
            Show(true);
        });
    }

    static game::PlayerPreferences& profile() { return *game::PlayerPreferences::pp; }

    // As the menu shows and hides a view.
    void Show(bool shown) {
        group->alpha = shown ? 1.f : 0.f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }

    // Whether a label with exactly this text was drawn in the last frame.
    static bool Drawn(const testsupport::Harness& h, const std::string& text) {
        for (const auto& c : h.lastFrame().commands)
            if (c.kind == engine::DrawCommand::Kind::Text && c.text == text) return true;
        return false;
    }
    static const std::string& TextOf(const engine::GameObject* o) {
        return o->GetComponent<engine::Text>()->text;
    }
};

}  // namespace scenes::test
