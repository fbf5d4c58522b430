#include "scenes/game/ResultScreenLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/game_scene/BloodSplatter.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/LeadingSpaceOffset.h"
#include "game/game_scene/WinLooseHandler.h"
#include "game/services/AdHandler.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
namespace pal = palette;

namespace {

// The nine result lines, top to bottom.
void BuildResultLines(GameObject* root, game::WinLooseHandler* h) {
    struct Line {
        float y;
        int size;
        engine::FontStyle font;
        Color color;
    };
    const Line lines[9] = {
        {640, 110, engine::FontStyle::Display, pal::kBone},
        {520, 96, engine::FontStyle::Display, pal::kBone},
        {410, 60, engine::FontStyle::Body, pal::kGold},
        {270, 56, engine::FontStyle::Body, pal::kBone},
        {180, 48, engine::FontStyle::Body, pal::kBone},
        {40, 50, engine::FontStyle::Body, pal::kBone},
        {-40, 50, engine::FontStyle::Body, pal::kBone},
        {-120, 50, engine::FontStyle::Body, pal::kBone},
        {-240, 96, engine::FontStyle::Display, pal::kEmber},
    };
    engine::Text** targets[9] = {&h->text1, &h->text2, &h->text3, &h->text4, &h->text5,
                                 &h->text6, &h->text7, &h->text8, &h->text9};
    for (int i = 0; i < 9; ++i) {
        *targets[i] = MakeText(root, "Text" + std::to_string(i + 1), "", kCentre, {0, lines[i].y},
                               {1000, lines[i].size + 24.0f}, lines[i].size, lines[i].color, lines[i].font);
        // The score line begins with twelve spaces.
        (*targets[i])->gameObject()->AddComponent<game::LeadingSpaceOffset>(*targets[i]);
    }
}

// The experience gained, as a bar filling from the left.
void BuildExperienceBar(GameObject* root, game::WinLooseHandler* h) {
    h->progressBar = MakeUI(root, "Experience", kCentre, {0, -560}, {720, 110});
    MakeText(h->progressBar, "Caption", "EXPERIENCE", kTop, {0, -18}, {700, 40}, 30, pal::kAsh);
    MakeImage(h->progressBar, "Back", kBottom, {0, 27}, {700, 50}, pal::kDimBronze);
    engine::Image* fill = MakeImage(h->progressBar, "Fill", {0, 0}, {20, 27}, {0, 30}, pal::kGold);
    fill->gameObject()->rectTransform()->pivot = {0, 0.5f};
    h->progressBarRT = fill->gameObject()->rectTransform();
}

// The advert offer: rests beyond the lower right corner and flies in on an offer.
void BuildAdFlag(GameObject* root, game::WinLooseHandler* h) {
    GameObject* flag = MakeUI(root, "AdFlag", {1, 0}, h->adFlagOrigPos, {220, 380});
    engine::Image* banner =
        MakeImage(flag, "Banner", kCentre, {0, 0}, {220, 380}, Color::White(), "Battle/flag");
    banner->raycastTarget = true;
    banner->gameObject()->AddComponent<engine::Button>()->AddListener([h] { h->ShowAd(); });
    h->adFlagText2 =
        MakeText(flag, "Verb", "", kCentre, {0, 90}, {210, 56}, 40, pal::kBone, engine::FontStyle::Display);
    h->adFlagText3 = MakeText(flag, "Article", "", kCentre, {0, 35}, {210, 50}, 34, pal::kBone);
    h->adFlagText =
        MakeText(flag, "Noun", "", kCentre, {0, -20}, {210, 56}, 44, pal::kGold, engine::FontStyle::Display);
    MakeText(flag, "Hint", "watch", kCentre, {0, -90}, {210, 40}, 28, pal::kAsh);
    h->adFlag = flag->rectTransform();
}

}  // namespace

game::WinLooseHandler* BuildResultScreen(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "WinLooseHandler", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    root->AddComponent<engine::CanvasGroup>();
    engine::Image* shade = MakeBackdrop(root, "Shade", pal::kShade);
    shade->raycastTarget = true;  // the board below takes no presses while the result shows

    GameObject* strip = MakeUI(root, "BloodStrip", {0, 0.5f}, {0, 0}, {0, 1400}, {0, 0.5f});
    strip->AddComponent<engine::Image>()->color = Color{0.16f, 0.02f, 0.03f, 0.55f};
    strip->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Image* splat = MakeImage(strip, "Splatter", {0, 0.5f}, {0, 0}, {1080, 1238}, Color::White());
    splat->gameObject()->rectTransform()->pivot = {0, 0.5f};
    auto* splatter = strip->AddComponent<game::BloodSplatter>(1080.0f, 1400.0f);

    auto* h = root->AddComponent<game::WinLooseHandler>();
    h->bloodSplatterBig = splatter;
    h->winBloodSplatter = engine::Resources::LoadSprite("Battle/blood_win");
    h->looseBloodSplatter = engine::Resources::LoadSprite("Battle/blood_loose");
    h->isAdLoaded = [] { return game::AdHandler::ah && game::AdHandler::ah->IsAdLoaded(); };
    h->showAd = [](game::E_Equipment reward) {
        if (game::AdHandler::ah) game::AdHandler::ah->ShowAd(reward);
    };

    BuildResultLines(root, h);
    BuildExperienceBar(root, h);

    engine::Button* next =
        MakeButton(root, "Continue", "CONTINUE", kBottom, {0, 190}, {560, 140}, pal::kBlood, pal::kBone, 60);
    next->AddListener([] {
        if (game::GameUIManager::Instance) game::GameUIManager::Instance->WinLooseScreenContinue();
    });

    BuildAdFlag(root, h);
    return h;
}

}  // namespace scenes
