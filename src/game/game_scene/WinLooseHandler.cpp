/*
 * Fills the result screen from a battle's outcome and then plays it in and out. Initialise has to
 * run before Show, because Show relies on the winner and bar lengths it stores and on the reward
 * it clears. The bar and the flag each move by a tween of one number, whose callback blends
 * between two stored end points. Hide sends the flag back and stops presses at once, while a
 * sequence turns the whole group off later.
 */
#include "game/game_scene/WinLooseHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameResult.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Saturating.h"
#include "game/game_scene/BloodSplatter.h"
#include "game/rewards/RewardGenerator.h"
#include "game/services/AudioHandler.h"

namespace game {

namespace {

constexpr float kFlagSeconds = 1.1f;
constexpr float kBarSeconds = 1.1f;
// Levels below this can still be raised by an advert: 129 qualifies, 130 gets a spell instead.
constexpr int kItemLevelCap = 130;

void set_text(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

// Calling an empty std::function throws, so its presence is tested first.
bool WinLooseHandler::AdLoaded() const {
    return isAdLoaded && isAdLoaded();
}

engine::GameObject* WinLooseHandler::tweenOwner() {
    engine::GameObject* first = gameObject()->child(0);
    return first ? first : gameObject();
}

void WinLooseHandler::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    // Needs the group found on the line above; without it SetShown does nothing.
    SetShown(false);
}

void WinLooseHandler::SetShown(bool shown) {
    if (cg) cg->SetShown(shown);
}

void WinLooseHandler::Initialise(GameData& /*gameData*/) {}

void WinLooseHandler::Initialise(E_PlayerType winner, const GameResult& gr) {
    // Show flies the flag whenever this is not None, so a reward left from the previous battle
    // would bring the flag out without an offer.
    adReward = E_Equipment::None;
    if (adFlag) adFlag->anchoredPosition = adFlagOrigPos;
    someone = winner;
    const PlayerPreferences& pp = *PlayerPreferences::pp;

    if (someone == E_PlayerType::Enemy) {
        if (bloodSplatterBig) {
            bloodSplatterBig->SetYSizeOfImage(1351.5f);
            bloodSplatterBig->SetPositionOfImage(0, -230);
            bloodSplatterBig->SetSplatterImage(looseBloodSplatter);
        }
        if (progressBar) progressBar->SetActive(false);
        set_text(text1, "The Vile");
        set_text(text2, "creature won");
        set_text(text3, "");
        set_text(text4, "YOU BARELY MADE IT");
        set_text(text5, "OUT ALIVE...");
        set_text(text6, "Grab your courage,");
        set_text(text7, "your witts");
        set_text(text8, "and slaughter this");
        set_text(text9, "BEAST!!!");
        set_text(reasonText, lossReason);
    } else {
        if (bloodSplatterBig) {
            bloodSplatterBig->SetYSizeOfImage(1238);
            bloodSplatterBig->SetPositionOfImage(0, 0);
            bloodSplatterBig->SetSplatterImage(winBloodSplatter);
        }
        if (progressBar) progressBar->SetActive(true);
        set_text(text1, "You");
        set_text(text2, "slayed");
        set_text(text3, std::to_string(pp.enemiesSlain) + " creature" + (pp.enemiesSlain > 1 ? "s" : ""));
        set_text(text4, "            SCORE: " + std::to_string(gr.xpRecievedBase));
        set_text(text5, "Battle bonus: +" + std::to_string(gr.xpRecievedBonus));
        set_text(text6, "Let the");
        set_text(text7, "onslaught");
        set_text(text8, "continue");
        set_text(text9, "");
        set_text(reasonText, "");
        // A result without a level size (never produced by a won battle) draws an empty bar
        // instead of dividing by zero.
        if (gr.xpToLevelUp > 0) {
            // Converting before dividing keeps the fraction, which integers would drop. With 50
            // points before, 30 base, 20 bonus and 200 to level, the bar grows from 170 to 340 of
            // its 680.
            const float toLevel = static_cast<float>(gr.xpToLevelUp);
            progressBarBaseLen = static_cast<float>(gr.xpBefore) / toLevel * progressMaxLen;
            progressBarFinalLen = (static_cast<float>(gr.xpRecievedBase) +
                                   static_cast<float>(gr.xpRecievedBonus) + static_cast<float>(gr.xpBefore)) /
                                  toLevel * progressMaxLen;
        } else {
            progressBarBaseLen = progressBarFinalLen = 0;
        }
    }
    // More than a log line: asking also loads the next advert, so removing it would change when
    // one becomes ready.
    engine::Log::Info(std::string("Is ad ready? : ") + (AdLoaded() ? "True" : "False"));
}

void WinLooseHandler::Show() {
    // A Show that follows Hide closely must cancel the pending switch-off, or it would blank the
    // new result.
    StopSequence(hiding_);
    SetShown(true);
    // Hide and HideFlag overwrite this end of the flight with wherever the flag was, so it is set
    // again for each showing.
    adFlagCurPos = adFlagFinalPos;
    const PlayerPreferences& pp = *PlayerPreferences::pp;
    bool offer = false;
    if (someone == E_PlayerType::Player) {
        engine::Log::Info("Player WON");
        PlaySound(E_SoundType::Victory);
        // Wins offer at 3, 6, 9 slain. Losses count encounters without a kill: 10 met and 4 slain
        // gives 6, which also offers.
        offer = pp.enemiesSlain % 3 == 0;
    } else {
        engine::Log::Info("Enemy WON");
        PlaySound(E_SoundType::Loose);
        offer = Difference(pp.enemiesEncountered, pp.enemiesSlain) % 3 == 0;
    }
    // GetAdReward stores its choice in adReward, which is why the result is dropped here. The
    // choice can be None when no spell is left, so the flag depends on adReward below and not on
    // offer.
    if (offer && AdLoaded()) GetAdReward(someone);
    if (adReward != E_Equipment::None) {
        flagAnim = StartSequence(FlagSequence());
        flagShown = true;
    }
    engine::Tween::Value(*tweenOwner(), 0, 1, kBarSeconds, engine::Ease::OutQuart).OnUpdate([this](float f) {
        OnProgressUpdated(f);
    });
    if (bloodSplatterBig) bloodSplatterBig->ShowSplatter();
}

void WinLooseHandler::OnProgressUpdated(float f) {
    if (!progressBarRT) return;
    // The cap holds the bar inside its frame when the points pass the level: going from 600
    // towards 800, it stops at 680.
    const float len =
        std::min(progressBarBaseLen + (progressBarFinalLen - progressBarBaseLen) * f, progressMaxLen);
    progressBarRT->sizeDelta = {len, kBarHeight};
}

void WinLooseHandler::Hide() {
    if (flagShown && adFlag) {
        // The return flight starts at v = 1, which maps to adFlagCurPos, so taking the flag's
        // present place avoids a jump if it is still moving.
        adFlagCurPos = adFlag->anchoredPosition;
        FlyFlag(false);
    }
    if (bloodSplatterBig) bloodSplatterBig->HideSplatter();
    // No more presses on the screen; it fades once the strip has closed.
    if (cg) {
        // Only presses are switched off; alpha stays, so the screen remains visible while the
        // strip closes.
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
    hiding_ = StartSequence(HideAfterStrip());
}

engine::Sequence WinLooseHandler::HideAfterStrip() {
    co_await engine::Seconds(BloodSplatter::kOpenSeconds);
    SetShown(false);
}

// A win proposes the sword and a loss the shield, with a spell as the fallback once that item is
// at its cap. The labels are written even if the spell choice comes back None, but then Show keeps
// the flag in.
E_Equipment WinLooseHandler::GetAdReward(E_PlayerType winningPlayer) {
    const E_Equipment candidate =
        winningPlayer == E_PlayerType::Player ? E_Equipment::Sword : E_Equipment::Shield;
    std::string verb, article, noun;
    if (CanAwardItem(candidate)) {
        adReward = candidate;
        if (candidate == E_Equipment::Sword) {
            verb = "sharpen", article = "your", noun = "blade";
        } else {
            verb = "bolster", article = "your", noun = "shield";
        }
    } else {
        adReward = GetSpellToAward();
        verb = "acquire", article = "a", noun = "spell";
    }
    set_text(adFlagText2, verb);
    set_text(adFlagText3, article);
    set_text(adFlagText, noun);
    return adReward;
}

bool WinLooseHandler::CanAwardItem(E_Equipment reward) const {
    const PlayerPreferences& pp = *PlayerPreferences::pp;
    if (reward == E_Equipment::Shield) return pp.shieldLevel < kItemLevelCap;
    if (reward == E_Equipment::Sword) return pp.weaponLevel < kItemLevelCap;
    return true;
}

E_Equipment WinLooseHandler::GetSpellToAward() const {
    std::vector<E_Equipment> spells{E_Equipment::Potion, E_Equipment::Annihilate, E_Equipment::Shuffle,
                                    E_Equipment::Summon};
    RewardGenerator::FilterOutRewards(spells, 0);
    // Filtering can leave nothing, and there must be an entry before one is picked at random.
    if (spells.empty()) return E_Equipment::None;
    return engine::Random::Pick(spells);
}

void WinLooseHandler::ShowAd() {
    // The flag leaves whether or not an advert plays. Readiness is asked again because it may have
    // changed since the offer was made.
    FlyFlag(false);
    if (AdLoaded() && showAd) showAd(adReward);
}

void WinLooseHandler::HideFlag() {
    // Stops a launch still in its 0.2 second wait, which would otherwise send the flag out after
    // the recall. flagShown is already true during that wait; the flight back then runs from the
    // resting place to itself and nothing moves.
    StopSequence(flagAnim);
    if (flagShown) {
        flagShown = false;
        if (adFlag) adFlagCurPos = adFlag->anchoredPosition;
        FlyFlag(false);
    }
}

engine::Sequence WinLooseHandler::FlagSequence() {
    co_await engine::Seconds(0.2f);
    FlyFlag(true);
}

void WinLooseHandler::FlyFlag(bool out) {
    // The elastic easing swings past its target before settling, so the callback also receives
    // values outside 0..1.
    const float from = out ? 0.0f : 1.0f;
    const float to = out ? 1.0f : 0.0f;
    engine::Tween::Value(*tweenOwner(), from, to, kFlagSeconds, engine::Ease::OutElastic)
        .OnUpdate([this](float v) { OnFlagUpdated(v); });
}

void WinLooseHandler::OnFlagUpdated(float v) {
    // A straight blend, left unclamped so the overshoot shows. Between (134, -439) and (-120,
    // 640), v = 0.5 gives (7, 100.5).
    if (adFlag) adFlag->anchoredPosition = adFlagOrigPos * (1 - v) + adFlagCurPos * v;
}

}  // namespace game
