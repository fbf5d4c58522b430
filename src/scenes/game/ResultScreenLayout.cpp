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
void build_result_lines(GameObject* root, game::WinLooseHandler* h) {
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
    // Why a battle was lost, under the creature's name where a win counts the creatures slain.
    h->reasonText = MakeText(root, "LossReason", "", kCentre, {0, 385}, {940, 110}, 42, pal::kGold);
}

// The experience gained, as a bar filling from the left.
void build_experience_bar(GameObject* root, game::WinLooseHandler* h) {
    h->progressBar = MakeUI(root, "Experience", kCentre, {0, -560}, {720, 110});
    MakeText(h->progressBar, "Caption", "EXPERIENCE", kTop, {0, -18}, {700, 40}, 30, pal::kAsh);
    MakeImage(h->progressBar, "Back", kBottom, {0, 27}, {700, 50}, pal::kDimBronze);
    engine::Image* fill = MakeImage(h->progressBar, "Fill", {0, 0}, {20, 27}, {0, 30}, pal::kGold);
    fill->gameObject()->rectTransform()->pivot = {0, 0.5f};
    h->progressBarRT = fill->gameObject()->rectTransform();
}

// The advert offer, a banner hanging from its rod: rests beyond the lower right corner and
// flies in on an offer. Its words sit on the cloth, each line with room for the longest.
void build_ad_flag(GameObject* root, game::WinLooseHandler* h) {
    constexpr engine::Vec2 kFlag{200, 360};
    GameObject* flag = MakeUI(root, "AdFlag", {1, 0}, h->adFlagOrigPos, kFlag);
    GameObject* cloth = MakeFrame(flag, "Banner", kCentre, {0, -10}, {kFlag.x, kFlag.y - 20},
                                  Color{0.36f, 0.05f, 0.05f, 1}, 6);
    engine::Image* face = cloth->GetComponent<engine::Image>();
    face->raycastTarget = true;
    cloth->AddComponent<engine::Button>()->AddListener([h] { h->ShowAd(); });
    MakeImage(flag, "Rod", kTop, {0, -10}, {kFlag.x + 30, 18}, pal::kBronze);
    constexpr float kLine = 176;
    h->adFlagText2 = MakeText(cloth, "Verb", "", kCentre, {0, 95}, {kLine, 56}, 40, pal::kBone,
                              engine::FontStyle::Display);
    h->adFlagText3 = MakeText(cloth, "Article", "", kCentre, {0, 42}, {kLine, 48}, 34, pal::kBone);
    h->adFlagText = MakeText(cloth, "Noun", "", kCentre, {0, -12}, {kLine, 56}, 44, pal::kGold,
                             engine::FontStyle::Display);
    MakeImage(cloth, "AdvertIcon", kCentre, {0, -85}, {56, 56}, Color::White(), "Battle/advert");
    MakeText(cloth, "Hint", "watch", kCentre, {0, -135}, {kLine, 40}, 28, pal::kAsh);
    h->adFlag = flag->rectTransform();
}

}  // namespace

game::WinLooseHandler* BuildResultScreen(GameObject* overlay) {
    GameObject* root = MakeUI(overlay, "WinLooseHandler", kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    root->AddComponent<engine::CanvasGroup>();
    // Opaque: neither the board's frame nor the creature shows through the result.
    engine::Image* shade = MakeBackdrop(root, "Shade", pal::kNight);
    shade->raycastTarget = true;  // the board below takes no presses while the result shows

    // The strip is only the splatter's holder, opening and closing with it; the splatter
    // picture is all that shows of it.
    GameObject* strip = MakeUI(root, "BloodStrip", {0, 0.5f}, {0, 0}, {0, 1400}, {0, 0.5f});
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

    build_result_lines(root, h);
    build_experience_bar(root, h);

    engine::Button* next =
        MakeButton(root, "Continue", "CONTINUE", kBottom, {0, 190}, {560, 140}, pal::kBlood, pal::kBone, 60);
    next->AddListener([] {
        if (game::GameUIManager::Instance) game::GameUIManager::Instance->WinLooseScreenContinue();
    });

    build_ad_flag(root, h);
    return h;
}

}  // namespace scenes
